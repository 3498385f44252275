// The tests' main: runs every test with the pattern-matching scratch of the main thread in scope, as
// the program's and the library's entry points do.
#include <gtest/gtest.h>

#include "platform/Regex.h"

int main(int argc, char** argv) {
    quarn::AmbitoCoincidencia ambito;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
