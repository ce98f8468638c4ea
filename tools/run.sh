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
    sim=
    trap 'if [ -n "$sim" ]; then kill $sim 2>/dev/null || true; fi; rm -f "$said"' EXIT
    # Starts the simulator on the port given (0: any free one) and waits until it says on its
    # first line of output that it listens, or ends; its complaints go to the terminal as they
    # come. True once it listens.
    start_sim() {
        : >"$said"
        build/bin/velumo-unitsim --port "$1" --unit 0 --model RN700-MV481 >"$said" &
        sim=$!
        for _ in $(seq 100); do
            if grep -q '^velumo-unitsim listening' "$said" || ! kill -0 "$sim" 2>/dev/null; then
                break
            fi
            sleep 0.1
        done
        if ! grep -q '^velumo-unitsim listening' "$said"; then
            kill "$sim" 2>/dev/null || true
            return 1
        fi
    }
    if ! start_sim "$port"; then
        # Most often a simulator left running from an earlier start holds the port: this one
        # takes a free port instead, and says which.
        if ! start_sim 0; then
            echo "run.sh: the simulated unit did not start, so Velumo is not started either." >&2
            exit 1
        fi
        taken=$port
        port="$(sed -n 's/^velumo-unitsim listening on [0-9.]*:\([0-9]*\).*/\1/p' "$said")"
        cat >&2 <<MESSAGE
run.sh: UDP port $taken is taken (most often by a simulator left running from an earlier
start), so the simulated unit listens on port $port instead: give your PLC port $port.
MESSAGE
    fi
    echo "run.sh: the simulated RN700-MV481 unit 0 listens on 127.0.0.1, UDP port $port."
fi
build/bin/velumo "$@"
