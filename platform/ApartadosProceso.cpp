#include "platform/ApartadosProceso.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <time.h>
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
    // The path's text, owned by the slot and kept when the slot is freed, for the next path that fits.
    char* ruta = nullptr;
    size_t capacidad = 0;
};

// Slots per block: the first block holds what a run usually has apart at once.
constexpr size_t kCasillasPorBloque = 128;

struct Bloque {
    Casilla casillas[kCasillasPorBloque];
    // The next block, linked once and never unlinked nor freed.
    std::atomic<Bloque*> siguiente{nullptr};
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free &&
                  std::atomic<Bloque*>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");

// Static storage, initialised before anything runs: a handler finds the list whatever the moment.
constinit Bloque primero;

// The block after `b`, allocated and linked when there is none yet (normal context only).
Bloque* bloqueSiguiente(Bloque& b) {
    Bloque* siguiente = b.siguiente.load(std::memory_order_acquire);
    if (siguiente != nullptr) return siguiente;
    Bloque* nuevo = new Bloque();
    if (b.siguiente.compare_exchange_strong(siguiente, nuevo, std::memory_order_acq_rel)) return nuevo;
    delete nuevo;  // another thread linked one first
    return siguiente;
}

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

// Calls `f` on every slot of the list, block after block, as far as it is linked now.
template <class F>
void recorrer(F&& f) {
    for (Bloque* b = &primero; b != nullptr; b = b->siguiente.load(std::memory_order_acquire)) {
        for (Casilla& c : b->casillas) f(c);
    }
}

// Removes the file `ruta` with a call that is safe in a signal handler.
void quitarArchivo(const char* ruta) {
#ifdef _WIN32
    DeleteFileA(ruta);
#else
    ::unlink(ruta);
#endif
}

// Sections held now (the low bits) and kPendiente, set once a signal came while one was held (or is
// being acted on). One word, so that the end of the last section and a signal see each other.
constexpr uint32_t kPendiente = 1u << 31;
constinit std::atomic<uint32_t> retencion{0};

// Waits for the end of the process, which a noted signal is ending on another thread.
void esperarFinDelProceso() {
    for (;;) {
#ifdef _WIN32
        Sleep(10);
#else
        const timespec pausa{0, 10'000'000};
        ::nanosleep(&pausa, nullptr);
#endif
    }
}

}  // namespace

void anotarApartado(const std::string& ruta) {
    const uint32_t huella = huellaDe(ruta);
    for (Bloque* b = &primero;; b = bloqueSiguiente(*b)) {
        for (Casilla& c : b->casillas) {
            if (!tomar(c, kLibre)) continue;
            if (c.capacidad < ruta.size() + 1) {
                char* nueva = nullptr;
                try {
                    nueva = new char[std::max<size_t>(ruta.size() + 1, 256)];
                } catch (...) {
                    c.estado.store(kLibre, std::memory_order_release);
                    throw;
                }
                delete[] c.ruta;
                c.ruta = nueva;
                c.capacidad = std::max<size_t>(ruta.size() + 1, 256);
            }
            std::memcpy(c.ruta, ruta.c_str(), ruta.size() + 1);
            c.huella.store(huella, std::memory_order_relaxed);
            c.estado.store(kAnotado, std::memory_order_release);
            return;
        }
    }
}

void olvidarApartado(const std::string& ruta) {
    const uint32_t huella = huellaDe(ruta);
    for (Bloque* b = &primero; b != nullptr; b = b->siguiente.load(std::memory_order_acquire)) {
        for (Casilla& c : b->casillas) {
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
}

void borrarApartado(const std::string& ruta) {
    std::remove(ruta.c_str());
    olvidarApartado(ruta);
}

void eliminarApartados() {
    recorrer([](Casilla& c) {
        if (!tomar(c, kAnotado)) return;
        quitarArchivo(c.ruta);
        c.estado.store(kLibre, std::memory_order_release);
    });
}

SenalesRetenidas::SenalesRetenidas() {
    uint32_t ahora = retencion.load(std::memory_order_acquire);
    for (;;) {
        if (ahora == kPendiente) {
            // A signal is being acted on and no section is held: the process is ending.
            esperarFinDelProceso();
        }
        if (retencion.compare_exchange_weak(ahora, ahora + 1, std::memory_order_acq_rel)) return;
    }
}

#ifdef _WIN32

SenalesRetenidas::~SenalesRetenidas() {
    // The console control handler waits for the count to reach zero and acts itself.
    retencion.fetch_sub(1, std::memory_order_acq_rel);
}

namespace {

// How long the console control handler waits for the sections held to end.
constexpr int kEsperasEvento = 300;  // of 10 ms: three seconds

// Runs on a thread of its own that the system starts for the event: waits, for some seconds at most,
// until no section is held (a new one then waits for the end), removes the files apart, and returns
// FALSE: the next handler, in the end the system's, handles the event and ends the process as usual.
BOOL WINAPI alEventoConsola(DWORD evento) {
    if (evento == CTRL_C_EVENT || evento == CTRL_BREAK_EVENT || evento == CTRL_CLOSE_EVENT) {
        retencion.fetch_or(kPendiente, std::memory_order_acq_rel);
        for (int i = 0; i < kEsperasEvento && retencion.load(std::memory_order_acquire) != kPendiente; ++i)
            Sleep(10);
        eliminarApartados();
    }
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

// The first signal noted; 0 while none.
constinit std::atomic<int> senalNotada{0};

// Removes the files apart, then lets `senal` end the process as it would have without the handler: its
// default action is restored and the signal raised again. In the handler it is blocked, and delivered
// as soon as the handler returns, so that the parent sees the process ended by it; elsewhere it is
// unblocked first and ends the process at once. Async-signal-safe.
void terminarPorSenal(int senal, bool enManejador) {
    eliminarApartados();
    struct sigaction porDefecto {};
    porDefecto.sa_handler = SIG_DFL;
    sigemptyset(&porDefecto.sa_mask);
    sigaction(senal, &porDefecto, nullptr);
    raise(senal);
    if (enManejador) return;
    sigset_t bloqueo;
    sigemptyset(&bloqueo);
    sigaddset(&bloqueo, senal);
    pthread_sigmask(SIG_UNBLOCK, &bloqueo, nullptr);
    _exit(128 + senal);  // not reached: the signal's default action ends the process
}

// Notes the signal; acts on it at once when no section is held, else leaves it to the end of the last
// one. A signal noted before is being acted on, or will be: nothing more to do.
void alRecibirSenal(int senal) {
    int ninguna = 0;
    senalNotada.compare_exchange_strong(ninguna, senal, std::memory_order_acq_rel);
    const uint32_t previa = retencion.fetch_or(kPendiente, std::memory_order_acq_rel);
    if (previa != 0) return;
    terminarPorSenal(senal, true);
}

}  // namespace

SenalesRetenidas::~SenalesRetenidas() {
    if (retencion.fetch_sub(1, std::memory_order_acq_rel) == (kPendiente | 1u))
        terminarPorSenal(senalNotada.load(std::memory_order_acquire), false);
}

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
