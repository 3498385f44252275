#!/usr/bin/env bash
# The peer of the validation run for bench/run_validacion.sh: a five-process awk pipeline doing a
# smaller job the same way. One awk cuts the numbered register into three pieces, three awks check a
# subset of the fields of their piece at once (field count, taxpayer number, period, dates, document
# type, amounts, currency) writing findings and book records, and one awk joins the pieces' results.
#
#   bash bench/par_awk.sh <numbered register> <taxpayer number> <period>
#
# Uses mawk (installed by the benchmark) when present, else awk.
set -euo pipefail
reg="$1"
ruc="$2"
periodo="$3"
AWK="$(command -v mawk || command -v awk)"
piezas=3

# 1: cut into pieces of consecutive lines.
"$AWK" -v total="$(wc -l <"$reg")" -v n="$piezas" -v base="$reg" '
    BEGIN { tam = int((total + n - 1) / n); k = 1; f = base ".p1" }
    NR > k * tam { close(f); k++; f = base ".p" k }
    NF > 0 { print > f }' "$reg"

# 2-4: check every piece at once.
for k in $(seq "$piezas"); do
    : >"$reg.p$k.PAR"
    : >"$reg.p$k.LIB"
    "$AWK" -F'|' -v ruc="$ruc" -v periodo="$periodo" -v par="$reg.p$k.PAR" -v lib="$reg.p$k.LIB" '
        function hallazgo(col, cod) {
            printf "%s|%s|%s|%d|%s|%s|%s|%s|1|%s\r\n", ruc, periodo, $5, cod, $8, $9, $10, $1, col > par
            malo = 1
        }
        {
            sub(/\r$/, "")
            malo = 0
            if (NF < 34) { hallazgo(0, 999); next }
            if ($2 != ruc) hallazgo(1, 201)
            if ($4 != periodo) hallazgo(3, 203)
            if ($6 !~ /^[0-3][0-9]\/[01][0-9]\/[0-9][0-9][0-9][0-9]$/) hallazgo(5, 205)
            if ($7 != "" && $7 !~ /^[0-3][0-9]\/[01][0-9]\/[0-9][0-9][0-9][0-9]$/) hallazgo(6, 206)
            if (index(",01,03,07,08,12,14,", "," $8 ",") == 0) hallazgo(7, 207)
            if ($9 !~ /^[A-Z0-9]+$/) hallazgo(8, 208)
            if ($10 !~ /^[0-9]+$/) hallazgo(9, 209)
            for (i = 15; i <= 27; i++)
                if ($i != "" && $i !~ /^-?[0-9]+(\.[0-9][0-9]?)?$/) hallazgo(i - 1, 230)
            if ($28 !~ /^[A-Z][A-Z][A-Z]$/) hallazgo(27, 240)
            if (!malo) {
                num = $10
                sub(/^0+/, "", num)
                printf "%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s\r\n", $1, ruc, periodo, $5, $6, $8, $9, num, $16, $18, $28 > lib
            }
        }' "$reg.p$k" &
done
wait

# 5: join the pieces' results in piece order.
: >"$reg.PAR"
: >"$reg.LIB"
"$AWK" -v salida="$reg" '
    FNR == 1 { tipo = FILENAME; sub(/.*\./, "", tipo) }
    { print > (salida "." tipo) }' \
    $(for k in $(seq "$piezas"); do echo "$reg.p$k.PAR"; done) \
    $(for k in $(seq "$piezas"); do echo "$reg.p$k.LIB"; done)
