#!/bin/sh
# Builds the shared objects the rewrite tests work on, with the real cross
# toolchain of one machine, and records what each test program prints when
# run against the original library.
#
#   build-fixtures.sh i686|powerpc <source dir> <output dir>
#
# Each fixture <name> gets <output dir>/<name>/lib<name>.so (the original,
# with unused dynamic strings left behind by deleting DT_NEEDED entries),
# the program <name>-prog linked against it, and expected.txt.
set -eu

arch=$1
src=$2
out=$3

case $arch in
  i686) triple=i686-linux-gnu; qemu=qemu-i386; sysroot=/usr/i686-linux-gnu ;;
  powerpc) triple=powerpc-linux-gnu; qemu=qemu-ppc; sysroot=/usr/powerpc-linux-gnu ;;
  *) echo "unknown machine $arch" >&2; exit 2 ;;
esac
cc=$triple-gcc
cxx=$triple-g++
for tool in $cc $cxx $qemu patchelf readelf; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "missing tool: $tool (scripts/install-deps installs it)" >&2
    exit 1
  fi
done

rm -rf "$out"
mkdir -p "$out/pad"

# Extra libraries with long names: once their DT_NEEDED entries are deleted,
# the names are unused strings. Enough of them free more than a page, which
# layouts with separate code and read-only segments need for any move.
pad_count=${PAD_COUNT:-30}
pad_links=""
pad_needed=""
long=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
i=0
while [ $i -lt $pad_count ]; do
  name=libstrgc-pad-$i-$long.so
  $cc -shared -fPIC -O2 -o "$out/pad/$name" "$src/pad.c" -Wl,-soname,$name
  pad_links="$pad_links -l:$name"
  pad_needed="$pad_needed --remove-needed $name"
  i=$((i + 1))
done
# One short extra name: too few freed bytes for any aligned move.
$cc -shared -fPIC -O2 -o "$out/pad/libstrgc-tiny.so" "$src/pad.c" -Wl,-soname,libstrgc-tiny.so

run() {
  # run <dir> <program> [VAR=value...]: the program against the library in <dir>
  dir=$1; prog=$2; shift 2
  env_args="-E LD_LIBRARY_PATH=$dir"
  for v in "$@"; do env_args="$env_args -E $v"; done
  $qemu -L $sysroot $env_args "$prog"
}

# fixture <name> <compiler> <lib sources...> -- <lib flags...> -- <main source> <needed to drop>
fixture() {
  name=$1; compiler=$2; lib_src=$3; lib_flags=$4; main_src=$5; drop=$6; links=$7
  dir=$out/$name
  mkdir -p "$dir"
  # shellcheck disable=SC2086
  $compiler -shared -fPIC -O2 -o "$dir/lib$name.so" $lib_src -Wl,-soname,lib$name.so $lib_flags \
    -L"$out/pad" -Wl,--no-as-needed $links -Wl,--as-needed
  # shellcheck disable=SC2086
  patchelf $drop "$dir/lib$name.so"
  $compiler -O2 -o "$dir/$name-prog" "$main_src" -L"$dir" -l$name
  run "$dir" "$dir/$name-prog" > "$dir/expected.txt"
  run "$dir" "$dir/$name-prog" LD_BIND_NOW=1 > "$dir/expected-now.txt"
  cmp -s "$dir/expected.txt" "$dir/expected-now.txt"
}

fixture plain $cc "$src/plain.c" "" "$src/plain_main.c" "$pad_needed" "$pad_links"
fixture versioned $cc "$src/versioned.c" \
  "-Wl,--version-script=$src/versioned.map -Wl,--disable-new-dtags -Wl,-rpath,/nonexistent/strgc-rpath" \
  "$src/versioned_main.c" "$pad_needed" "$pad_links"
fixture cxx $cxx "$src/cxx.cc" "-Wl,--enable-new-dtags -Wl,-rpath,/nonexistent/strgc-runpath" \
  "$src/cxx_main.cc" "$pad_needed" "$pad_links"
fixture tight $cc "$src/plain.c" "" "$src/plain_main.c" "--remove-needed libstrgc-tiny.so" "-l:libstrgc-tiny.so"
case $arch in
  i686)
    # Code and read-only data in one segment: small moves keep pages apart.
    fixture noseparate $cc "$src/plain.c" "-Wl,-z,noseparate-code" "$src/plain_main.c" \
      "--remove-needed $(ls "$out/pad" | head -n 1)" "-l:$(ls "$out/pad" | head -n 1)"
    # One long unused name: enough for an aligned cut, far less than the page
    # that separate code and read-only segments need, so no move is safe.
    fixture pagelocked $cc "$src/plain.c" "" "$src/plain_main.c" \
      "--remove-needed $(ls "$out/pad" | head -n 1)" "-l:$(ls "$out/pad" | head -n 1)"
    # Local binding through the GOT without relaxation puts an address, not
    # _DYNAMIC, in the first word of .got.
    fixture gotword $cc "$src/gotword.c" "-nostartfiles -Wl,-Bsymbolic -Wa,-mrelax-relocations=no" \
      "$src/gotword_main.c" "$pad_needed" "$pad_links"
    ;;
  powerpc)
    # The old PLT lives in .bss: its jump-slot words have no bytes in the file.
    fixture bssplt $cc "$src/plain.c" "-Wl,--bss-plt" "$src/plain_main.c" "$pad_needed" "$pad_links"
    ;;
esac
# A program that keeps the plain library loaded while it waits for its input.
$cc -O2 -o "$out/plain/plain-wait-prog" "$src/plain_wait_main.c" -L"$out/plain" -lplain

# Programs that run against the toolchain's own system libraries once strgc
# has rewritten them.
mkdir -p "$out/system"
$cc -O2 -o "$out/system/probe-c" "$src/system_probe.c"
$cxx -std=c++17 -O2 -o "$out/system/probe-cxx" "$src/system_probe.cc"
echo "fixtures for $arch built in $out"
