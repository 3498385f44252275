#!/usr/bin/env bash
# Times the validation run ("valida-parametrico") end to end (count, cut, five workers with their
# database lookups, joins) on a generated register with a matching indexed database, against its peer
# measured in the same run: bench/par_awk.sh, a five-process awk pipeline that cuts the register, checks
# a subset of the fields of each piece at once and joins the results.
#
#   bash bench/run_validacion.sh [rows] [seed]        (defaults: 1000000 rows, seed 1)
#
# Builds a Release tree in build-bench/ (or takes APP=path/to/appQuarnC), generates the register with its
# database for each origin in ORIGENES (default 2; 1 is a proposal with four-digit series), numbers it
# with "enum" and warms the page cache. Then RUNS times (default 5), interleaved so that every figure
# sees the same machine: the pipeline, `cat` of the register, and validation types 1, 2 and 3, each with
# the previous pieces and results removed. Reports medians: milliseconds, rows per second, the ratio to
# the pipeline and to `cat`, the median peak resident memory and CPU time, and the load average before
# and after.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rows="${1:-1000000}"
seed="${2:-1}"
runs="${RUNS:-5}"
origenes="${ORIGENES:-2}"

# The peer's interpreter comes from the distribution's package, installed here and only here.
if ! command -v mawk >/dev/null; then
    apt-get install -y mawk >/dev/null 2>&1 || echo "mawk not installed: the pipeline runs on awk" >&2
fi

# shellcheck source=bench/comun.sh
. "$root/bench/comun.sh"
construir_bench appQuarnC generar_registro
app="${APP:-$build/appQuarnC}"

carpeta_con_datos

# timed <name> <cleanup> <command...>: appends "ms peak_kb cpu_ms" of one run to $work/<name>.
timed() {
    local name="$1" cleanup="$2"
    shift 2
    eval "$cleanup"
    local t0 t1
    t0="$(date +%s%N)"
    /usr/bin/time -f "%M %U %S" -o "$work/mem" "$@" >/dev/null 2>&1
    t1="$(date +%s%N)"
    echo "$(((t1 - t0) / 1000000)) $(tail -n 1 "$work/mem" | awk '{ printf "%d %d", $1, ($2 + $3) * 1000 }')" \
        >>"$work/$name"
}

# median <name> <column>: the median of one column of a timing file.
median() {
    cut -d' ' -f"$2" "$work/$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

for origen in $origenes; do
    series=n
    [ "$origen" = 1 ] && series=s
    "$gen" --salida "${datos}o$origen.txt" --filas "$rows" --semilla "$seed" --ruc "$ruc" --periodo "$periodo" \
        --base "${datos}o$origen.db" --series-numericas "$series"
    "$app" enum "${datos}o$origen.txt" >/dev/null
done

echo "register: $rows rows, $(stat -c %s "${datos}o2.txt.enu" 2>/dev/null || echo ?) bytes numbered, seed $seed;" \
    "medians of $runs interleaved runs; peer: $(basename "$(command -v mawk || command -v awk)") pipeline"
# Other work on the machine changes every figure: the ratios to the peer, measured in the same runs, are
# what compares; the load says how busy the machine was.
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo ?)"
printf '%-16s %9s %12s %8s %8s %10s %9s %9s\n' run ms rows/s x_pipe x_cat peak_KB cpu_ms cpu_x_pipe

for origen in $origenes; do
    printf 'NUM_RUC=%s\nPER_PERI_TRIBUTA=%s\nNOM_EMPL=EMPRESA DEMOSTRATIVA DEL PERU S.A.C.\nNUM_TICKET=T1\nMONEDA_CONTA=PEN\nRUTA_SQLITE=%s\nCIIU=4711\nESTABTRIBU=false\n' \
        "$ruc" "$periodo" "${datos}o$origen.db" >"${datos}prop.properties"
    enu="o$origen.txt.enu"
    cat "${datos}o$origen.db" "$datos$enu" >/dev/null
    for _ in $(seq "$runs"); do
        timed "pipe$origen" "rm -f $datos$enu.p* $datos$enu.PAR $datos$enu.LIB" \
            bash "$root/bench/par_awk.sh" "$datos$enu" "$ruc" "$periodo"
        timed "cat$origen" ":" cat "$datos$enu"
        for tipo in 1 2 3; do
            timed "o${origen}t$tipo" "rm -f $datos$enu[0-9]* $datos$enu.*" \
                "$app" valida-parametrico "$datos" "$enu" "$origen" "$tipo"
        done
    done
    pipe_ms="$(median "pipe$origen" 1)"
    cat_ms="$(median "cat$origen" 1)"
    pipe_cpu="$(median "pipe$origen" 3)"
    [ "$pipe_cpu" -gt 0 ] || pipe_cpu=1
    [ "$cat_ms" -gt 0 ] || cat_ms=1
    for name in "pipe$origen" "cat$origen" "o${origen}t1" "o${origen}t2" "o${origen}t3"; do
        ms="$(median "$name" 1)"
        [ "$ms" -gt 0 ] || ms=1
        label="$name"
        case "$name" in
            pipe*) label="pipeline o$origen" ;;
            cat*) label="cat o$origen" ;;
            *) label="origin $origen type ${name##*t}" ;;
        esac
        cpu="$(median "$name" 3)"
        printf '%-16s %9s %12s %8s %8s %10s %9s %9s\n' "$label" "$ms" "$((rows * 1000 / ms))" \
            "$(awk -v a="$ms" -v b="$pipe_ms" 'BEGIN { printf "%.2f", a / b }')" \
            "$(awk -v a="$ms" -v b="$cat_ms" 'BEGIN { printf "%.1f", a / b }')" "$(median "$name" 2)" \
            "$cpu" "$(awk -v a="$cpu" -v b="$pipe_cpu" 'BEGIN { printf "%.2f", a / b }')"
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo ?)"
