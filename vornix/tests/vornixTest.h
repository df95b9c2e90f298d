// Shared pieces of the component's tests: a running host per test with a
// check for leaked objects, capture of the standard error stream, and a
// package directory with the terminal's page.
#ifndef VORNIX_TESTS_VORNIXTEST_H
#define VORNIX_TESTS_VORNIXTEST_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>

#include "host/voChromeRegistry.h"
#include "host/voHost.h"
#include "host/voIDocShell.h"
#include "host/voString.h"
#include "host/voSupportsImpl.h"
#include "stderr-capture.h"

namespace vornixtest {

inline voString U(const char* utf8) {
  return voString::FromUTF8(utf8);
}

// Whether `text` has the shape of `pattern`, in which 'D' stands for a
// decimal digit, 'H' for a lower-case hexadecimal digit and every other
// character for itself.
inline bool HasShape(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char t = text[i], p = pattern[i];
    bool digit = t >= '0' && t <= '9';
    if (p == 'D' ? !digit : p == 'H' ? !(digit || (t >= 'a' && t <= 'f')) : t != p) return false;
  }
  return true;
}

// "hh:mm:ss dd/mm/yyyy"
constexpr char kStampShape[] = "DD:DD:DD DD/DD/DDDD";

using StderrCapture = testing_support::StderrCapture;

// A running host for each test; every counted host object made during the
// test must be gone at its end.
class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline_ = voObjectBase::LiveObjects();
    ASSERT_EQ(VO_InitHost(), VO_OK);
    char dir[] = "/tmp/vornix-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    packageDir_ = dir;
    ASSERT_EQ(VO_RegisterChromePackage("vornix", packageDir_.c_str()), VO_OK);
  }
  void TearDown() override {
    VO_UnregisterChromePackage("vornix");
    std::string command = "rm -rf '" + packageDir_ + "'";
    EXPECT_EQ(system(command.c_str()), 0);
    ASSERT_EQ(VO_ShutdownHost(), VO_OK);
    EXPECT_EQ(voObjectBase::LiveObjects(), baseline_) << "counted objects leaked";
  }

  void WritePackageFile(const char* name, const std::string& text) {
    std::ofstream(packageDir_ + "/" + name) << text;
  }

  // A new document shell showing chrome://vornix/content/<name>.
  voCOMPtr<voIDocShell> LoadPackagePage(const char* name) {
    voCOMPtr<voIDocShell> shell;
    EXPECT_EQ(VO_NewDocShell(shell.OutParam()), VO_OK);
    voCOMPtr<voIURI> uri;
    std::string address = std::string("chrome://vornix/content/") + name;
    EXPECT_EQ(VO_NewURI(address.c_str(), uri.OutParam()), VO_OK);
    EXPECT_EQ(shell->LoadURI(uri.get(), nullptr, 0), VO_OK);
    return shell;
  }

  std::string packageDir_;

 private:
  long baseline_ = 0;
};

}  // namespace vornixtest

inline void PrintTo(const voString& s, std::ostream* os) {
  *os << '"' << s.ToUTF8() << '"';
}

#endif
