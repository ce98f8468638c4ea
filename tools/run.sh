#!/usr/bin/env bash
# Sets up, builds and starts Velumo. With --sim a simulated unit is started on loopback too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUMO_TESTS=OFF >/dev/null
cmake --build build

if [ "${1:-}" = "--sim" ] && [ -x build/bin/velumo-unitsim ]; then
    build/bin/velumo-unitsim --port 47300 --unit 0 --model RN700-MV481 &
    sim=$!
    trap 'kill $sim 2>/dev/null || true' EXIT
    shift
fi
build/bin/velumo "$@"
