#!/usr/bin/env bash
# Checks that source files compile on their own, as a plain build compiles them, so that a file
# that forgot an include fails here and not on a packager's machine. Only the compiler's front end
# runs (-fsyntax-only), in a tree of its own (build-includes).
#
#   tools/check-includes.sh          the test programs' sources, each alone. The test build
#                                    compiles them eight to a file, where one file's includes
#                                    serve the next; libraries are compiled file by file there
#                                    already. Precompiled headers (Qt, the standard library and
#                                    the test framework) stay on, which keeps this
#                                    cheap enough for every CI run.
#   tools/check-includes.sh --after TREE  the same, leaving out the files that the unity build in
#                                    TREE compiled first in a batch, that is alone already.
#   tools/check-includes.sh --plain  every source file, without precompiled headers either: the
#                                    common Qt and standard headers they hold must be included
#                                    too. As slow as a third of a build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tree="$root/build-includes"
pch=ON
folders="tests"
after=""
case "${1:-}" in
--plain)
    pch=OFF
    folders=""
    tree="$root/build-includes-plain"
    ;;
--after)
    after="${2:?--after names the unity build tree that was just built}"
    ;;
esac

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DVELUMO_UNITY=OFF -DVELUMO_PCH="$pch" -DVELUMO_TESTS=ON -DVELUMO_BENCH=ON \
      -DVELUMO_FUZZ=ON >/dev/null
if [ "$pch" = ON ]; then
    # The precompiled headers the checked files take, built as the test build builds them.
    cmake --build "$tree" --target velumo_pch_Core velumo_pch_Widgets velumo_pch_Tests >/dev/null
fi
cmake -DDATABASE="$tree/compile_commands.json" -DSOURCE_DIR="$root" -DBUILD_DIR="$tree" \
      -DFOLDERS="$folders" \
      -DOUTPUT="$tree/syntax-checks.sh" -P "$root/cmake/ListSyntaxChecks.cmake"
if [ -n "$after" ]; then
    # The first file of each batch of a unity build is compiled with nothing before it, so that
    # build has already shown it compiles alone.
    first_of_batches=$(find "$after" -path '*/Unity/unity_*_cxx.cxx' -exec \
        sh -c 'grep -m 1 "^#include" "$1" | sed -E "s/^#include \"(.*)\"$/ -c \1 -fsyntax-only/"' \
        find-first {} \;)
    if [ -n "$first_of_batches" ]; then
        grep -v -F -e "$first_of_batches" "$tree/syntax-checks.sh" >"$tree/remaining.sh" || true
        mv "$tree/remaining.sh" "$tree/syntax-checks.sh"
    fi
fi

# Each line runs on its own; a file that does not compile shows the compiler's message and the
# check goes on, so one run names every such file.
checked=$(wc -l <"$tree/syntax-checks.sh")
if ! xargs -d '\n' -P "$(nproc)" -n 1 sh -c 'eval "$1"' check <"$tree/syntax-checks.sh"; then
    echo "check-includes: a source file above does not compile on its own" >&2
    exit 1
fi
echo "check-includes: $checked source files compile on their own"
