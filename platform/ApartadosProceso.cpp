#include "platform/ApartadosProceso.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace quarn {

namespace {

// A slot's state. Only the thread that moved a slot to kOcupado touches its path, until it moves the
// slot on: a handler never reads a path another thread is writing.
enum Estado : int {
    kLibre = 0,    // holds nothing
    kOcupado = 1,  // a thread is writing, comparing or removing its path
    kAnotado = 2,  // holds a file apart that exists
};

struct Casilla {
    std::atomic<int> estado{kLibre};
    // A hash of the path: olvidarApartado claims only the slots that are likely to hold its path.
    std::atomic<uint32_t> huella{0};
    char ruta[kLargoRutaApartado] = {};
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");

// Static storage, initialised before anything runs: a handler finds the table whatever the moment.
constinit Casilla casillas[kCapacidadApartados];

// FNV-1a over the bytes of `ruta`.
uint32_t huellaDe(const std::string& ruta) {
    uint32_t h = 2166136261u;
    for (const char c : ruta) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Moves `c` from `desde` to kOcupado; true when this thread now owns it.
bool tomar(Casilla& c, int desde) {
    return c.estado.compare_exchange_strong(desde, kOcupado, std::memory_order_acquire);
}

// Removes the file `ruta` with a call that is safe in a signal handler.
void quitarArchivo(const char* ruta) {
#ifdef _WIN32
    DeleteFileA(ruta);
#else
    ::unlink(ruta);
#endif
}

}  // namespace

bool anotarApartado(const std::string& ruta) {
    if (ruta.size() >= kLargoRutaApartado) return false;
    const uint32_t huella = huellaDe(ruta);
    for (Casilla& c : casillas) {
        if (!tomar(c, kLibre)) continue;
        std::memcpy(c.ruta, ruta.c_str(), ruta.size() + 1);
        c.huella.store(huella, std::memory_order_relaxed);
        c.estado.store(kAnotado, std::memory_order_release);
        return true;
    }
    return false;
}

void olvidarApartado(const std::string& ruta) {
    const uint32_t huella = huellaDe(ruta);
    for (Casilla& c : casillas) {
        if (c.estado.load(std::memory_order_relaxed) != kAnotado ||
            c.huella.load(std::memory_order_relaxed) != huella || !tomar(c, kAnotado))
            continue;
        if (std::strcmp(c.ruta, ruta.c_str()) == 0) {
            c.estado.store(kLibre, std::memory_order_release);
            return;
        }
        c.estado.store(kAnotado, std::memory_order_release);  // another path of the same hash
    }
}

void borrarApartado(const std::string& ruta) {
    std::remove(ruta.c_str());
    olvidarApartado(ruta);
}

void eliminarApartados() {
    for (Casilla& c : casillas) {
        if (!tomar(c, kAnotado)) continue;
        quitarArchivo(c.ruta);
        c.estado.store(kLibre, std::memory_order_release);
    }
}

#ifdef _WIN32

namespace {

// Runs on a thread of its own that the system starts for the event. FALSE: the next handler, in the
// end the system's, handles the event and ends the process as usual.
BOOL WINAPI alEventoConsola(DWORD evento) {
    if (evento == CTRL_C_EVENT || evento == CTRL_BREAK_EVENT || evento == CTRL_CLOSE_EVENT)
        eliminarApartados();
    return FALSE;
}

}  // namespace

void instalarEliminacionApartados() {
    // A program started with Ctrl-C disabled keeps it disabled: the system then calls no handler for it.
    SetConsoleCtrlHandler(alEventoConsola, TRUE);
}

#else

namespace {

// The signals that end the program at a user's or a supervisor's request.
constexpr int kSenales[] = {SIGINT, SIGTERM};

// Removes the files apart, then lets the signal end the process as it would have without the handler:
// its default action is restored and the signal raised again, to be delivered (it is blocked while its
// handler runs) as soon as the handler returns, so that the parent sees the process ended by it.
void alRecibirSenal(int senal) {
    eliminarApartados();
    struct sigaction porDefecto {};
    porDefecto.sa_handler = SIG_DFL;
    sigemptyset(&porDefecto.sa_mask);
    sigaction(senal, &porDefecto, nullptr);
    raise(senal);
}

}  // namespace

void instalarEliminacionApartados() {
    struct sigaction accion {};
    accion.sa_handler = alRecibirSenal;
    // One handler at a time: a second signal waits until the first has removed the files.
    sigemptyset(&accion.sa_mask);
    for (const int senal : kSenales) sigaddset(&accion.sa_mask, senal);
    for (const int senal : kSenales) {
        // A signal the program was started with ignored (a background job of a shell without job
        // control ignores SIGINT) stays ignored.
        struct sigaction previa {};
        if (sigaction(senal, nullptr, &previa) == 0 && previa.sa_handler == SIG_IGN) continue;
        sigaction(senal, &accion, nullptr);
    }
}

#endif

}  // namespace quarn
