// The two cross machines the tests run real objects for, with the emulator
// and the toolchain's system root that programs run under.
#pragma once

namespace strgc_test {

struct Machine {
  const char* arch;     // name of the fixture folder
  const char* qemu;     // user-mode emulator
  const char* sysroot;  // the cross toolchain's system root, with lib/ inside
  const char* loader;   // the dynamic loader's file name in lib/
};

inline const Machine kI686{"i686", "qemu-i386", "/usr/i686-linux-gnu", "ld-linux.so.2"};
inline const Machine kPowerPc{"powerpc", "qemu-ppc", "/usr/powerpc-linux-gnu", "ld.so.1"};

}  // namespace strgc_test
