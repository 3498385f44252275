// The tests' main: runs every test with the pattern-matching scratch of the main thread in scope, as
// the program's and the library's entry points do, and under a file-size limit, so that a test whose
// writer regressed into writing without end fails (the system ends it) instead of filling the disk.
#include <gtest/gtest.h>

#include "platform/Regex.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

void limitarArchivos() {
#ifndef _WIN32
    // Far above any file a test here writes (the largest is a few megabytes); a lower limit stays.
    constexpr rlim_t kLimiteArchivo = rlim_t{1} << 30;
    rlimit limite{};
    if (::getrlimit(RLIMIT_FSIZE, &limite) != 0) return;
    if (limite.rlim_cur != RLIM_INFINITY && limite.rlim_cur <= kLimiteArchivo) return;
    limite.rlim_cur = kLimiteArchivo;
    ::setrlimit(RLIMIT_FSIZE, &limite);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    limitarArchivos();
    quarn::AmbitoCoincidencia ambito;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
