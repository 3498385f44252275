#include "platform/MetadatosArchivo.h"

#include <cerrno>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace quarn {

#ifdef _WIN32

bool heredarMetadatos(int /*fd*/, int /*original*/) {
    return true;
}

#else

namespace {

// The process may not set this attribute here, or the file system keeps none: skipped.
bool atributoOmitible(int err) {
    return err == EPERM || err == EACCES || err == ENOTSUP || err == EOPNOTSUPP || err == EINVAL ||
           err == ERANGE || err == E2BIG;
}

// Reads into `dato` what `leer(buffer, size)` gives, growing the buffer while the value grows between
// the size asked and the read. -1 with errno set on failure, else its size.
template <class Leer>
ssize_t leerCreciendo(std::vector<char>& dato, Leer&& leer) {
    for (;;) {
        const ssize_t tam = leer(nullptr, 0);
        if (tam <= 0) return tam;
        dato.resize(static_cast<size_t>(tam));
        const ssize_t leido = leer(dato.data(), dato.size());
        if (leido >= 0 || errno != ERANGE) return leido;
    }
}

// Copies every extended attribute of `original` to `fd`: the POSIX ACL among them
// (system.posix_acl_access).
bool copiarAtributos(int fd, int original) {
    std::vector<char> nombres;
    const ssize_t largo =
        leerCreciendo(nombres, [original](char* b, size_t n) { return ::flistxattr(original, b, n); });
    if (largo < 0) return atributoOmitible(errno);
    std::vector<char> valor;
    for (size_t i = 0; i < static_cast<size_t>(largo);) {
        const std::string nombre(&nombres[i]);
        i += nombre.size() + 1;
        const ssize_t tam = leerCreciendo(
            valor, [&](char* b, size_t n) { return ::fgetxattr(original, nombre.c_str(), b, n); });
        if (tam < 0) {
            if (errno == ENODATA || atributoOmitible(errno)) continue;  // gone meanwhile, or not readable
            return false;
        }
        if (::fsetxattr(fd, nombre.c_str(), valor.data(), static_cast<size_t>(tam), 0) != 0 &&
            !atributoOmitible(errno))
            return false;
    }
    return true;
}

}  // namespace

bool heredarMetadatos(int fd, int original) {
    struct stat st {};
    if (::fstat(original, &st) != 0) return false;
    // Owner and group first: a change of owner clears the set-user and set-group bits set after it.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        if (errno != EPERM) return false;
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 && errno != EPERM) return false;
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
    // After the bits: an access ACL sets the group bits to its mask, as the original's are.
    return copiarAtributos(fd, original);
}

#endif

}  // namespace quarn
