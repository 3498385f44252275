#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; installs only what is missing.
set -euo pipefail

# The compilers and make, CMake, pkg-config (it finds PCRE2), the two libraries the code links, and
# GoogleTest for the tests.
packages=(build-essential cmake pkg-config libsqlite3-dev libpcre2-dev libgtest-dev)
# A JDK is needed for the JNI library and its Java tests; use the one installed when there is one.
if ! command -v javac >/dev/null 2>&1; then
    packages+=(default-jdk-headless)
fi
# The Java tests also run the library under a Spanish host locale, generated with locale-gen.
packages+=(locales)
# clang and its runtime are only needed for fuzzing builds.
if [ "${QUARN_FUZZ:-0}" = "1" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

bash "$(dirname "$0")/instalar-paquetes.sh" "${packages[@]}"
