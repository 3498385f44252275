/*
 * Checks TablaHilos one behavior per test. tomar hands out the lowest free slot and waits while
 * all nHilos slots are taken, and liberar frees a slot. The failure mark stays set once marked.
 * Database failure reasons are kept once each, sorted and joined with "; ". Slots outside the
 * table are ignored.
 */
#include <gtest/gtest.h>

#include <thread>

#include "console/TablaHilos.h"

namespace quarn {

TEST(TablaHilos, TakesTheLowestFreeSlot) {
    TablaHilos t;
    // On a new table, slots are handed out from 0 up to nHilos - 1 in order.
    for (int i = 0; i < TablaHilos::nHilos; ++i) EXPECT_EQ(t.tomar(), i);
    t.liberar(3);
    t.liberar(1);
    EXPECT_FALSE(t.ocupado(1));
    EXPECT_TRUE(t.ocupado(2));
    // Slot 1 comes before 3 even though 3 was freed first, because tomar picks the lowest free
    // slot.
    EXPECT_EQ(t.tomar(), 1);
    EXPECT_EQ(t.tomar(), 3);
}

TEST(TablaHilos, WaitsUntilAWorkerFreesItsSlot) {
    TablaHilos t;
    for (int i = 0; i < TablaHilos::nHilos; ++i) t.tomar();
    int tomado = -1;
    // tomado is written by the waiting thread and read only after join, so the join orders the two
    // accesses.
    std::thread esperando([&] { tomado = t.tomar(); });
    // Whenever the waiter runs, the only slot that can ever become free is 4.
    std::thread trabajador([&] { t.liberar(4); });
    trabajador.join();
    esperando.join();
    EXPECT_EQ(tomado, 4);
    EXPECT_TRUE(t.ocupado(4));
}

TEST(TablaHilos, FailureMarkIsKept) {
    TablaHilos t;
    EXPECT_FALSE(t.huboFallo());
    std::thread trabajador([&] { t.marcarFallo(); });
    trabajador.join();
    EXPECT_TRUE(t.huboFallo());
}

TEST(TablaHilos, DatabaseFailuresOncePerReasonSorted) {
    TablaHilos t;
    EXPECT_EQ(t.fallosBaseDatos(), "");
    std::thread uno([&] {
        t.anotarFalloBaseDatos("no such table: PROPCOMP");
        t.anotarFalloBaseDatos("no such table: COMPTXT");
    });
    std::thread otro([&] { t.anotarFalloBaseDatos("no such table: PROPCOMP"); });
    uno.join();
    otro.join();
    EXPECT_EQ(t.fallosBaseDatos(), "no such table: COMPTXT; no such table: PROPCOMP");
    EXPECT_FALSE(t.huboFallo());  // a failed lookup is no failed output
}

TEST(TablaHilos, IgnoresSlotsOutsideTheTable) {
    TablaHilos t;
    t.liberar(-1);
    // Both -1 and nHilos lie outside the table and are ignored, and ocupado reports false for a
    // slot outside the table.
    t.liberar(TablaHilos::nHilos);
    EXPECT_FALSE(t.ocupado(TablaHilos::nHilos));
    EXPECT_EQ(t.tomar(), 0);
}

}  // namespace quarn
