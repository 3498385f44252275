// Files read and written as raw bytes, without the text-mode translation, for spans that a text-mode
// round trip would leave unchanged: read in large blocks, and copied from one file to another by the
// kernel where the system offers such a copy (copy_file_range on Linux), else through a buffer. Both
// ways give the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SalidaArchivo.h"

namespace quarn {

class ArchivosLlamada;

// The system's handle of an open file: a FILE* on Windows, a file descriptor elsewhere.
#ifdef _WIN32
using ManejadorArchivo = std::FILE*;
inline const ManejadorArchivo kSinArchivo = nullptr;
#else
using ManejadorArchivo = int;
inline constexpr ManejadorArchivo kSinArchivo = -1;
#endif

// A snapshot of a file's contents as of one open: its size and its modification time. Two opens that
// give the same version are taken to see the same contents (compare IdentidadEnDisco for "same file").
struct VersionArchivo {
    uint64_t bytes = 0;
    int64_t modificado = 0;  // nanoseconds where the system keeps them, else seconds
    bool operator==(const VersionArchivo&) const = default;
};

// Reads a file front to back in blocks of raw bytes. Not thread-safe: one reader per thread.
class LecturaCruda {
  public:
    static constexpr size_t kBloque = 1 << 20;
    // `bloque` is the size of each read (tests use tiny blocks to cross boundaries).
    explicit LecturaCruda(size_t bloque = kBloque);
    ~LecturaCruda();
    LecturaCruda(const LecturaCruda&) = delete;
    LecturaCruda& operator=(const LecturaCruda&) = delete;

    // Opens `ruta` for reading. Returns false (and sets error()) when it cannot be opened.
    bool abrir(const std::string& ruta);
    // Opens the file `ruta` of the call `llamada` where the call reads it (ArchivosLlamada::lectura);
    // errors name `ruta`.
    bool abrir(const std::string& ruta, const ArchivosLlamada& llamada);
    // As above when `llamada` is given, else by the name `ruta` itself (a tool that runs without a call).
    bool abrir(const std::string& ruta, const ArchivosLlamada* llamada) {
        return llamada != nullptr ? abrir(ruta, *llamada) : abrir(ruta);
    }
    // Sets `bloque` to the next bytes of the file, at most `maximo` of them; false at the end of the
    // file or on a read error (see fallo()). `bloque` stays valid until the next read.
    bool leer(std::string_view& bloque, uint64_t maximo = UINT64_MAX);
    // The offset of the next byte to read.
    uint64_t posicion() const { return posicion_; }
    // The size of each read.
    size_t bloque() const { return bloque_; }
    // Makes `posicion` the offset of the next byte to read.
    void ubicar(uint64_t posicion);
    // The open file's version (size and modification time), taken when it was opened.
    const VersionArchivo& version() const { return version_; }

    bool fallo() const { return fallo_; }
    const std::string& error() const { return error_; }
    void cerrar();

  private:
    friend class EscrituraCruda;  // copies from the open file at posicion_ and moves it on
    bool abrirComo(const std::string& ruta, const std::string& nombre);

    size_t bloque_;
    std::unique_ptr<char[]> buf_;
    ManejadorArchivo archivo_ = kSinArchivo;  // owned
    uint64_t posicion_ = 0;
    VersionArchivo version_;
    bool fallo_ = false;
    std::string error_;
    std::string ruta_;
};

// Creates a file and writes raw bytes to it. Every failure (create, write, close) is kept and reported
// by ok()/error(); nothing is swallowed. Not thread-safe.
class EscrituraCruda {
  public:
    EscrituraCruda() = default;
    // Closes the output; one written apart and not closed is discarded instead.
    ~EscrituraCruda();
    EscrituraCruda(const EscrituraCruda&) = delete;
    EscrituraCruda& operator=(const EscrituraCruda&) = delete;

    // Opens the output `ruta` of the call `llamada` (SalidaArchivo): where it stands, or apart when it
    // is a file the call reads or another of its outputs; cerrar() then hands the file apart to the
    // call. Returns false on failure, error() naming `ruta`.
    bool crear(const std::string& ruta, ArchivosLlamada& llamada);
    // Appends the next `longitud` bytes of `origen` (from its position on, which moves past them).
    // Returns false when they could not all be read (origen.fallo(), or the file ended first) or
    // written (ok() false).
    bool copiar(LecturaCruda& origen, uint64_t longitud);
    // Closes the file; returns true when every write and the close succeeded. An output written apart
    // is first put on disk, then handed to its call when whole, else removed.
    bool cerrar();

    bool ok() const { return !fallo_; }
    const std::string& error() const { return error_; }

  private:
    bool escribir(std::string_view bytes);
    void fallar(const char* que);

    ManejadorArchivo archivo_ = kSinArchivo;  // owned
    bool copiaDelSistema_ = true;             // false once the kernel's copy has refused these two files
    bool fallo_ = false;
    std::string error_;
    std::string ruta_;
    SalidaArchivo salida_;
};

}  // namespace quarn
