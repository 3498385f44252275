#!/usr/bin/env bash
# Cross-builds the Windows program and library into build-windows/: appQuarnC.exe and
# validadorquarn.dll, statically linked (they need no DLL beyond the system's). PCRE2 and SQLite are
# built once from their Debian source packages as static libraries for x86_64-w64-mingw32 and kept in a
# cache outside the work tree (QUARN_WINDOWS_CACHE, default ~/.cache/quarn-windows), which runs of several
# clones at once may share.
# Options: --tests also builds the unit tests (run under wine by CTest); extra arguments after "--" go
# to CMake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
triple=x86_64-w64-mingw32
# Pinned source package versions (the ones Debian 12 ships for the native build).
pcre2_version="10.42-1"
sqlite_version="3.40.1-2+deb12u2"
cache="${QUARN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quarn-windows}"
build="${QUARN_WINDOWS_BUILD:-$root/build-windows}"
jobs="$(nproc 2>/dev/null || echo 2)"

tests=OFF
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --tests) tests=ON ;;
        --) shift; extra=("$@"); break ;;
        *) echo "usage: $0 [--tests] [-- cmake arguments]" >&2; exit 2 ;;
    esac
    shift
done

# Tools: the mingw-w64 compilers with the posix thread model (std::thread needs it), wine to run the
# results, and what unpacks and builds the sources.
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 dpkg-dev tcl cmake make)
bash "$root/scripts/instalar-paquetes.sh" "${packages[@]}"

# fetch <source package> <version>: downloads and unpacks the source package into the cache once.
# The source lines are the machine's own binary lines turned into deb-src, in a private apt
# configuration: the system's lists and sources are left as they are.
fetch() {
    local pkg="$1" ver="$2" dir="$cache/src/$1-$2"
    [ -f "$dir/.unpacked" ] && return 0
    local apt="$cache/apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$cache/src"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt/sources.list"
    fi
    rm -f "$apt/sources.list.d/"*
    local f
    for f in /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    if [ ! -f "$apt/updated" ]; then
        apt-get "${opts[@]}" -o APT::Sandbox::User=root update -qq
        touch "$apt/updated"
    fi
    # A fresh folder for the download: a file that a killed run left half-downloaded is not taken.
    local dl="$cache/dl/$pkg-$ver"
    rm -rf "$dl"
    mkdir -p "$dl"
    (cd "$dl" && apt-get "${opts[@]}" -o APT::Sandbox::User=root source --download-only "$pkg=$ver")
    rm -rf "$dir"
    local dsc
    dsc="$(ls "$dl/${pkg}_${ver#*:}.dsc")"
    dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
    touch "$dir/.unpacked"
}

toolchain="$root/cmake/mingw-w64-x86_64.cmake"
prefix="$cache/prefix"

# marca <library> <version>: the library's completion mark in the prefix.
marca() { echo "$prefix/.$1-$2"; }

# instalar <library> <version> <folder>: copies the files a library installed into <folder> (laid out
# as the prefix) into the prefix, over any that a killed run left there, then writes the library's
# completion mark, last: a library whose mark is missing (a run killed while building or copying it)
# has its build folders removed and is built and copied again, never used.
instalar() {
    mkdir -p "$prefix"
    cp -R "$3/." "$prefix/"
    touch "$(marca "$1" "$2")"
}

# PCRE2: 8-bit, with JIT, static. Installed into a folder of its own first (DESTDIR), with the prefix's
# paths in its configuration files.
construir_pcre2() {
    [ -f "$(marca pcre2 "$pcre2_version")" ] && return 0
    fetch pcre2 "$pcre2_version"
    local b="$cache/build/pcre2" stage="$cache/build/pcre2-stage"
    rm -rf "$b" "$stage"
    cmake -S "$cache/src/pcre2-$pcre2_version" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_SUPPORT_JIT=ON \
        -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF \
        -DPCRE2_SUPPORT_LIBEDIT=OFF -DPCRE2_SUPPORT_LIBREADLINE=OFF >/dev/null
    cmake --build "$b" -j "$jobs" >/dev/null
    DESTDIR="$stage" cmake --install "$b" >/dev/null
    instalar pcre2 "$pcre2_version" "$stage$prefix"
}

# SQLite: the amalgamation is generated on the build machine (tclsh), then compiled for Windows.
construir_sqlite() {
    [ -f "$(marca sqlite "$sqlite_version")" ] && return 0
    fetch sqlite3 "$sqlite_version"
    local src="$cache/src/sqlite3-$sqlite_version" gen="$cache/build/sqlite-gen"
    local stage="$gen/stage"
    rm -rf "$gen" && mkdir -p "$stage/include" "$stage/lib"
    (cd "$gen" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
    "$triple-gcc-posix" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$gen/sqlite3.c" \
        -o "$gen/sqlite3.o"
    "$triple-ar" rcs "$stage/lib/libsqlite3.a" "$gen/sqlite3.o"
    cp "$gen/sqlite3.h" "$stage/include/"
    instalar sqlite "$sqlite_version" "$stage"
}

# The cache is checked and built under an exclusive lock on a file in it, so that runs at once never
# build, remove or copy the same files: the first builds what is missing, the others wait and then find
# it complete. The lock is released with its descriptor (also when the run is killed, once the tools it
# started have ended); the project's own build below only reads the prefix.
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9
construir_pcre2
construir_sqlite
exec 9>&-

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DQUARN_WINDOWS_PREFIX="$prefix" -DQUARN_BUILD_TESTS="$tests" "${extra[@]}"
cmake --build "$build" -j "$jobs"
