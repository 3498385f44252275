#!/usr/bin/env bash
# Installs dependencies, configures, builds and runs the whole test suite; then the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded runs under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
# The tests labelled java run a JVM, which loads the instrumented library after its own start: their
# CTest properties preload the runtime of the compiler that built it, and the JVM handles SIGSEGV itself
# and keeps memory that leak detection would report.
asan="$root/build-asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DQUARN_WERROR=ON -DQUARN_SANITIZE=ON
cmake --build "$asan" -j "$jobs"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ASAN_OPTIONS="detect_leaks=1" ctest --test-dir "$asan" --output-on-failure --no-tests=error -j "$jobs" -LE java
ctest --test-dir "$asan" --output-on-failure --no-tests=error -j "$jobs" -L java

# ThreadSanitizer on the dispatcher: only the executables of the tests labelled tsan (the program and
# the runs with many pieces) are built, and only those tests run under it.
tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$tsan" -j "$jobs" --target tests_tsan
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    ctest --test-dir "$tsan" --output-on-failure --no-tests=error -L tsan

# Windows: cross-build the program, the DLL and the unit tests (scripts/build-windows.sh), run the unit
# tests and the DLL's export check under wine, then the command-line, whole-run and invariant tests
# built natively and pointed at appQuarnC.exe (run under wine by a wrapper), with the comparison of the
# Windows program against the Linux one; all in a wine prefix of our own that is removed at the end.
inicio_windows=$SECONDS
export WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/quarn-wine.XXXXXX")"
export WINEDEBUG=-all
detener_wine() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap detener_wine EXIT
bash "$root/scripts/build-windows.sh" --tests -- -DQUARN_WERROR=ON
# One wineserver for the whole stage, started before anything else uses the prefix: each program
# started under wine then starts in a fraction of a second.
wineserver -p
wineboot --init >/dev/null 2>&1 || true
ctest --test-dir "$root/build-windows" --output-on-failure -j "$jobs"
cli="$root/build-windows-cli"
cmake -S "$root" -B "$cli" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_WERROR=ON \
    -DQUARN_APPQUARNC_EXE="$root/build-windows/appQuarnC.exe"
cmake --build "$cli" -j "$jobs" \
    --target cli_test valida_cli_test fallos_cli_test invariantes_cli_test programas_iguales_test
ctest --test-dir "$cli" --output-on-failure -j "$jobs" \
    -R '^(Cli|Despacho|Fallos|ValidaParametrico|ProgramasIguales)\.|^(OrigenYTipo/Resultados|OrigenesYTipos/)'
echo "Windows stage: $((SECONDS - inicio_windows)) s"
