#!/usr/bin/env bash
# Times appQuarnC's file tools on a generated register and compares each with the I/O floor.
#
#   bash bench/run_tools.sh [rows] [seed]        (defaults: 1000000 rows, seed 1)
#
# Builds a Release tree in build-bench/ (QUARN_BUILD_BENCHMARKS=ON), generates the register with
# generar_registro in a fresh temporary folder laid out as appQuarnC expects (../../logs), warms the
# page cache, then runs each tool several times with its outputs removed beforehand and keeps the
# best wall time. Reports rows per second, the ratio to `cat file > /dev/null` measured in the same
# run, and the peak resident memory of the best run's tool (from /usr/bin/time when present).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rows="${1:-1000000}"
seed="${2:-1}"
runs="${RUNS:-5}"
# shellcheck source=bench/comun.sh
. "$root/bench/comun.sh"
construir_bench appQuarnC generar_registro
app="$build/appQuarnC"
carpeta_trabajo
par_de_registros "$rows" "$seed"
bytes="$(stat -c %s reg.txt)"
echo "register: $rows rows, $bytes bytes, seed $seed; best of $runs runs"

have_time=0
[ -x /usr/bin/time ] && have_time=1

# best_of <label> <cleanup command> <command...>: sets best_ms and peak_kb.
best_of() {
    local cleanup="$1"
    shift
    best_ms=""
    peak_kb="-"
    for _ in $(seq "$runs"); do
        eval "$cleanup"
        local t0 t1 ms
        t0="$(date +%s%N)"
        if [ "$have_time" = 1 ]; then
            /usr/bin/time -f "%M" -o "$work/mem" "$@" >/dev/null
        else
            "$@" >/dev/null
        fi
        t1="$(date +%s%N)"
        ms=$(((t1 - t0) / 1000000))
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then
            best_ms="$ms"
            [ "$have_time" = 1 ] && peak_kb="$(tail -n 1 "$work/mem")"
        fi
    done
}

best_of ":" cat reg.txt
floor_ms="$best_ms"
[ "$floor_ms" -gt 0 ] || floor_ms=1
printf '%-8s %9s %14s %8s %12s\n' tool ms rows/s x_cat peak_KB
printf '%-8s %9s %14s %8s %12s\n' cat "$floor_ms" "$((rows * 1000 / floor_ms))" 1.00 "$peak_kb"

report() {
    local ms="$best_ms"
    [ "$ms" -gt 0 ] || ms=1
    printf '%-8s %9s %14s %8s %12s\n' "$1" "$best_ms" "$((rows * 1000 / ms))" \
        "$(awk -v a="$best_ms" -v b="$floor_ms" 'BEGIN { printf "%.2f", a / b }')" "$peak_kb"
}

best_of ":" "$app" wc reg.txt
report wc
best_of "rm -f reg.txt[0-9]*" "$app" split reg.txt 25000
report split
pieces="$(ls reg.txt[0-9]* | wc -l)"
best_of "rm -f unido.txt" "$app" join unido.txt "reg.txt[N]" "$pieces"
report join
best_of "rm -f reg.txt.enu" "$app" enum reg.txt
report enum
best_of "rm -f dif.txt" "$app" diff reg.txt menos.txt dif.txt
report diff
echo "diff and intersec against sort + comm, with peak memory: bench/run_conjuntos.sh"
