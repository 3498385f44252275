// A file that several processes append to at once (the monthly log): each record reaches the file in
// one request to the system on a file opened for appending, so a record of another process lands
// before or after it, never inside it.
#pragma once

#include <string>
#include <string_view>

namespace quarn {

// Owns a file opened for appending only. Linux: a descriptor opened with O_APPEND and one write per
// record; Windows: a handle opened with FILE_APPEND_DATA alone and one WriteFile per record. Every
// failure (open, write, close) is kept and reported by ok()/error(). Not thread-safe: one caller at
// a time.
class ArchivoAnexo {
  public:
    ArchivoAnexo() = default;
    ~ArchivoAnexo();
    ArchivoAnexo(const ArchivoAnexo&) = delete;
    ArchivoAnexo& operator=(const ArchivoAnexo&) = delete;

    // Opens `ruta` for appending, creating it when it does not exist. Returns false (and sets error())
    // on failure.
    bool abrir(const std::string& ruta);
    bool abierto() const;

    // Appends `registro` as it is, in one request to the system. The system may take less than asked
    // (it does not on a regular file short of a full disk); the rest then follows in further requests,
    // so the bytes are never lost, though another process's record may then fall between the parts.
    // Returns ok(); after a failure nothing more is written.
    bool anexar(std::string_view registro);

    // Closes the file; returns true when every write and the close succeeded.
    bool cerrar();

    bool ok() const { return !fallo_; }
    const std::string& error() const { return error_; }

  private:
    void fallar(const char* que);

    // The system's handle: a HANDLE on Windows, a file descriptor elsewhere.
#ifdef _WIN32
    using Manejador = void*;
    static constexpr Manejador kCerrado = nullptr;
#else
    using Manejador = int;
    static constexpr Manejador kCerrado = -1;
#endif
    Manejador manejador_ = kCerrado;  // owned
    bool fallo_ = false;
    std::string error_;
    std::string ruta_;
};

}  // namespace quarn
