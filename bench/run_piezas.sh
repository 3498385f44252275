#!/usr/bin/env bash
# Times a validation run given a piece count (PIECES, argument 5) far beyond the pieces present: three
# pieces of a generated register are there, the rest are missing, so every further piece costs a worker
# that finds nothing and eight empty result files. The run's time should grow linearly with PIECES and
# its memory stay flat.
#
#   bash bench/run_piezas.sh [rows per piece] [seed]      (defaults: 2000 rows, seed 1)
#
# Builds a Release tree in build-bench/ (or takes APP=path/to/appQuarnC; APP_ANTES=another appQuarnC is
# measured in the same runs, interleaved, for a before-and-after). PIEZAS (default "500 2000") are the
# piece counts, RUNS (default 3) the runs of each. Reports medians of the wall time and of the peak
# resident memory (/usr/bin/time), and the ratio of each count's time to the first count's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rows="${1:-2000}"
seed="${2:-1}"
runs="${RUNS:-3}"
piezas="${PIEZAS:-500 2000}"

# shellcheck source=bench/comun.sh
. "$root/bench/comun.sh"
construir_bench appQuarnC generar_registro
app="${APP:-$build/appQuarnC}"
programas="nuevo"
[ -n "${APP_ANTES:-}" ] && programas="antes nuevo"

carpeta_con_datos
"$gen" --salida "${datos}reg.txt" --filas "$((rows * 3))" --semilla "$seed" --ruc "$ruc" --periodo "$periodo" \
    --base "${datos}reg.db"
"$app" enum "${datos}reg.txt" >/dev/null
# Three pieces: boundaries at line 1 and every multiple of rows + 1.
"$app" split "${datos}reg.txt.enu" "$((rows + 1))" >/dev/null
printf 'NUM_RUC=%s\nPER_PERI_TRIBUTA=%s\nNOM_EMPL=EMPRESA\nNUM_TICKET=T1\nMONEDA_CONTA=PEN\nRUTA_SQLITE=%s\nCIIU=4711\nESTABTRIBU=false\n' \
    "$ruc" "$periodo" "${datos}reg.db" >"${datos}prop.properties"
cat "${datos}reg.db" "${datos}"reg.txt.enu* >/dev/null

# timed <name> <program> <pieces>: appends "ms peak_kb" of one run to $work/<name>, its results removed
# first (the three pieces stay).
timed() {
    find "$work/datos" -name 'reg.txt.enu*.*' -delete
    rm -f "$work/logs/"*
    local t0 t1
    t0="$(date +%s%N)"
    /usr/bin/time -f "%M" -o "$work/mem" "$2" valida-parametrico "$datos" reg.txt.enu 2 1 "$3" >/dev/null 2>&1 || true
    t1="$(date +%s%N)"
    echo "$(((t1 - t0) / 1000000)) $(tail -n 1 "$work/mem")" >>"$work/$1"
}

median() {
    cut -d' ' -f"$2" "$work/$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo "3 pieces of $rows rows present; medians of $runs runs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$runs"); do
    for n in $piezas; do
        for p in $programas; do
            programa="$app"
            [ "$p" = antes ] && programa="$APP_ANTES"
            timed "$p$n" "$programa" "$n"
        done
    done
done
printf '%-8s %8s %9s %10s %10s\n' program PIECES ms x_first peak_MiB
for p in $programas; do
    primero=""
    for n in $piezas; do
        ms="$(median "$p$n" 1)"
        [ -n "$primero" ] || primero="$ms"
        printf '%-8s %8s %9s %10s %10s\n' "$p" "$n" "$ms" \
            "$(awk -v a="$ms" -v b="$primero" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')" \
            "$(awk -v k="$(median "$p$n" 2)" 'BEGIN { printf "%.1f", k / 1024 }')"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
