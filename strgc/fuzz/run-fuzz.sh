#!/bin/sh
# Fuzzes the in-memory rewrite with libFuzzer (clang), seeded with the test
# fixtures. New crash inputs land in strgc/tests/fuzz-regressions as hex text,
# where the regression test replays them.
#
#   strgc/fuzz/run-fuzz.sh [seconds]      (default 120)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-120}
build=${STRGC_FUZZ_BUILD:-$root/build-fuzz}
# Fuzzing is a developer task, so clang stays out of the test dependencies.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "run-fuzz: needs clang with libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DORVA_SUBSYSTEMS=strgc -DORVA_SANITIZE=ON \
  -DORVA_BENCHMARKS=OFF -DBUILD_TESTING=OFF -DSTRGC_FUZZ=ON >/dev/null
cmake --build "$build" --target strgc_fuzz -j2

seeds=$build/strgc-seeds
corpus=$build/strgc-corpus
artifacts=$build/strgc-artifacts
mkdir -p "$seeds" "$corpus" "$artifacts"
for arch in i686 powerpc; do
  fixtures=$build/strgc-fixtures/$arch
  [ -d "$fixtures" ] || sh "$root/strgc/tests/build-fixtures.sh" $arch "$root/strgc/tests/fixtures" "$fixtures" >/dev/null
  for lib in "$fixtures"/*/lib*.so; do cp "$lib" "$seeds/$arch-$(basename "$lib")"; done
done

status=0
"$build/strgc/fuzz/strgc_fuzz" -max_total_time="$seconds" -max_len=131072 -timeout=10 \
  -artifact_prefix="$artifacts/" "$corpus" "$seeds" || status=$?
for crash in "$artifacts"/*; do
  [ -f "$crash" ] || continue
  name=$(basename "$crash")
  od -An -v -tx1 "$crash" | tr -d ' \n' > "$root/strgc/tests/fuzz-regressions/$name.hex"
  echo "saved $name"
done
exit $status
