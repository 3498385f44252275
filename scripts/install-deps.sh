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

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
