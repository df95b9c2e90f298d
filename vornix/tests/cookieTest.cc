#include <gtest/gtest.h>

#include "kexSessionCookie.h"
#include "vornixTest.h"

namespace {

using vornixtest::U;

TEST(SessionCookie, OnlyTheWholeCookieMatches) {
  const voString cookie = U("vornix=0123456789a");
  struct Case {
    const char16_t* given;
    bool matches;
  } cases[] = {
      {u"vornix=0123456789a", true},    // the cookie itself
      {u"vornix=0123456789", false},    // a prefix
      {u"vornix=0123456789ab", false},  // longer
      {u"vornix=0123456789A", false},   // case counts
      {u"vornix=1123456789a", false},   // first digit differs
      {u"", false},                     // empty
  };
  for (const Case& c : cases)
    EXPECT_EQ(kexSessionCookie::Matches(cookie, c.given), c.matches) << voString(c.given).ToUTF8();
  EXPECT_FALSE(kexSessionCookie::Matches(cookie, nullptr));
  // Before a session exists nothing is its cookie, not even the empty text.
  EXPECT_FALSE(kexSessionCookie::Matches(voString(), u""));
}

TEST(SessionCookie, ReusesOnlyAHexadecimalVornixValue) {
  struct Case {
    const char* documentCookies;
    const char* reused;  // null: a new cookie is needed
  } cases[] = {
      {"vornix=0123456789a", "vornix=0123456789a"},
      {"vornix=f", "vornix=f"},
      {"theme=dark; vornix=00ff; lang=en", "vornix=00ff"},
      {"vornix=", nullptr},
      {"vornix", nullptr},
      {"vornix=ABC", nullptr},
      {"vornix=12ab; x=1", "vornix=12ab"},
      {"vornix=12 ab", nullptr},
      {"vornix=12ab\"; rm -rf ~; \"", nullptr},
      {"vornix=zz", nullptr},
      {"vornixx=12", nullptr},
      {"xvornix=12", nullptr},
      {"other=vornix=12", nullptr},
      {"", nullptr},
      // 56 digits fit the terminal; 57 would reach the shell cut short.
      {"vornix=00000000000000000000000000000000000000000000000000000000",
       "vornix=00000000000000000000000000000000000000000000000000000000"},
      {"vornix=000000000000000000000000000000000000000000000000000000000", nullptr},
  };
  for (const Case& c : cases) {
    voString cookie = U("untouched");
    bool found = kexSessionCookie::FindReusable(U(c.documentCookies), cookie);
    EXPECT_EQ(found, c.reused != nullptr) << c.documentCookies;
    EXPECT_EQ(cookie, U(c.reused ? c.reused : "untouched")) << c.documentCookies;
  }
}

}  // namespace
