#include <gtest/gtest.h>

#include "jni/TablasReglas.h"

using namespace validadorquarn;

TEST(TablasReglas, ListsAsDeclared) {
    EXPECT_EQ(LISTA_COD_MONEDAS.size(), 1099u);
    EXPECT_EQ(LISTA_COMPROBANTES.back(), ',');
}
