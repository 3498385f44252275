#!/usr/bin/env bash
# Runs a fuzzing campaign: scripts/fuzz.sh <target> <seconds> [jobs]
# Builds the libFuzzer binaries with clang (ASan + UBSan) in build-fuzz/, starts from the seed corpus
# in tests/fuzz/corpus/<target> and keeps what it finds in build-fuzz/corpus/<target>; crashes land in
# build-fuzz/crashes/<target>/ and the workers' logs in build-fuzz/logs/<target>/, so that campaigns of
# several targets can run at the same time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: fuzz.sh <target> <seconds> [jobs]}"
seconds="${2:?usage: fuzz.sh <target> <seconds> [jobs]}"
jobs="${3:-1}"
QUARN_FUZZ=1 bash "$root/scripts/install-deps.sh"

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARN_FUZZ=ON -DQUARN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "fuzz_$target"

work="$build/corpus/$target"
crashes="$build/crashes/$target"
logs="$build/logs/$target"
mkdir -p "$work" "$crashes" "$logs"
cp -n "$root/tests/fuzz/corpus/$target/"* "$work/" 2>/dev/null || true
cd "$logs"
"$build/tests/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" \
    -artifact_prefix="$crashes/" -print_final_stats=1 -max_len=65536
