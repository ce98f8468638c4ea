#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
# One clang tree holds the test programs, the benchmarks and the fuzz targets, so nothing is
# compiled twice. With VELUMO_STAGE_TIMES naming a file, each stage's seconds are added to it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# stage <name> <command...>: runs the command, noting how long it took, also when it failed.
stage() {
    local name="$1" start=$SECONDS status=0
    shift
    "$@" || status=$?
    if [ -n "${VELUMO_STAGE_TIMES:-}" ]; then
        echo "$name $((SECONDS - start))" >>"$VELUMO_STAGE_TIMES"
    fi
    return "$status"
}

stage setup bash tools/setup.sh
# A tree made by an earlier gcc build keeps its compiler in the cache: start that cache anew.
cache=build-test/CMakeCache.txt
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$cache"; then
    rm -f "$cache"
fi
stage configure cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
      -DVELUMO_SANITIZE=ON -DVELUMO_PCH=ON -DVELUMO_UNITY=ON -DVELUMO_TESTS=ON -DVELUMO_BENCH=ON \
      -DVELUMO_FUZZ=ON >/dev/null
stage build cmake --build build-test
# The test programs' sources are compiled eight to a file: check that each compiles alone too.
stage includes bash tools/check-includes.sh --after build-test
export QT_QPA_PLATFORM=offscreen
# Twice as many tests as cores at once: many of them spend most of their time waiting for a unit's
# reply time to run out, or for a window on another display, not computing.
stage tests ctest --test-dir build-test --output-on-failure -j "$(($(nproc) * 2))" -LE fuzz-replay "$@"

# The fuzz targets, each run once over its committed corpus (no fuzzing): they keep compiling,
# and an input that once crashed a reader stays fixed.
stage "fuzz replay" ctest --test-dir build-test --output-on-failure -j "$(nproc)" -L fuzz-replay
