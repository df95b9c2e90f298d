// Test fixture: a running host for each test, and a check that every counted
// object made during the test is gone at its end.
#ifndef HOST_TESTS_HOSTTEST_H
#define HOST_TESTS_HOSTTEST_H

#include <gtest/gtest.h>

#include <ostream>

#include "host/voHost.h"
#include "host/voString.h"
#include "host/voSupportsImpl.h"

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline_ = voObjectBase::LiveObjects();
    ASSERT_EQ(VO_InitHost(), VO_OK);
  }
  void TearDown() override {
    ASSERT_EQ(VO_ShutdownHost(), VO_OK);
    EXPECT_EQ(voObjectBase::LiveObjects(), baseline_) << "counted objects leaked";
  }

 private:
  long baseline_ = 0;
};

inline voString U(const char* ascii) {
  return voString::FromUTF8(ascii);
}

// Shows host strings as text in assertion messages.
inline void PrintTo(const voString& s, std::ostream* os) {
  *os << '"' << s.ToUTF8() << '"';
}

#endif
