#!/usr/bin/env bash
# What scripts/bench builds (the target kov_bench): every benchmark driver,
# no test or fuzz target. Runs in a build with the benchmarks (the default
# preset's); the sanitizers' build has none.
# usage: bench_target.sh <repository root> <build folder>
set -u
root=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
failed=0
fail() {
  echo "bench target: $*"
  failed=$((failed + 1))
}

grep -q -- "--target kov_bench" "$root/scripts/bench" || fail "scripts/bench builds more than the target kov_bench"
bench_builds=$(ninja -C "$build" -t commands kov_bench)
drivers=0
for driver in "$root"/bench/*/; do
  name=$(basename "$driver")
  grep -qE "^kov_add_bench\(${name}( |$)" "$root/bench/CMakeLists.txt" || continue
  drivers=$((drivers + 1))
  grep -qE -- "-o [^ ]*/${name}_bench( |$)" <<<"$bench_builds" || fail "kov_bench does not build ${name}_bench"
done
[ "$drivers" -gt 0 ] || fail "bench/CMakeLists.txt adds no driver of bench/"
if grep -qE -- "-o [^ ]*(_tests|/fuzz_[a-z_]+)( |$)" <<<"$bench_builds"; then
  fail "kov_bench builds tests or fuzz targets:"
  grep -oE -- "-o [^ ]*(_tests|/fuzz_[a-z_]+)( |$)" <<<"$bench_builds" | head -5
fi
[ "$failed" -eq 0 ]
