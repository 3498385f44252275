#!/usr/bin/env bash
# Benchmark of the library's validation run from a real JVM: generates a register of ROWS lines
# (default 1,000,000) and prints rows per second and the ratio to reading the same file.
# Usage: bench/jni/run.sh [BUILD_DIR] [ROWS]   (the build must already contain libvalidadorquarn.so)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
rows="${2:-1000000}"
lib="$(dirname "$(find "$build" -name 'libvalidadorquarn.so' -print -quit)")"
paquete="$(sed -n 's/^QUARN_JAVA_PACKAGE:[A-Z]*=//p' "$build/CMakeCache.txt")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
decl=""
[ -n "$paquete" ] && decl="package $paquete;"
mkdir -p "$work/src" "$work/classes"
sed "s/@PAQUETE_DECL@/$decl/" "$root/bench/jni/ValidadorQuarn.java.in" > "$work/src/ValidadorQuarn.java"
javac -d "$work/classes" "$work/src/ValidadorQuarn.java"
clase="ValidadorQuarn"
[ -n "$paquete" ] && clase="$paquete.ValidadorQuarn"
${QUARN_BENCH_PREFIX:-} java -Djava.library.path="$lib" -cp "$work/classes" "$clase" "$work/data" "$rows" | tail -3
