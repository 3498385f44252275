#!/usr/bin/env bash
# Times appQuarnC's line sets ("diff", "intersec") against `LC_ALL=C sort` + `comm` on the same files.
#
#   bash bench/run_conjuntos.sh [rows] [seed]        (defaults: 1000000 rows, seed 1)
#
# Builds a Release tree in build-bench/ (QUARN_BUILD_BENCHMARKS=ON), generates a register of `rows`
# lines and a second file holding its first 90%, then cuts every line of both to its first LARGO bytes
# (default 175; 0 keeps whole lines) before its CR LF: the generator writes about 291 bytes a line in
# every form it has, and the line sets are judged on lines of 177 bytes (1,000,000 lines, 177 MB, and
# their first 900,000, 159 MB). The cut lines stay distinct: a line's document type, series and number
# lie within its first 100 bytes. Warms the page cache, then runs each tool and its peer (`comm -23` or
# `comm -12` of the two files sorted by `sort`) in turn, RUNS times (default 5), outputs removed
# beforehand. Reports the median wall time of each, the ratio of our median to the peer's median,
# and, from /usr/bin/time when present, the median CPU time (user + system, of all the peer's
# processes) and peak resident memory (for the peer, that of its largest process), and the load
# average before and after. On a busy machine the CPU times are the steadier comparison: the peer's
# threads take a larger share.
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
largo="${LARGO:-175}"
# recortar <file>: keeps the first $largo bytes of each line, then CR LF.
recortar() {
    LC_ALL=C awk -v n="$largo" '{ sub(/\r$/, ""); printf "%s\r\n", substr($0, 1, n) }' "$1" >"$1.corto"
    mv "$1.corto" "$1"
}
if [ "$largo" -gt 0 ]; then
    recortar reg.txt
    recortar menos.txt
    forma="lines cut to $largo bytes + CR LF"
else
    forma="whole generated lines"
fi
cat reg.txt menos.txt >/dev/null
echo "first file: $rows lines, $(stat -c %s reg.txt) bytes; second: its first $((rows * 9 / 10)) lines," \
    "$(stat -c %s menos.txt) bytes; $forma; seed $seed; medians of $runs runs"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || uptime)"

have_time=0
[ -x /usr/bin/time ] && have_time=1

# medir <name> <command...>: appends the wall time (ms) to $work/<name>.ms and the peak KB to
# $work/<name>.kb.
medir() {
    local nombre="$1"
    shift
    rm -f salida.txt salida.txt.txt
    local t0 t1
    t0="$(date +%s%N)"
    if [ "$have_time" = 1 ]; then
        /usr/bin/time -f "%M %U %S" -o "$work/mem" "$@" >/dev/null
        tail -n 1 "$work/mem" | awk '{ print $1 }' >>"$work/$nombre.kb"
        tail -n 1 "$work/mem" | awk '{ printf "%d\n", ($2 + $3) * 1000 }' >>"$work/$nombre.cpu"
    else
        "$@" >/dev/null
    fi
    t1="$(date +%s%N)"
    echo $(((t1 - t0) / 1000000)) >>"$work/$nombre.ms"
}

mediana() {
    if [ -s "$1" ]; then sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; else echo -; fi
}

export LC_ALL=C
for _ in $(seq "$runs"); do
    medir sortcomm_diff bash -c 'comm -23 <(sort reg.txt) <(sort menos.txt) >salida.txt'
    medir diff "$app" diff reg.txt menos.txt salida.txt
    medir sortcomm_intersec bash -c 'comm -12 <(sort reg.txt) <(sort menos.txt) >salida.txt'
    medir intersec "$app" intersec reg.txt menos.txt salida.txt T
done

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.2f", a / (b > 0 ? b : 1) }'
}
printf '%-10s %9s %13s %7s %10s %14s %7s %10s %13s\n' tool ms sort+comm_ms ratio cpu_ms sort+comm_cpu ratio \
    peak_KB sort+comm_KB
for tool in diff intersec; do
    ms="$(mediana "$work/$tool.ms")"
    peer="$(mediana "$work/sortcomm_$tool.ms")"
    cpu="$(mediana "$work/$tool.cpu")"
    peercpu="$(mediana "$work/sortcomm_$tool.cpu")"
    printf '%-10s %9s %13s %7s %10s %14s %7s %10s %13s\n' "$tool" "$ms" "$peer" "$(ratio "$ms" "$peer")" \
        "$cpu" "$peercpu" "$(ratio "$cpu" "$peercpu")" "$(mediana "$work/$tool.kb")" \
        "$(mediana "$work/sortcomm_$tool.kb")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || uptime)"
