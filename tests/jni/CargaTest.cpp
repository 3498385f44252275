/*
 * Checks that, with no set-up call, the JNI rule tables hold only empty strings and no ticket is
 * set.
 */
#include <gtest/gtest.h>

#include "jni/TablasReglasJni.h"

using namespace quarn::jni;

TEST(JniCarga, TablesEmptyAndNoTicket) {
    for (int i = 0; i < FILAS_TABLA; ++i) {
        EXPECT_EQ(LISTA_COMPROBANTES_SERIE[i], "") << i;
        EXPECT_EQ(LISTA_COMPROBANTES_NUMCP[i], "") << i;
        EXPECT_EQ(LISTA_DOC_IDENTIDAD[i], "") << i;
    }
    EXPECT_EQ(NUM_TICKET, "");
}
