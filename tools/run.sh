#!/usr/bin/env bash
# Sets up, builds and starts Velumo. With --sim a simulated unit is started on loopback too, and
# Velumo starts only once that unit listens.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUMO_TESTS=OFF >/dev/null
cmake --build build

port=47300
if [ "${1:-}" = "--sim" ]; then
    shift
    said="$(mktemp)"
    # The simulator says on its first line of output that it listens; its complaints go to the
    # terminal as they come.
    build/bin/velumo-unitsim --port "$port" --unit 0 --model RN700-MV481 >"$said" &
    sim=$!
    trap 'kill $sim 2>/dev/null || true; rm -f "$said"' EXIT
    for _ in $(seq 100); do
        if grep -q '^velumo-unitsim listening' "$said" || ! kill -0 "$sim" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    if ! grep -q '^velumo-unitsim listening' "$said"; then
        cat >&2 <<MESSAGE
run.sh: the simulated unit did not start, so Velumo is not started either: a PLC you define
with port $port would get no answer. Most often another simulator, one left running from an
earlier start, still holds UDP port $port; end it (ps -ef | grep velumo-unitsim, then kill with
its number) and try again. Or start Velumo alone (bash tools/run.sh) and, in a second terminal,
a simulator on another port, for example
    build/bin/velumo-unitsim --port 47301 --unit 0 --model RN700-MV481
and give your PLC that port.
MESSAGE
        exit 1
    fi
fi
build/bin/velumo "$@"
