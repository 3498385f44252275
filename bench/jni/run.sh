#!/usr/bin/env bash
# Times the library's validation run (validaArchivoParametrico) from a real JVM against reading the same
# register (contarFilas) in the same JVM, on a register made by generar_registro in the library's
# form (dates yyyy-mm-dd, free fields of letters): rows per second, the ratio to reading, and peak resident memory.
#
#   bash bench/jni/run.sh [rows] [seed]        (defaults: 1000000 rows, seed 1)
#
# Builds a Release tree in build-bench/ (BUILD_DIR to change it), runs the read and the validation
# alternately RUNS times each (default 5) in one JVM and reports the medians and every run. Peak memory
# is that of the whole JVM, next to a JVM that only reads the file.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
rows="${1:-1000000}" seed="${2:-1}" runs="${RUNS:-5}"

# Release, as a user's build; warnings are the test build's concern.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARN_BUILD_TESTS=OFF -DQUARN_WERROR=OFF \
    -DQUARN_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target validadorquarn generar_registro -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
lib="$(dirname "$(find "$build" -name 'libvalidadorquarn.so' -print -quit)")"
paquete="$(sed -n 's/^QUARN_JAVA_PACKAGE:[A-Z]*=//p' "$build/CMakeCache.txt")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/classes" "$work/datos"
decl=""
[ -n "$paquete" ] && decl="package $paquete;"
sed "s/@PAQUETE_DECL@/$decl/" "$root/bench/jni/ValidadorQuarn.java.in" >"$work/src/ValidadorQuarn.java"
javac -d "$work/classes" "$work/src/ValidadorQuarn.java"
clase="ValidadorQuarn"
[ -n "$paquete" ] && clase="$paquete.ValidadorQuarn"

ruc=20100066603
periodo=202611
nombre="EMPRESA DEMOSTRATIVA DEL PERU S.A.C."
"$build/bench/generar_registro" --salida "$work/datos/registro.txt" --filas "$rows" --semilla "$seed" \
    --ruc "$ruc" --periodo "$periodo" --forma-jni s

# java_bench <memory file> <extra args...>: one JVM run; its "bench" lines on standard output.
java_bench() {
    local mem="$1"
    shift
    local prefijo=()
    [ -x /usr/bin/time ] && prefijo=(/usr/bin/time -f "%M" -o "$mem")
    "${prefijo[@]}" java -Xmx256m -Djava.library.path="$lib" -cp "$work/classes" "$clase" "$work/datos/" \
        registro.txt "$ruc" "$nombre" "$periodo" "$runs" "$@" | grep '^bench '
}

salida="$(java_bench "$work/mem_validar")"
java_bench "$work/mem_leer" read-only >/dev/null
echo "register: $rows rows, $(stat -c %s "$work/datos/registro.txt") bytes, seed $seed; medians of $runs runs"
echo "findings file $(stat -c %s "$work/datos/registro.txt.inc") bytes, clean-record file" \
    "$(stat -c %s "$work/datos/registro.txt.cor") bytes"
echo "$salida" | grep '^bench run '
echo "$salida" | grep '^bench rows ' | sed 's/^bench //'
if [ -x /usr/bin/time ]; then
    echo "peak RSS: JVM validating $(tail -n 1 "$work/mem_validar") KB, JVM only reading" \
        "$(tail -n 1 "$work/mem_leer") KB"
fi
