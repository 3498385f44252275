# Set-up shared by the benchmark scripts, which source it after setting `root`.
#
# construir_bench <target...>: configures a Release tree in $build (BUILD_DIR, default build-bench/,
# QUARN_BUILD_BENCHMARKS=ON, no tests) and builds the targets named. Warnings are the test build's
# concern (GCC 12 at -O3 gives false -Wrestrict positives on std::string).
construir_bench() {
    build="${BUILD_DIR:-$root/build-bench}"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARN_BUILD_BENCHMARKS=ON \
        -DQUARN_BUILD_TESTS=OFF -DQUARN_WERROR=OFF >/dev/null
    cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "$@" >/dev/null
    gen="$build/bench/generar_registro"
}

# carpeta_trabajo: a fresh temporary folder in $work, removed on exit, laid out as appQuarnC expects
# (../../logs beside the working folder a/b, which becomes the current folder).
carpeta_trabajo() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/logs" "$work/a/b"
    cd "$work/a/b"
}

# carpeta_con_datos: as carpeta_trabajo, with a data folder $datos (work/datos/, its path ending with
# its separator) for a register, its database and prop.properties, and the taxpayer and period
# ($ruc, $periodo) that the generated register and database share.
carpeta_con_datos() {
    carpeta_trabajo
    mkdir -p "$work/datos"
    datos="$work/datos/"
    ruc=20100066603
    periodo=202611
}

# par_de_registros <rows> <seed>: reg.txt of `rows` generated lines and menos.txt holding its first 90%
# (same seed, fewer rows), both read once so that the page cache holds them.
par_de_registros() {
    "$gen" --salida reg.txt --filas "$1" --semilla "$2"
    "$gen" --salida menos.txt --filas "$(($1 * 9 / 10))" --semilla "$2"
    cat reg.txt menos.txt >/dev/null
}
