/*
 * Checks time conversion, bounded printing, atomic counters, string helpers, allocation and
 * environment lookup by calling the runtime directly. The tests share no fixture and no state.
 * Expected values are literals, except where the answer depends on the machine; there the C
 * library and the system clock supply them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "host/plstr.h"
#include "host/pratom.h"
#include "host/prenv.h"
#include "host/prinrval.h"
#include "host/prlong.h"
#include "host/prmem.h"
#include "host/prprf.h"
#include "host/prtime.h"

namespace {

// Months and days of the year count from 0 and weekdays from Sunday as 0, so 29 February 2000 is
// month 1 and day 31 + 28 = 59.
TEST(RuntimeTime, ExplodeInUTCMatchesKnownDates) {
  struct Case {
    PRTime time;
    int year, month, mday, hour, min, sec, usec, wday, yday;
  } cases[] = {
      {0, 1970, 0, 1, 0, 0, 0, 0, 4, 0},
      {951782400LL * PR_USEC_PER_SEC, 2000, 1, 29, 0, 0, 0, 0, 2, 59},  // leap day
      {1798761599LL * PR_USEC_PER_SEC + 999999, 2026, 11, 31, 23, 59, 59, 999999, 4, 364},
      {-1, 1969, 11, 31, 23, 59, 59, 999999, 3, 364},  // just before the epoch
  };
  for (const auto& c : cases) {
    PRExplodedTime e;
    PR_ExplodeTime(c.time, PR_GMTParameters, &e);
    EXPECT_EQ(e.tm_year, c.year) << c.time;
    EXPECT_EQ(e.tm_month, c.month) << c.time;
    EXPECT_EQ(e.tm_mday, c.mday) << c.time;
    EXPECT_EQ(e.tm_hour, c.hour) << c.time;
    EXPECT_EQ(e.tm_min, c.min) << c.time;
    EXPECT_EQ(e.tm_sec, c.sec) << c.time;
    EXPECT_EQ(e.tm_usec, c.usec) << c.time;
    EXPECT_EQ(e.tm_wday, c.wday) << c.time;
    EXPECT_EQ(e.tm_yday, c.yday) << c.time;
    // Going back must restore the exact microsecond. For -1 that needs rounding down to second 59
    // with 999999 microseconds, not a negative remainder.
    EXPECT_EQ(PR_ImplodeTime(&e), c.time);
  }
}

TEST(RuntimeTime, LocalTimeAgreesWithTheCLibrary) {
  PRTime now = PR_Now();
  PRExplodedTime e;
  PR_ExplodeTime(now, PR_LocalTimeParameters, &e);
  time_t secs = static_cast<time_t>(now / PR_USEC_PER_SEC);
  struct tm local;
  ASSERT_TRUE(localtime_r(&secs, &local));
  EXPECT_EQ(e.tm_year, local.tm_year + 1900);
  EXPECT_EQ(e.tm_month, local.tm_mon);
  EXPECT_EQ(e.tm_mday, local.tm_mday);
  EXPECT_EQ(e.tm_hour, local.tm_hour);
  EXPECT_EQ(e.tm_min, local.tm_min);
  // tm_gmtoff already includes daylight saving, while the exploded time keeps the two offsets
  // apart, so only their sum compares.
  EXPECT_EQ(e.tm_params.tp_gmt_offset + e.tm_params.tp_dst_offset, local.tm_gmtoff);
  EXPECT_EQ(PR_ImplodeTime(&e), now);
}

TEST(RuntimeTime, NowFollowsTheSystemClock) {
  PRTime now = PR_Now();
  time_t t = std::time(nullptr);
  // Two seconds of slack cover the clock moving on between the two readings.
  EXPECT_LE(std::llabs(now / PR_USEC_PER_SEC - static_cast<long long>(t)), 2);
  EXPECT_EQ(PR_TicksPerSecond(), 1000000u);
}

TEST(RuntimeFormat, SnprintfTruncatesAndTerminates) {
  char buf[20];
  // The count leaves out the terminator: 8 + 1 + 10 = 19 characters just fit the 20 bytes.
  EXPECT_EQ(PR_snprintf(buf, sizeof buf, "%02d:%02d:%02d %02d/%02d/%04d", 9, 5, 7, 16, 12, 2026),
            19u);
  EXPECT_STREQ(buf, "09:05:07 16/12/2026");
  char small[6];
  // The result is the length stored, 5, where the C library's snprintf would report 8.
  EXPECT_EQ(PR_snprintf(small, sizeof small, "%s", "abcdefgh"), 5u);
  EXPECT_STREQ(small, "abcde");
  EXPECT_EQ(PR_snprintf(nullptr, 4, "x"), static_cast<PRUint32>(-1));
  EXPECT_EQ(PR_snprintf(small, 0, "x"), static_cast<PRUint32>(-1));
  char* s = PR_smprintf("%d-%s", 42, "x");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "42-x");
  PR_smprintf_free(s);
}

TEST(RuntimeAtomic, CountersAreExactUnderContention) {
  PRInt32 counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // Each pass adds 1 net, so 4 threads of 10000 passes must reach 40000; a lost update changes
      // the total.
      for (int i = 0; i < 10000; ++i) {
        PR_AtomicIncrement(&counter);
        PR_AtomicIncrement(&counter);
        PR_AtomicDecrement(&counter);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
  // Set returns the value it replaced, but add returns the new sum, 7 - 2 = 5.
  EXPECT_EQ(PR_AtomicSet(&counter, 7), 40000);
  EXPECT_EQ(PR_AtomicAdd(&counter, -2), 5);
}

TEST(RuntimeStrings, NullTolerantComparisonAndCopies) {
  EXPECT_EQ(PL_strcmp(nullptr, nullptr), 0);
  // Null sorts before even the empty string.
  EXPECT_LT(PL_strcmp(nullptr, ""), 0);
  EXPECT_GT(PL_strcmp("", nullptr), 0);
  EXPECT_LT(PL_strcmp("abc", "abd"), 0);
  EXPECT_EQ(PL_strcmp("same", "same"), 0);
  EXPECT_EQ(PL_strcasecmp("ABC", "abc"), 0);
  char* copy = PL_strdup("text");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "text");
  PL_strfree(copy);
  EXPECT_EQ(PL_strdup(nullptr), nullptr);
  PL_strfree(nullptr);
  EXPECT_EQ(LL_Zero(), 0);
}

TEST(RuntimeMemory, AllocatorAndEnvironment) {
  // A zero-size request still yields a pointer, so null can't be mistaken for an empty block.
  void* p = PR_Malloc(0);
  EXPECT_NE(p, nullptr);
  PR_Free(p);
  // The product overflows size_t and must be refused, not wrapped to a small block.
  EXPECT_EQ(PR_Calloc(SIZE_MAX, 16), nullptr);
  auto* z = static_cast<unsigned char*>(PR_Calloc(4, 4));
  ASSERT_NE(z, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(z[i], 0);
  PR_Free(z);
  setenv("VO_RUNTIME_TEST_VAR", "value", 1);
  EXPECT_STREQ(PR_GetEnv("VO_RUNTIME_TEST_VAR"), "value");
  unsetenv("VO_RUNTIME_TEST_VAR");
  EXPECT_EQ(PR_GetEnv("VO_RUNTIME_TEST_VAR"), nullptr);
  EXPECT_EQ(PR_GetEnv(nullptr), nullptr);
}

}  // namespace
