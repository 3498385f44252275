#include "jni/TurnoBiblioteca.h"

namespace quarn::jni {

namespace {

// A constant-initialised object: it exists before any host thread can call the library, and it is
// never moved.
std::mutex turno;

}  // namespace

std::unique_lock<std::mutex> esperarTurno() {
    return std::unique_lock<std::mutex>(turno);
}

}  // namespace quarn::jni
