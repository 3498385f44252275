/*
 * Platform helpers: creating one folder level, with its result ignored, and ending the process at
 * once with a given status.
 */
#include "console/Plataforma.h"

#include <cstdio>
#include <cstdlib>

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

void terminarProceso(int estado) {
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit runs no atexit handlers or destructors and does not flush streams, hence the two
    // flushes before it.
    std::_Exit(estado);
}

}  // namespace quarn
