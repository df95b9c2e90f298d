#!/bin/sh
# Generates and builds a 32-bit x86 shared object of several megabytes with
# thousands of exported functions and address tables (many relocations),
# plus enough unused dynamic strings for a page-sized cut.
#   make-big-library.sh <output dir> [functions]
set -eu
out=$1
count=${2:-20000}
cc=i686-linux-gnu-gcc
command -v $cc >/dev/null 2>&1 || { echo "missing $cc (scripts/install-deps installs it)" >&2; exit 1; }
command -v patchelf >/dev/null 2>&1 || { echo "missing patchelf" >&2; exit 1; }
mkdir -p "$out"
src=$out/big.c
{
  echo '#include <stdio.h>'
  i=0
  while [ $i -lt "$count" ]; do
    echo "int strgc_bench_function_with_a_long_name_$i(int x) { return x * $i + printf(\"%d\", x); }"
    i=$((i + 1))
  done
  echo 'void* const strgc_bench_table[] = {'
  i=0
  while [ $i -lt "$count" ]; do
    echo "  (void*)strgc_bench_function_with_a_long_name_$i,"
    i=$((i + 1))
  done
  echo '};'
} > "$src"
pad_links=""
pad_drop=""
i=0
while [ $i -lt 40 ]; do
  name=libstrgc-bench-pad-$i-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.so
  echo 'int pad(void) { return 0; }' > "$out/pad.c"
  $cc -shared -fPIC -o "$out/$name" "$out/pad.c" -Wl,-soname,$name
  pad_links="$pad_links -l:$name"
  pad_drop="$pad_drop --remove-needed $name"
  i=$((i + 1))
done
# shellcheck disable=SC2086
$cc -shared -fPIC -O0 -o "$out/libbig.so" "$src" -L"$out" -Wl,--no-as-needed $pad_links
# shellcheck disable=SC2086
patchelf $pad_drop "$out/libbig.so"
