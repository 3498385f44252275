#include "platform/Plataforma.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ApartadosProceso.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

namespace quarn {

void crearDirectorio(const std::string& ruta) {
#ifdef _WIN32
    (void)_mkdir(ruta.c_str());
#else
    (void)mkdir(ruta.c_str(), 0777);
#endif
}

void conservarMemoriaLiberada() {
#ifdef __GLIBC__
    // Blocks up to this size come from the heap rather than from a mapping of their own, and freed
    // heap memory is kept up to the trim limit: a piece's 1 MiB read and write buffers are then reused
    // by the next piece's worker.
    constexpr int kUmbralMapeo = 32 << 20;
    constexpr int kUmbralRecorte = 512 << 20;
    mallopt(M_MMAP_THRESHOLD, kUmbralMapeo);
    mallopt(M_TRIM_THRESHOLD, kUmbralRecorte);
#endif
}

void terminarProceso(int estado) {
    eliminarApartados();  // no destructor runs to remove them
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(estado);
}

}  // namespace quarn
