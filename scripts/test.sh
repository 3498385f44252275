#!/usr/bin/env bash
# Checks that the disks have the room a run takes, installs dependencies, configures, builds and runs the
# whole test suite; then the suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# threaded runs under ThreadSanitizer, and the Windows stage under wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The room a run takes, in MiB: what a whole run from a fresh clone was measured to take (README.md,
# "Tests": build trees 1,254, TMPDIR at its fullest about 800, the Windows libraries' cache 245) and a
# margin. A disk that fills up half-way stops a compiler or a test with a message that names no cause;
# so the run checks first, and stops before it installs or builds anything when a filesystem lacks room.
necesita_arboles=1400
necesita_temporal=1000
necesita_cache=300
temporal="${TMPDIR:-/tmp}"
cache_windows="${QUARN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quarn-windows}"

# The nearest folder of `ruta` that exists (df and stat need one).
existente() {
    local ruta="$1"
    while [ ! -e "$ruta" ]; do ruta="$(dirname "$ruta")"; done
    printf '%s\n' "$ruta"
}

# MiB that folders already hold (what a run reuses there instead of writing it anew).
ocupado() {
    local total=0 carpeta
    for carpeta in "$@"; do
        if [ -d "$carpeta" ]; then total=$((total + $(du -sm "$carpeta" | cut -f1))); fi
    done
    printf '%s\n' "$total"
}

comprobar_espacio() {
    local arboles=("$root/build" "$root/build-asan" "$root/build-tsan" "$root/build-windows"
        "$root/build-windows-cli")
    local -A falta=() donde=() quien=()
    local i nombre carpeta mib disco
    # name, folder, MiB it still needs
    local pedidos=(
        "the build trees" "$root" $((necesita_arboles - $(ocupado "${arboles[@]}")))
        "the temporary files" "$temporal" "$necesita_temporal"
        "the Windows libraries' cache" "$cache_windows" $((necesita_cache - $(ocupado "$cache_windows")))
    )
    for ((i = 0; i < ${#pedidos[@]}; i += 3)); do
        nombre="${pedidos[i]}" carpeta="${pedidos[i + 1]}" mib="${pedidos[i + 2]}"
        [ "$mib" -gt 0 ] || continue
        disco="$(stat -c %d "$(existente "$carpeta")")"
        falta[$disco]=$((${falta[$disco]:-0} + mib))
        donde[$disco]="${donde[$disco]:-$carpeta}"
        quien[$disco]="${quien[$disco]:+${quien[$disco]}, }$nombre in $carpeta: $mib MiB"
    done
    local libre fallo=0
    for disco in "${!falta[@]}"; do
        libre="$(df -Pm "$(existente "${donde[$disco]}")" | awk 'NR == 2 { print $4 }')"
        if [ "$libre" -lt "${falta[$disco]}" ]; then
            echo "scripts/test.sh: not enough free space on the filesystem of ${donde[$disco]}:" \
                "${falta[$disco]} MiB needed (${quien[$disco]}), $libre MiB free. Free some room there," \
                "or set TMPDIR (or QUARN_WINDOWS_CACHE) to a folder on a filesystem with room." >&2
            fallo=1
        fi
    done
    return "$fallo"
}
comprobar_espacio || exit 1

bash "$root/scripts/install-deps.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
build="$root/build"
# The benchmarks' data generator is built too (never run here), so that it keeps compiling.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_WERROR=ON -DQUARN_BUILD_BENCHMARKS=ON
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

# Windows: cross-build the program, the DLL, the JNI host and the unit tests (scripts/build-windows.sh),
# run the unit tests and the DLL's export check under wine, then the command-line, whole-run and
# invariant tests built natively and pointed at appQuarnC.exe (run under wine by a wrapper), with the
# comparison of the Windows program against the Linux one, and the DLL's six methods driven under wine by
# the JNI host and compared with the Linux library's; all in a wine prefix of our own that is removed at
# the end.
inicio_windows=$SECONDS
# Wine keeps its server's socket folder under TMPDIR and names it in the prefix: both are private to
# this stage, so that no other wine user of the machine, and no folder left by an earlier run, meets ours.
etapa_windows="$(mktemp -d "${TMPDIR:-/tmp}/quarn-windows.XXXXXX")"
export WINEPREFIX="$etapa_windows/prefijo"
export WINEDEBUG=-all
detener_wine() {
    wineserver -k 2>/dev/null || true
    rm -rf "$etapa_windows"
}
trap detener_wine EXIT
mkdir -p "$WINEPREFIX" "$etapa_windows/tmp"
export TMPDIR="$etapa_windows/tmp"
bash "$root/scripts/build-windows.sh" --tests -- -DQUARN_WERROR=ON
# The prefix is made first, and every wine process of its making has ended; then one wineserver serves
# the whole stage, so that each program started under wine starts in a fraction of a second and no
# server ends (removing its socket folder) while a program is looking for it. The prefix's background
# processes are started again at once, with no terminal or pipe of ours: started by the first test, they
# would hold its output pipe open for as long as the server lives.
wineboot --init </dev/null >/dev/null 2>&1 || true
wineserver -w
wineserver -p
wineboot </dev/null >/dev/null 2>&1 || true
# On a loaded machine a program started under wine now and then ends with status 1 before any code of
# ours runs (no output, no log line). A test that fails here gets one more run; the Linux trees above
# run every test once.
# The cases of outputs that are files the call reads (written apart, then put in place once nothing
# holds them open) run once, apart from the rest: a second run could hide a failure of theirs.
repetir_wine=(--repeat until-pass:2)
alias_windows='^(SalidaArchivoTest\.|ApartadosProceso\.|UnionAnticipada\.StepsAside|JniCortarArchivo\.PartThatIsTheInput|Cli\.(SalidaQueEsUnaEntrada|SalidaAparteQueFalla|UnionQueCrea|DosSalidasQueSonUnArchivo|LlamadaFallidaConservaSusEntradas)|ValidaParametrico\.(ArchivoQueEsOtroDeLaCorrida|ResultadosQueSonUnArchivoPorEnlace))'
ctest --test-dir "$root/build-windows" --output-on-failure -j "$jobs" "${repetir_wine[@]}" -E "$alias_windows"
ctest --test-dir "$root/build-windows" --output-on-failure -j "$jobs" -R "$alias_windows"
cli="$root/build-windows-cli"
cmake -S "$root" -B "$cli" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_WERROR=ON \
    -DQUARN_APPQUARNC_EXE="$root/build-windows/appQuarnC.exe" \
    -DQUARN_ANFITRION_JNI_EXE="$root/build-windows/tests/jni/anfitrion/anfitrion_jni.exe" \
    -DQUARN_VALIDADORQUARN_DLL="$root/build-windows/validadorquarn.dll"
cmake --build "$cli" -j "$jobs" \
    --target cli_test valida_cli_test fallos_cli_test invariantes_cli_test programas_iguales_test anfitrion_jni_test
ctest --test-dir "$cli" --output-on-failure -j "$jobs" "${repetir_wine[@]}" -E "$alias_windows" \
    -R '^(Cli|Despacho|Fallos|CorridaUnica|ValidaParametrico|ProgramasIguales|AnfitrionJni)\.|^(OrigenYTipo/Resultados|OrigenesYTipos/)'
ctest --test-dir "$cli" --output-on-failure -j "$jobs" -R "$alias_windows"
echo "Windows stage: $((SECONDS - inicio_windows)) s"
