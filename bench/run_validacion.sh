#!/usr/bin/env bash
# Times the validation run ("valida-parametrico") end to end (count, cut, five workers with their
# database lookups, joins) on a generated register with a matching indexed database.
#
#   bash bench/run_validacion.sh [rows] [seed]        (defaults: 1000000 rows, seed 1)
#
# Builds a Release tree in build-bench/, generates two registers of the same size with their databases
# (a book for origin 2, and a proposal with four-digit series for origin 1), numbers them with "enum",
# warms the page cache, then runs validation types 1, 2 and 3 for origins 1 and 2, each RUNS times
# (default 3) with the previous pieces and results removed, and keeps the best wall time. Reports rows
# per second, the ratio to `cat register > /dev/null` in the same run, and the best run's peak resident
# memory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rows="${1:-1000000}"
seed="${2:-1}"
runs="${RUNS:-3}"
build="${BUILD_DIR:-$root/build-bench}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARN_BUILD_BENCHMARKS=ON -DQUARN_BUILD_TESTS=OFF \
    -DQUARN_WERROR=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target appQuarnC generar_registro >/dev/null
app="$build/appQuarnC"
gen="$build/bench/generar_registro"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/logs" "$work/a/b" "$work/datos"
datos="$work/datos/"
cd "$work/a/b"

ruc=20100066603
periodo=202611
for origen in 1 2; do
    series=n
    [ "$origen" = 1 ] && series=s
    "$gen" --salida "${datos}o$origen.txt" --filas "$rows" --semilla "$seed" --ruc "$ruc" --periodo "$periodo" \
        --base "${datos}o$origen.db" --series-numericas "$series"
    "$app" enum "${datos}o$origen.txt" >/dev/null
done

echo "register: $rows rows, $(stat -c %s "${datos}o2.txt.enu") bytes numbered, seed $seed; best of $runs runs"
printf '%-16s %9s %12s %8s %10s\n' run ms rows/s x_cat peak_KB

# best_of <cleanup> <command...>: sets best_ms and peak_kb (peak resident memory of the best run).
best_of() {
    local cleanup="$1"
    shift
    best_ms=""
    peak_kb="-"
    for _ in $(seq "$runs"); do
        eval "$cleanup"
        local t0 t1 ms
        t0="$(date +%s%N)"
        /usr/bin/time -f "%M" -o "$work/mem" "$@" >/dev/null 2>&1
        t1="$(date +%s%N)"
        ms=$(((t1 - t0) / 1000000))
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then
            best_ms="$ms"
            peak_kb="$(tail -n 1 "$work/mem")"
        fi
    done
    [ "$best_ms" -gt 0 ] || best_ms=1
}

report() {
    printf '%-16s %9s %12s %8s %10s\n' "$1" "$best_ms" "$((rows * 1000 / best_ms))" \
        "$(awk -v a="$best_ms" -v b="$floor_ms" 'BEGIN { printf "%.1f", a / b }')" "$peak_kb"
}

for origen in 1 2; do
    printf 'NUM_RUC=%s\nPER_PERI_TRIBUTA=%s\nNOM_EMPL=EMPRESA DEMOSTRATIVA DEL PERU S.A.C.\nNUM_TICKET=T1\nMONEDA_CONTA=PEN\nRUTA_SQLITE=%s\nCIIU=4711\nESTABTRIBU=false\n' \
        "$ruc" "$periodo" "${datos}o$origen.db" >"${datos}prop.properties"
    enu="o$origen.txt.enu"
    cat "${datos}o$origen.db" >/dev/null
    best_of ":" cat "$datos$enu"
    floor_ms="$best_ms"
    report "cat o$origen"
    for tipo in 1 2 3; do
        best_of "rm -f $datos$enu[0-9]* $datos$enu.*" "$app" valida-parametrico "$datos" "$enu" "$origen" "$tipo"
        report "origin $origen type $tipo"
    done
done
