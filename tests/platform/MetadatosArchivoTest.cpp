// What a file written apart takes from the file it replaces, beyond its bytes: the ACL and extended
// attributes, and the group alone where the process may give only the group.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "TempDir.h"
#include "platform/ArchivosLlamada.h"
#include "platform/TextFile.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32

// Writes "dos" over the input `ruta` (so apart) and places it; false when a step failed.
bool reemplazar(const std::string& ruta) {
    quarn::ArchivosLlamada llamada;
    llamada.agregarEntrada(ruta);
    quarn::TextWriter w;
    if (!w.open(ruta, llamada) || !w.writtenApart()) return false;
    w.write("dos\n");
    return w.close() && !llamada.colocar();
}

// The value of the extended attribute `nombre` of `ruta`; "<none>" when it has none.
std::string atributo(const std::string& ruta, const char* nombre) {
    char valor[256];
    const ssize_t n = ::getxattr(ruta.c_str(), nombre, valor, sizeof valor);
    return n < 0 ? std::string("<none>") : std::string(valor, static_cast<size_t>(n));
}

// An access ACL in the form the system keeps it (system.posix_acl_access): version 2, then entries of
// a 16-bit tag, 16-bit permissions and a 32-bit id, little-endian.
std::string aclDeAcceso(std::initializer_list<std::array<uint32_t, 3>> entradas) {
    std::string r;
    auto poner = [&r](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) r.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    poner(2, 4);
    for (const auto& e : entradas) {
        poner(e[0], 2);
        poner(e[1], 2);
        poner(e[2], 4);
    }
    return r;
}

// A file 660 whose ACL gives user 999 read and write and its group nothing, with an attribute of its
// own: the file that replaces it has the same ACL, attribute and bits (its group does not gain access,
// user 999 does not lose it).
TEST(MetadatosArchivo, AclYAtributosExtendidos) {
    TempDir dir;
    const std::string f = dir.write("f.txt", "uno\n");
    ASSERT_EQ(::chmod(f.c_str(), 0660), 0);
    constexpr uint32_t kSinId = 0xFFFFFFFF;
    const std::string acl = aclDeAcceso({{0x01, 6, kSinId},    // owner rw-
                                         {0x02, 6, 999},       // user 999 rw-
                                         {0x04, 0, kSinId},    // group ---
                                         {0x10, 6, kSinId},    // mask rw-
                                         {0x20, 0, kSinId}});  // others ---
    if (::setxattr(f.c_str(), "user.quarn", "valor", 5, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes: "
                     << std::strerror(errno);
    const bool conAcl = ::setxattr(f.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    struct stat antes {};
    ASSERT_EQ(::stat(f.c_str(), &antes), 0);

    ASSERT_TRUE(reemplazar(f));
    EXPECT_EQ(dir.read("f.txt"), "dos\r\n");
    EXPECT_EQ(atributo(f, "user.quarn"), "valor");
    if (conAcl) {
        EXPECT_EQ(atributo(f, "system.posix_acl_access"), acl);
    }
    struct stat despues {};
    ASSERT_EQ(::stat(f.c_str(), &despues), 0);
    EXPECT_EQ(despues.st_mode & 07777, antes.st_mode & 07777);
    EXPECT_NE(despues.st_ino, antes.st_ino);  // replaced indeed, not written where it stands
}

// A process that is not root, member of the replaced file's group but not of its owner, writes it: the
// file apart is its own but takes that group (which the process may give), not its primary group.
TEST(MetadatosArchivo, SoloElGrupo) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can start a child as another user with other groups";
    constexpr uid_t kUsuario = 65534;
    constexpr gid_t kPrimario = 65534, kGrupo = 4242;
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string f = dir.write("f.txt", "uno\n");
    ASSERT_EQ(::chown(f.c_str(), 0, kGrupo), 0);
    ASSERT_EQ(::chmod(f.c_str(), 0660), 0);
    constexpr int kSinAcceso = 3;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const gid_t grupos[] = {kGrupo};
        if (::setgroups(1, grupos) != 0 || ::setgid(kPrimario) != 0 || ::setuid(kUsuario) != 0) ::_exit(2);
        if (::access(dir.path().c_str(), W_OK | X_OK) != 0) ::_exit(kSinAcceso);
        ::_exit(reemplazar(f) ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == kSinAcceso)
        GTEST_SKIP() << "another user cannot reach the temporary folder " << dir.path();
    ASSERT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(dir.read("f.txt"), "dos\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kUsuario);
    EXPECT_EQ(st.st_gid, kGrupo);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

#endif

}  // namespace
