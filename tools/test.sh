#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELUMO_SANITIZE=ON -DVELUMO_PCH=ON \
      -DVELUMO_TESTS=ON -DVELUMO_BENCH=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$(nproc)" "$@"

# The fuzz targets, built with clang, each run once over its committed corpus (no fuzzing):
# they keep compiling, and an input that once crashed a reader stays fixed.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DVELUMO_SANITIZE=ON -DVELUMO_TESTS=OFF -DVELUMO_FUZZ=ON >/dev/null
cmake --build build-fuzz --target velumo_fuzzers
ctest --test-dir build-fuzz --output-on-failure -L fuzz-replay
