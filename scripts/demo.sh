#!/usr/bin/env bash
# The main job on generated sample data: installs what is missing, builds both deliverables (the program
# and the JNI library) and the register generator into build-demo/, generates a register and its indexed
# proposal database, numbers the register with "enum", validates it as a proposal (origin 1) and as a
# book (origin 2) under validation type 1, and shows what the run wrote on standard error and what the
# joined result files hold.
#
#   bash scripts/demo.sh [rows]        (default 20000 rows)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rows="${1:-20000}"
bash "$root/scripts/install-deps.sh"

build="$root/build-demo"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARN_BUILD_GENERADOR=ON -DQUARN_BUILD_TESTS=OFF \
    -DQUARN_WERROR=OFF >/dev/null
if ! cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target appQuarnC validadorquarn generar_registro \
    >"$build/build.log" 2>&1; then
    cat "$build/build.log"
    exit 1
fi
app="$build/appQuarnC"
gen="$build/bench/generar_registro"

# The program logs to ../../logs of its working folder: run it two levels below the demo folder.
demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo/logs" "$demo/run/here" "$demo/datos"
datos="$demo/datos/"
cd "$demo/run/here"

ruc=20100066603
periodo=202611
for origen in 1 2; do
    nombre=propuesta
    series=s
    if [ "$origen" = 2 ]; then nombre=libro; series=n; fi
    "$gen" --salida "$datos$nombre.txt" --filas "$rows" --ruc "$ruc" --periodo "$periodo" \
        --base "$datos$nombre.db" --series-numericas "$series"
    "$app" enum "$datos$nombre.txt"
    printf 'NUM_RUC=%s\nPER_PERI_TRIBUTA=%s\nNOM_EMPL=EMPRESA DEMOSTRATIVA DEL PERU S.A.C.\nNUM_TICKET=T%s\nMONEDA_CONTA=PEN\nRUTA_SQLITE=%s\nCIIU=4711\nESTABTRIBU=false\n' \
        "$ruc" "$periodo" "$origen" "$datos$nombre.db" >"${datos}prop.properties"

    echo "== appQuarnC valida-parametrico $datos $nombre.txt.enu $origen 1   ($rows rows, origin $origen)"
    set +e
    "$app" valida-parametrico "$datos" "$nombre.txt.enu" "$origen" 1 2>"$demo/stderr-$origen.txt"
    estado=$?
    set -e
    echo "   exit status $estado; standard error of the run:"
    sed 's/^/     /' "$demo/stderr-$origen.txt"
    echo "   lines in each joined result file:"
    for sufijo in .PAR .FUN .PRO .PROM .LIB .LIBM .CMP .AJU; do
        printf '   %-6s %8s\n' "$sufijo" "$(wc -l <"$datos$nombre.txt.enu$sufijo")"
    done
    for sufijo in .PAR .FUN; do
        echo "   first findings in $sufijo (code in field 4, row in field 10, field in 11):"
        head -n 3 "$datos$nombre.txt.enu$sufijo" | tr -d '\r' | sed 's/^/     /'
    done
done
echo "== files in $datos; log in $demo/logs"
echo "== built: the program $app, the JNI library $build/libvalidadorquarn.so, the generator $gen"
