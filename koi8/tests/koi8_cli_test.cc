// fr-codeconv run as a user would run it against the built KOI8 module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// status is the exit code, or -1 if the command could not be started or did not end by a normal
// exit.
struct CliRun {
  int status;
  std::string output;  // standard output and standard error
};

CliRun run_cli(const std::string& arguments) {
  // The program path is quoted for the shell, but arguments is pasted in as it is, so callers
  // quote their own values and may use shell syntax such as $(printf ...).
  const std::string command = std::string("'") + FR_CODECONV + "' " + arguments + " 2>&1";
  CliRun result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  // The loop above has read to the end of the output first, so the child cannot be stuck on a full
  // pipe while pclose waits for it.
  const int wait_status = pclose(pipe);
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return result;
}

const std::string kModule = std::string("-m '") + KOI8_MODULE_FILE + "' ";

// The three bytes cover a code KOI8-U changes (a4), one that only KOI8-RU changes and that keeps
// its KOI8-R value here (ae), and a plain Cyrillic letter (c1). The bytes D1 94 are U+0454 in
// UTF-8.
TEST(Koi8CliTest, ShowsRowMapAndConversion) {
  CliRun r = run_cli(kModule + "koi8-u -x 'a4 ae c1'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_THAT(r.output,
              AllOf(HasSubstr("module:    KOI8 1.3.0"),
                    HasSubstr("charset:   koi8-u, map ID 1, codes 0x20-0xff, "
                              "default 0x20"),
                    HasSubstr("cmap:      platform 3 encoding 1 (Microsoft Unicode "
                              "BMP), map 2 of the font"),
                    HasSubstr("converter: cc_koi8_u_to_ucs2"), HasSubstr("0xa4 -> U+0454 \xd1\x94"),
                    HasSubstr("0xae -> U+255D"), HasSubstr("0xc1 -> U+0430")));
}

// The -- ends the options, since the font name itself starts with a dash. The shell's printf turns
// the octal \237\001 into the raw bytes 9f and 01. The ISO map is given last but wins, and the
// output counts maps from one, hence map 3.
TEST(Koi8CliTest, PrefersIsoMapAndTakesWholeFontNameAndRawText) {
  CliRun r = run_cli(kModule +
                     "-c 3,1 -c 0,3 -c 2,1 "
                     "-- -misc-fixed-medium-r-normal--13-120-75-75-c-70-koi8-ru "
                     "\"$(printf '\\237\\001')\"");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_THAT(r.output,
              AllOf(HasSubstr("registry \"koi8\", encoding \"ru\""),
                    HasSubstr("platform 2 encoding 1 (ISO 10646), map 3 of the font"),
                    HasSubstr("converter: cc_koi8_ru_to_ucs2"), HasSubstr("0x9f -> U+00A4"),
                    HasSubstr("0x01 -> U+0001  (outside the charset's codes)")));
}

TEST(Koi8CliTest, ReportsWhatIsNotFound) {
  CliRun r = run_cli(kModule + "koi8-e");
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.output, AllOf(HasSubstr("not found: no charset row"), Not(HasSubstr("charset:"))));

  // Here the charset is known and its row is printed, but neither map fits, so the run ends before
  // any byte is converted.
  r = run_cli(kModule + "-c 1,0 -c 3,0 koi8-r -x c1");
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.output,
              AllOf(HasSubstr("charset:   koi8-r, map ID 0"),
                    HasSubstr("not found: the font offers none"), Not(HasSubstr("0xc1"))));
}

// Mistakes in the command line and modules that cannot be loaded exit with 2, which keeps them
// apart from the 1 of a search that found nothing.
TEST(Koi8CliTest, UsageAndLoadErrors) {
  struct Case {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"", "usage: fr-codeconv"},
      {kModule + "koi8", "bad charset \"koi8\""},
      {kModule + "-x zz koi8-r", "bad hexadecimal bytes \"zz\""},
      {kModule + "-c 3 koi8-r", "bad character map \"3\""},
      {kModule + "-q 1 koi8-r", "unknown option -q"},
      {kModule + "-x", "option -x needs a value"},
      {"-m /nonexistent/KOI8.so koi8-r", "cannot load module file"},
      {kModule + "-n KOI9 koi8-r", "no module descriptor \"KOI9ModuleData\""},
  };
  for (const Case& c : cases) {
    CliRun r = run_cli(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_THAT(r.output, HasSubstr(c.message)) << c.arguments;
  }
}

}  // namespace
