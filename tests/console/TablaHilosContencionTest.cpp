// The dispatcher's slot table under contention: many threads take and free slots at once; a slot is
// never held by two of them and never more than five are held. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "console/TablaHilos.h"

namespace quarn {

TEST(TablaHilosContencion, NuncaDosDuenosNiMasDeCinco) {
    TablaHilos tabla;
    std::atomic<int> enUso{0};
    std::atomic<int> maximo{0};
    std::atomic<int> dueno[TablaHilos::nHilos] = {};
    std::atomic<bool> error{false};
    std::vector<std::thread> hilos;
    for (int h = 1; h <= 16; ++h) {
        hilos.emplace_back([&, h] {
            for (int i = 0; i < 500; ++i) {
                const int slot = tabla.tomar();
                if (slot < 0 || slot >= TablaHilos::nHilos || !tabla.ocupado(slot)) error = true;
                int libre = 0;
                if (!dueno[slot].compare_exchange_strong(libre, h)) error = true;
                const int ahora = ++enUso;
                for (int m = maximo.load(); ahora > m && !maximo.compare_exchange_weak(m, ahora);) {
                }
                if (i % 7 == 0) std::this_thread::yield();
                --enUso;
                dueno[slot] = 0;
                tabla.liberar(slot);
            }
        });
    }
    for (std::thread& t : hilos) t.join();
    EXPECT_FALSE(error.load());
    EXPECT_LE(maximo.load(), TablaHilos::nHilos);
    for (int s = 0; s < TablaHilos::nHilos; ++s) EXPECT_FALSE(tabla.ocupado(s)) << s;
}

}  // namespace quarn
