// Entries and output display with real bash on a real pseudo-terminal,
// through the ZureVizu into the terminal's own page.
#include <ctype.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/voDOMEvents.h"
#include "host/voIDOMEventTarget.h"
#include "sessionHarness.h"
#include "host/prmem.h"
#include "vornix/kexVornixUtils.h"

namespace {

using namespace vornixtest;

// Drives entries, output limits, hidden input, styles and the page's own scripts through a session
// and checks the document that results. A typical test starts the shell, types a command, runs the
// main loop until a condition on the document holds, and then finds the parts of entry n by ids
// such as prompt5 or output5. Output arrives while the main loop runs, so a check made straight
// after Type can still see the old document. Some tests hang a function on the terminal's
// afterRead to look at the document after every batch, and one swaps the shell for a stream that
// never runs dry. The library behind the terminal is initialised once, before the first test.
class VivarEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(vivar_init(0), 0); }
};
// Registered during static initialisation, before the tests are run. googletest takes ownership of
// the object, so nothing here deletes it; the variable just gives the call a place to stand.
const auto* const kVivarEnvironment = ::testing::AddGlobalTestEnvironment(new VivarEnvironment);

// The classes of the element children of a node, in order.
std::vector<std::string> ChildClasses(voIDOMNode* node) {
  std::vector<std::string> classes;
  for (auto& child : ElementChildren(node)) classes.push_back(AttributeOf(child.get(), "class"));
  return classes;
}

TEST_F(SessionTest, EachCommandGivesAnEntryWithPromptCommandAndOutput) {
  StartShell();
  // The start of the shell decides this number, so the checks below count from it rather than from
  // 1.
  PRInt32 first = EntryNumber();
  ASSERT_GE(first, 1);
  ASSERT_TRUE(RunCommand("echo one; echo two")) << Html();
  ASSERT_TRUE(RunCommand("echo three")) << Html();

  EXPECT_EQ(PromptOf(first), "$ ") << Html();
  EXPECT_EQ(CommandOf(first), "echo one; echo two") << Html();
  // Two lines may arrive in two reads and so in two blocks. OutputOf would then give "onetwo",
  // while this helper puts a newline between blocks.
  EXPECT_EQ(OutputLinesOf(first), "one\ntwo");
  EXPECT_EQ(CommandOf(first + 1), "echo three");
  EXPECT_EQ(OutputOf(first + 1), "three");

  // The structure the page's style sheet and scripts rely on.
  auto entry = ById(Id("entry", first));
  ASSERT_TRUE(entry);
  EXPECT_EQ(AttributeOf(entry.get(), "class"), "entry");
  EXPECT_EQ(ChildClasses(entry.get()), (std::vector<std::string>{"input", "output"}));
  auto prompt = ById(Id("prompt", first));
  EXPECT_EQ(AttributeOf(prompt.get(), "onclick"),
            "return HandleEvent(event, 'click','prompt','" + std::to_string(first) + "','');");
  EXPECT_EQ(AttributeOf(ById(Id("command", first)).get(), "onclick"),
            "return HandleEvent(event, 'click','command','" + std::to_string(first) + "','');")
      << "a finished command can be clicked";
  EXPECT_EQ(AttributeOf(ById(Id("command", Current())).get(), "onclick"), "")
      << "the line being edited has no handler yet";
  // Plain output is PRE blocks of class "stdout" (one, or one per read when
  // the lines arrive apart).
  auto blocks = ElementChildren(ById(Id("output", first)).get());
  ASSERT_FALSE(blocks.empty());
  for (auto& pre : blocks) {
    voString tag;
    VO_Query<voIDOMElement>(pre)->GetTagName(tag);
    EXPECT_EQ(tag, u"PRE");
    EXPECT_EQ(AttributeOf(pre.get(), "class"), "stdout");
  }

  // What is typed shows in the command span as it is edited.
  Type("echo partial");
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "echo partial"; })) << Html();
  Type("\x15");  // erase the line again
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()).empty(); })) << Html();
}

TEST_F(SessionTest, ErrorOutputIsStyledApart) {
  StartShell(VIVAR_OPT_STDERR);
  PRInt32 n = EntryNumber();
  // The shell prompts on the error stream: the pause lets the output go first.
  ASSERT_TRUE(RunCommand("echo out1; sleep 0.1; echo err1 >&2; sleep 0.1; echo out2; sleep 0.2"))
      << Html();
  auto output = ById(Id("output", n));
  // The error line has to split the output into three blocks in the order of writing. Without the
  // pauses in the command, the two streams could be read in another order.
  EXPECT_EQ(ChildClasses(output.get()), (std::vector<std::string>{"stdout", "stderr", "stdout"}))
      << Html();
  auto parts = ElementChildren(output.get());
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(TextOf(parts[1].get()), "err1");
}

TEST_F(SessionTest, ALongRunningCommandsLineGrowsInPlace) {
  StartShell();
  PRInt32 n = EntryNumber();
  Type("printf abc; sleep 0.4; printf def; sleep 0.4; echo ghi\n");
  // Each of the first two stages stands for about 0.4 seconds before the next piece is printed. A
  // stage that never shows by itself, because pieces came together, runs into the 10 second limit
  // of WaitFor.
  ASSERT_TRUE(WaitFor([&] { return OutputOf(n) == "abc"; })) << Html();
  ASSERT_TRUE(WaitFor([&] { return OutputOf(n) == "abcdef"; })) << Html();
  ASSERT_TRUE(WaitFor([&] { return EntryNumber() > n; })) << Html();
  EXPECT_EQ(OutputOf(n), "abcdefghi") << Html();
  EXPECT_EQ(ElementChildren(ById(Id("output", n)).get()).size(), 1u)
      << "one line, not one per piece: " << Html();
}

TEST_F(SessionTest, APasswordNeverReachesTheDocument) {
  StartShell();
  struct Case {
    const char* prompt;
  } cases[] = {{"Password: "}, {"[sudo] password for x: "}, {"Secret? "}};
  bool leaked = false;
  std::string leak;
  // Looking after every batch also catches a password that shows briefly and is erased again,
  // which a check at the end would miss. The page is copied at that moment for the failure
  // message.
  terminal_->afterRead = [&] {
    std::string html = Html();
    // The search leaves out the last character, so a password shown all but complete counts as a
    // leak too.
    if (html.find("hunter") != std::string::npos) {
      leaked = true;
      leak = html;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    PRInt32 n = EntryNumber();
    // The command prints the length of what it read, 7 for the word typed below. That shows the
    // program received the input without putting the input itself into the document.
    Type(std::string("read -s -p '") + c.prompt + "' pw; echo \"got ${#pw}\"\n");
    // A prompt that ends in one of the shell's prompt characters opens an
    // entry of its own; any other stays in the command's output.
    ASSERT_TRUE(WaitFor([&] {
      return OutputOf(n).find(c.prompt) != std::string::npos || PromptOf(Current()) == c.prompt;
    })) << Html();
    // The program turns the terminal's echo off after it shows its prompt;
    // what is typed before that is the program's to show.
    ASSERT_TRUE(WaitFor([&] {
      bool hidden = false;
      return VO_SUCCEEDED(terminal_->zureVizu->GetInputHidden(&hidden)) && hidden;
    }));
    // Typed key by key, as a user does.
    for (char k : std::string("hunter2")) Type(std::string(1, k));
    Type("\n");
    ASSERT_TRUE(WaitFor([&] {
      return TextOf(SessionNode().get()).find("got 7") != std::string::npos &&
             PromptOf(Current()) == "$ " && CommandOf(Current()).empty();
    })) << "the program got it: " << Html();
    EXPECT_FALSE(leaked) << leak;
  }
}

TEST_F(SessionTest, OutputIsShownAsTextNeverParsed) {
  StartShell();
  PRInt32 n = EntryNumber();
  // Holds tags, an attribute with quotes and an entity. Parsing would drop the tags and turn the
  // entity into a single character, so an exact match of the text rules out both. It has no single
  // quote, which would end the shell's quoting below.
  const char* line = "<script>alert(1)</script> &lt; <b onclick=\"x()\">bold</b>";
  // The line is an argument of printf and not its format, so printf copies it without interpreting
  // it.
  ASSERT_TRUE(RunCommand(std::string("printf '%s\\n' '") + line + "'")) << Html();
  EXPECT_EQ(OutputOf(n), line);
  for (const char* tag : {"script", "b"}) {
    voCOMPtr<voIDOMNodeList> found;
    voCOMPtr<voIDOMElement> output = VO_Query<voIDOMElement>(ById(Id("output", n)));
    output->GetElementsByTagName(U(tag), found.OutParam());
    // Starts at 1 so that a length call which leaves it alone fails the check instead of passing
    // it.
    uint32_t count = 1;
    found->GetLength(&count);
    EXPECT_EQ(count, 0u) << tag;
  }
}

TEST_F(SessionTest, TheHistoryLimitHolds) {
  StartShell();
  PRInt32 first = EntryNumber();
  ASSERT_EQ(session_->SetHistory(3), VO_OK);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(RunCommand("echo run" + std::to_string(i))) << Html();
  PRInt32 last = EntryNumber();
  // Six commands open six further entries, the last of them still empty and waiting for input.
  ASSERT_EQ(last, first + 6);
  std::vector<std::string> ids;
  for (auto& child : ElementChildren(SessionNode().get()))
    if (AttributeOf(child.get(), "class") == "entry") ids.push_back(AttributeOf(child.get(), "id"));
  std::vector<std::string> expected;
  // The limit counts finished entries, and the one being edited comes on top. With first at 1,
  // last is 7 and the entries 4 to 7 remain.
  for (int k = last - 3; k <= last; ++k) expected.push_back(Id("entry", k));
  EXPECT_EQ(ids, expected) << "the history plus the line being edited";
  EXPECT_EQ(OutputOf(last - 1), "run5");

  // Lowering the limit trims at once; the number never counts below 1.
  ASSERT_EQ(session_->SetHistory(0), VO_OK);
  PRInt32 history = 0;
  session_->GetHistory(&history);
  EXPECT_EQ(history, 1);
  EXPECT_FALSE(ById(Id("entry", last - 2)));
  EXPECT_TRUE(ById(Id("entry", last - 1)));
}

TEST_F(SessionTest, TheOutputLineLimitHolds) {
  StartShell();
  PRInt32 n = EntryNumber();
  ASSERT_TRUE(RunCommand("seq 1 1000")) << Html();
  auto output = ById(Id("output", n));
  auto parts = ElementChildren(output.get());
  ASSERT_FALSE(parts.empty());
  // The notice takes the place of the lines that were dropped and is the first child of the
  // output, so the loop below starts at index 1.
  EXPECT_EQ(TextOf(parts[0].get()), "Vornix: *WARNING* Command output truncated to 300 lines");
  std::string shown;
  // The kept lines may be spread over several blocks, depending on how the reads fell. Joining the
  // blocks with newlines gives the same text for any split.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (!shown.empty()) shown += "\n";
    shown += TextOf(parts[i].get());
  }
  std::string expected;
  // Of 1000 lines the last 300 remain, and 1000 - 300 + 1 makes 701 the first of them.
  for (int i = 701; i <= 1000; ++i) expected += (i > 701 ? "\n" : "") + std::to_string(i);
  EXPECT_EQ(shown, expected);
}

TEST_F(SessionTest, TheDocumentStaysSmallWhileAMillionLinesPassThrough) {
  StartShell();
  PRInt32 n = EntryNumber();
  // Counted once the shell is idle, so that the page's fixed parts do not weigh in the limit
  // below.
  long baseline = CountNodes(doc_.get());
  long most = 0;
  int samples = 0;
  // The peak matters here and not the final size: a document that grew to a million lines and was
  // trimmed at the end would pass a single count afterwards.
  terminal_->afterRead = [&] {
    long count = CountNodes(doc_.get());
    if (count > most) most = count;
    ++samples;
  };
  // The limit is four minutes instead of the usual ten seconds, as every batch also pays for a
  // walk over the whole document.
  ASSERT_TRUE(RunCommand("seq 1 1000000", 240000)) << "the output did not finish";
  terminal_->afterRead = nullptr;
  std::string output = OutputOf(n);
  // The tail is 8 characters long, a newline and seven digits. The newline shows that the number
  // stands on a line of its own.
  EXPECT_EQ(output.substr(output.size() - 8), "\n1000000");
  // With just a few samples the measured peak would say little about the time in between.
  EXPECT_GT(samples, 10);
  // 300 lines are at most 300 PRE blocks with a text node each, plus the
  // warning and the entries around them.
  EXPECT_LT(most - baseline, 700) << "nodes at most: " << most << ", at the start " << baseline;
  RecordProperty("most_nodes", std::to_string(most));
}

TEST_F(SessionTest, WhenTheShellEndsEverythingItWroteIsShownBeforeTheErrorLine) {
  StartShell();
  PRInt32 n = EntryNumber();
  // exec puts seq in the place of the shell, so the terminal's program ends as soon as the numbers
  // are out. The final output and the end of the stream thus come close together, which is the
  // case under test.
  Type("exec seq 1 5000\n");
  ASSERT_TRUE(WaitFor([&] {
    return TextOf(SessionNode().get()).find("session closed") != std::string::npos;
  })) << Html();
  std::string output = OutputOf(n);
  EXPECT_EQ(output.substr(output.size() - 5), "\n5000") << "the last lines are not lost";
  // The error line is a child of the session node itself and not of an entry, and it has to be the
  // last one.
  auto parts = ElementChildren(SessionNode().get());
  EXPECT_EQ(AttributeOf(parts.back().get(), "class"), "errmsg");
  EXPECT_EQ(TextOf(parts.back().get()), "Error in Vornix (code zureVizuReadAux); session closed.");
}

// A terminal whose program writes faster than anyone reads: every read
// has another line.
class EndlessTerminal final : public voSupportsImpl<EndlessTerminal, kexIZureVizuAux> {
 public:
  // Answers every call with one complete output line, the letter y, and never reports that the
  // input has run dry. A reader that goes on until nothing is left would not return.
  voresult ReadAux(PRInt32* ops, PRInt32* vals, PRInt32* row, PRInt32* col, PRUnichar** text,
                   PRUnichar** style) override {
    ++reads;
    *ops = VIVAR_OP_LINE | VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE;
    *vals = 0;
    *row = *col = -1;
    const std::u16string line = u"y";
    *text = static_cast<PRUnichar*>(PR_Malloc(2 * sizeof(PRUnichar)));
    (*text)[0] = line[0];
    (*text)[1] = 0;
    // The caller may pass null when it wants no styles. Otherwise the style string runs parallel
    // to the text, with one unit for its one letter and a closing zero.
    if (style) {
      *style = static_cast<PRUnichar*>(PR_Malloc(2 * sizeof(PRUnichar)));
      (*style)[0] = VIVAR_STYLE_STDOUT;
      (*style)[1] = 0;
    }
    return VO_OK;
  }
  voresult GetCursorColumn(PRInt32* c) override { *c = 0; return VO_OK; }
  voresult GetCursorRow(PRInt32* r) override { *r = -1; return VO_OK; }
  voresult GetInputHidden(bool* h) override { *h = false; return VO_OK; }
  voresult SetEchoFlag(bool) override { return VO_OK; }
  voresult ResizeAux(PRInt32, PRInt32) override { return VO_OK; }
  voresult CloseAux() override { return VO_OK; }
  // Not used by the session.
  voresult Open(const PRUnichar*, const PRUnichar*, const PRUnichar*, PRInt32, PRInt32,
                voIDOMDocument*) override { return VO_ERROR_FAILURE; }
  voresult Close(const PRUnichar*) override { return VO_ERROR_FAILURE; }
  voresult Write(const PRUnichar*, const PRUnichar*) override { return VO_ERROR_FAILURE; }
  voresult PasteAux(const voString&, bool*) override { return VO_ERROR_FAILURE; }
  voresult Read(PRInt32*, PRInt32*, PRInt32*, PRInt32*, const PRUnichar*, PRUnichar**) override {
    return VO_ERROR_FAILURE;
  }
  voresult OpenAux(const PRUnichar*, const PRUnichar*, const PRUnichar*, PRInt32, PRInt32, PRInt32,
                   PRInt32, PRInt32, PRInt32, voIDOMDocument*, voIObserver*, voString&) override {
    return VO_ERROR_FAILURE;
  }
  voresult SuspendAux(bool) override { return VO_ERROR_FAILURE; }
  voresult CloseAllAux() override { return VO_ERROR_FAILURE; }
  voresult GetCookie(voString&) override { return VO_ERROR_FAILURE; }
  voresult SetCursorRow(PRInt32) override { return VO_ERROR_FAILURE; }
  voresult SetCursorColumn(PRInt32) override { return VO_ERROR_FAILURE; }
  voresult GetEchoFlag(bool*) override { return VO_ERROR_FAILURE; }
  // Lets the test measure how many lines one ReadAll takes and whether reading goes on afterwards.
  long reads = 0;
};

TEST_F(SessionTest, AProgramThatNeverStopsWritingDoesNotHoldTheMainLoop) {
  auto endless = VO_MakeCounted<EndlessTerminal>();
  // Poll hands this member to ReadAll, so the later rounds from the main loop read the same
  // endless stream as the direct call below.
  terminal_->zureVizu = endless;
  bool processed = false;
  ASSERT_EQ(session_->ReadAll(endless.get(), &processed), VO_OK) << "ReadAll came back";
  EXPECT_TRUE(processed);
  long firstCall = endless->reads;
  // Returning after a line or two would also free the main loop, but would make large output slow;
  // a batch has to take more than 100 lines.
  EXPECT_GT(firstCall, 100);
  // The rest is read from the main loop, after whatever else waits there.
  int polls = terminal_->polls;
  bool timerRan = false;
  // A one-shot timer with no delay stands for other work in the main loop. It runs only if the
  // pending reads leave room for other sources.
  g_timeout_add(0, [](gpointer ran) { *static_cast<bool*>(ran) = true; return G_SOURCE_REMOVE; },
                &timerRan);
  // The test does not call Poll itself, so these rounds show that the session arranged for its own
  // continuation.
  ASSERT_TRUE(WaitFor([&] { return terminal_->polls >= polls + 3; }));
  EXPECT_TRUE(timerRan) << "other work got its turn";
  // The first call and three rounds make four batches. If each took 1000 lines, 4000 reads would
  // stand against the 3000 asked for, which leaves room for batches of uneven size.
  EXPECT_GT(endless->reads, 3 * firstCall);
  EXPECT_EQ(terminal_->lastResult, VO_OK);
  // Finalize ends the reading.
  session_->Finalize();
  int after = terminal_->polls;
  // The condition never holds, so this simply runs the main loop for 50 ms, in which a leftover
  // source would raise the count. TearDown finalizes the session once more, so Finalize has to
  // bear a second call.
  WaitFor([] { return false; }, 50);
  EXPECT_EQ(terminal_->polls, after);
  // TearDown closes whatever stream it still finds here, so the stand-alone one is taken out
  // first.
  terminal_->zureVizu = nullptr;
}

TEST_F(SessionTest, AFloodDoesNotKeepTheMainLoopBusy) {
  StartShell();
  PRInt32 n = EntryNumber();
  Type("yes\n");
  ASSERT_TRUE(WaitFor([&] { return OutputOf(n).size() > 500; })) << Html();
  // ReadAll comes back while the flood goes on, so the key below is handled.
  int polls = terminal_->polls;
  // At least four more batches have to end while yes is still writing. One return alone could also
  // come from a moment when nothing was waiting.
  ASSERT_TRUE(WaitFor([&] { return terminal_->polls > polls + 3; }));
  // This is the terminal's interrupt character, which ends yes and brings back the prompt. The
  // wait is longer than usual because output already written may have to be read first.
  Type("\x03");
  ASSERT_TRUE(WaitFor([&] { return EntryNumber() > n; }, 20000)) << "interrupt not handled";
  EXPECT_EQ(terminal_->lastResult, VO_OK);
}

}  // namespace

namespace {

using namespace vornixtest;

// Class names found in the subtree of `node`.
void CollectClasses(voIDOMNode* node, std::set<std::string>* classes) {
  // A class attribute may hold several names, which are split at white space. Names are added to
  // the caller's set, so calls at different moments build up one union.
  std::string value = AttributeOf(node, "class");
  std::istringstream words(value);
  for (std::string word; words >> word;) classes->insert(word);
  for (auto& child : ElementChildren(node)) CollectClasses(child.get(), classes);
}

// The class selectors of a style sheet.
std::set<std::string> StyledClasses(const std::string& css) {
  // A plain scan for dots and not a CSS parser. "PRE.stdout, .row" gives stdout and row, while
  // 0.5em gives nothing because a name has to begin with a letter. A file name such as wheel.gif
  // would add gif, which does no more than put an extra name in the set.
  std::set<std::string> classes;
  for (size_t at = css.find('.'); at != std::string::npos; at = css.find('.', at + 1)) {
    size_t end = at + 1;
    while (end < css.size() && (isalnum(static_cast<unsigned char>(css[end])) || css[end] == '-'))
      ++end;
    if (end > at + 1 && isalpha(static_cast<unsigned char>(css[at + 1])))
      classes.insert(css.substr(at + 1, end - at - 1));
  }
  return classes;
}

// A file that cannot be opened gives an empty string rather than an error, so callers notice it by
// the missing content.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SessionTest, TheStyleSheetStylesEveryClassTheSessionGives) {
  StartShell(VIVAR_OPT_STDERR);
  std::set<std::string> used;
  PRInt32 n = EntryNumber();
  // Long output on the error stream, which the shell prompts on as well.
  ASSERT_TRUE(RunCommand("echo out; sleep 0.1; seq 1 400 >&2")) << Html();
  // Output and error output on one line.
  ASSERT_TRUE(RunCommand("printf 'to '; sleep 0.1; printf 'err' >&2; sleep 0.1; echo ' out'; sleep 0.2"))
      << Html();
  ASSERT_GT(EntryNumber(), n + 1);
  // The grid with each attribute.
  Type("printf '\\033[?1049h\\033[1mB\\033[0m \\033[4mU\\033[0m \\033[5mK\\033[0m \\033[7mI\\033[0m';"
       " read x; printf '\\033[?1049l'\n");
  bool screen = false;
  ASSERT_TRUE(WaitFor([&] {
    session_->GetScreenMode(&screen);
    return screen && TextOf(ById("screen0").get()).find("B U K I") != std::string::npos;
  })) << Html();
  // Has to happen while the grid is up, since leaving screen mode takes its nodes out of the
  // document.
  CollectClasses(doc_.get(), &used);
  Type("\n");
  ASSERT_TRUE(WaitFor([&] { return session_->GetScreenMode(&screen) == VO_OK && !screen; }));
  // Ending the session by force adds the error line, whose class the second collection picks up.
  // It comes last because no command can run afterwards.
  session_->Abort(terminal_->zureVizu.get(), u"test");
  CollectClasses(doc_.get(), &used);

  // Guards the test itself: if the session made none of these, the loop at the end would have few
  // names to look up and would pass for no reason.
  for (const char* expected : {"preface", "entry", "input", "prompt", "noicons", "icons",
                               "command", "output", "stdout", "stderr", "mixed",
                               "warning", "screen", "row", "boldstyle", "errmsg"})
    EXPECT_EQ(used.count(expected), 1u) << expected << " was not made: " << Html();
  std::set<std::string> styled = StyledClasses(ReadFile(VORNIX_CONTENT_DIR "/vornix.css"));
  for (const std::string& name : used) EXPECT_EQ(styled.count(name), 1u) << name << " has no rule";
}

TEST_F(SessionTest, ThePageLoadsWithItsStyleSheetScriptsAndPackageFiles) {
  auto html = VO_Query<voIDOMHTMLDocument>(doc_);
  voString url;
  html->GetURL(url);
  EXPECT_EQ(url, u"chrome://vornix/content/vornix.html");
  // What the page refers to is part of the package.
  std::vector<std::string> referenced;
  for (const char* tag : {"link", "script"}) {
    voCOMPtr<voIDOMNodeList> list;
    doc_->GetElementsByTagName(U(tag), list.OutParam());
    uint32_t count = 0;
    list->GetLength(&count);
    EXPECT_EQ(count, 1u) << tag;
    for (uint32_t i = 0; i < count; ++i) {
      voCOMPtr<voIDOMNode> node;
      list->Item(i, node.OutParam());
      referenced.push_back(AttributeOf(node.get(), tag[0] == 'l' ? "href" : "src"));
    }
  }
  // The search by tag does not find these two, so they are listed by hand.
  referenced.push_back("chrome://vornix/content/wheel.gif");
  referenced.push_back("chrome://vornix/content/vrnxblank.html");
  const std::string prefix = "chrome://vornix/content/";
  for (const std::string& address : referenced) {
    // The rest of the loop cuts the prefix off and looks for the remainder in the content
    // directory, which makes sense only for addresses inside the package. The chrome address of
    // vornix.css thus becomes the file vornix.css there.
    ASSERT_EQ(address.compare(0, prefix.size(), prefix), 0) << address;
    std::string file = std::string(VORNIX_CONTENT_DIR) + "/" + address.substr(prefix.size());
    EXPECT_FALSE(ReadFile(file).empty()) << address;
  }
  // The image is a GIF of its own.
  EXPECT_EQ(ReadFile(VORNIX_CONTENT_DIR "/wheel.gif").substr(0, 6), "GIF89a");
}

}  // namespace

namespace {

using namespace vornixtest;

// Entry numbers depend on how the shell started; the file numbers the
// entries of the scripted session from 1.
std::string RenumberEntries(const std::string& html, int first) {
  // Copies the text and looks at whole runs of digits. With first at 4, the id "prompt5" becomes
  // "prompt2" and the handler argument '5' becomes '2', while a 42 in a command's output stays as
  // it is.
  std::string out;
  for (size_t at = 0; at < html.size();) {
    size_t digits = at;
    while (digits < html.size() && isdigit(static_cast<unsigned char>(html[digits]))) ++digits;
    if (digits == at) {
      out += html[at++];
      continue;
    }
    std::string number = html.substr(at, digits - at);
    // An id ends in a letter, the number and the closing double quote; the handler form below has
    // the number in single quotes followed by the next argument.
    bool inId = at > 0 && isalpha(static_cast<unsigned char>(html[at - 1])) && digits < html.size() &&
                html[digits] == '"';
    bool inHandler = at > 0 && html[at - 1] == '\'' && html.compare(digits, 3, "','") == 0;
    // The number is converted only in those two places, so a long run of digits in ordinary output
    // never reaches std::stoi, which throws when the value does not fit.
    out += (inId || inHandler) && std::stoi(number) >= first ? std::to_string(std::stoi(number) - first + 1)
                                                            : number;
    at = digits;
  }
  return out;
}

TEST_F(SessionTest, AShortSessionGivesTheReviewedDocument) {
  StartShell();
  PRInt32 first = EntryNumber();
  // The commands cover a single line, several lines, text that looks like markup, output without a
  // final newline and a result worked out by the shell.
  for (const char* command : {"echo hello", "printf 'two\\nlines\\n'", "echo '<b>not bold</b> &amp;'",
                              "printf 'no newline'", "echo $((6 * 7))"})
    ASSERT_TRUE(RunCommand(command)) << command << Html();
  // Leaves the last entry unfinished, so the stored document also shows a line that is being
  // edited.
  Type("echo still typing");
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "echo still typing"; })) << Html();

  std::string html;
  for (PRInt32 n = first; n <= EntryNumber(); ++n) {
    voString entry;
    ASSERT_EQ(VO_SerializeToHTML(ById(Id("entry", n)).get(), entry), VO_OK);
    html += entry.ToUTF8() + "\n";
  }
  html = RenumberEntries(html, first);
  const std::string golden = VORNIX_GOLDEN_DIR "/short-session.html";
  // The temporary stream is closed at the end of this statement, so the comparison below already
  // reads the new content.
  if (getenv("VORNIX_UPDATE_GOLDEN")) std::ofstream(golden) << html;
  EXPECT_EQ(html, ReadFile(golden)) << "set VORNIX_UPDATE_GOLDEN=1 to rewrite the file, then review it";
}

}  // namespace

namespace {

using namespace vornixtest;

// The page's own scripts, run by the host as the component runs them.
class PageScriptTest : public SessionTest {
 protected:
  std::string Run(const std::string& script) {
    voString result;
    // A failing script is reported with its text, but the test goes on with whatever result there
    // is.
    EXPECT_EQ(kexVornixUtils::ExecuteScript(doc_.get(), U(script.c_str()), result), VO_OK)
        << script;
    return result.ToUTF8();
  }
  void Click(voIDOMNode* node) {
    voDOMEventInit init;
    init.type = u"click";
    voCOMPtr<voIDOMEvent> event;
    ASSERT_EQ(VO_NewDOMEvent(voEventKind::Mouse, init, event.OutParam()), VO_OK);
    // The onclick attributes return what HandleEvent returns, and false from a handler cancels the
    // event. Starting at true means that a click nobody handled fails the check.
    bool notCanceled = true;
    ASSERT_EQ(VO_Query<voIDOMEventTarget>(node)->DispatchEvent(event.get(), &notCanceled), VO_OK);
    EXPECT_FALSE(notCanceled) << "the page handled the click";
  }
  bool HasClass(voIDOMNode* node, const std::string& name) {
    // Compares whole words, so a longer class name that merely contains the wanted one does not
    // count.
    std::istringstream words(AttributeOf(node, "class"));
    for (std::string word; words >> word;)
      if (word == name) return true;
    return false;
  }
};

TEST_F(PageScriptTest, EveryFunctionTheComponentCallsIsDefined) {
  std::vector<std::string> functions = {"HandleEvent",     "MetaDefault",     "ScrollHomeKey",
                                        "ScrollEndKey",    "ScrollPageUpKey", "ScrollPageDownKey"};
  for (int k = 1; k <= 9; ++k) functions.push_back("F" + std::to_string(k) + "Key");
  // typeof gives "undefined" for a missing name instead of raising an error, so each missing
  // function is reported by its own name.
  for (const std::string& name : functions) EXPECT_EQ(Run("typeof " + name), "function") << name;
  // As the key listener calls them.
  for (const char* call : {"ScrollHomeKey(0,0);", "ScrollEndKey(0,0);", "ScrollPageUpKey(0,0);",
                           "ScrollPageDownKey(1,0);"})
    Run(call);
}

TEST_F(PageScriptTest, ClicksFoldOutputAndMarkCommands) {
  StartShell();
  PRInt32 n = EntryNumber();
  ASSERT_TRUE(RunCommand("echo folded")) << Html();
  auto entry = ById(Id("entry", n));
  // The first click on the prompt folds the entry and the second unfolds it; the state lives in
  // the entry's class.
  Click(ById(Id("prompt", n)).get());
  EXPECT_TRUE(HasClass(entry.get(), "folded")) << Html();
  Click(ById(Id("prompt", n)).get());
  EXPECT_FALSE(HasClass(entry.get(), "folded"));
  Click(ById(Id("command", n)).get());
  EXPECT_TRUE(HasClass(entry.get(), "marked"));
  // The text is read from the document, which still holds it whatever the style sheet hides.
  EXPECT_EQ(OutputOf(n), "folded") << "folding hides, it does not remove";
}

TEST_F(PageScriptTest, FunctionKeysDoWhatTheHelpSays) {
  StartShell();
  PRInt32 n = EntryNumber();
  ASSERT_TRUE(RunCommand("echo one")) << Html();
  ASSERT_TRUE(RunCommand("echo two")) << Html();
  auto help = ById("help");
  ASSERT_TRUE(help);
  bool hidden = false;
  VO_Query<voIDOMElement>(help)->HasAttribute(u"hidden", &hidden);
  EXPECT_TRUE(hidden);
  Run("F1Key(0,0);");
  VO_Query<voIDOMElement>(help)->HasAttribute(u"hidden", &hidden);
  EXPECT_FALSE(hidden) << "F1 shows the help";
  Run("F1Key(0,0);");
  VO_Query<voIDOMElement>(help)->HasAttribute(u"hidden", &hidden);
  EXPECT_TRUE(hidden) << "and hides it again";

  // F2 folds, F4 hides every finished entry; the one being typed stays.
  Run("F2Key(0,0); F4Key(0,0);");
  for (PRInt32 k : {n, n + 1}) {
    EXPECT_TRUE(HasClass(ById(Id("entry", k)).get(), "folded")) << k;
    EXPECT_TRUE(HasClass(ById(Id("entry", k)).get(), "cleared")) << k;
  }
  EXPECT_FALSE(HasClass(ById(Id("entry", Current())).get(), "cleared"));
  // F3 and F5 take back what F2 and F4 did.
  Run("F3Key(0,0); F5Key(0,0);");
  EXPECT_FALSE(HasClass(ById(Id("entry", n)).get(), "folded"));
  EXPECT_FALSE(HasClass(ById(Id("entry", n)).get(), "cleared"));
  voCOMPtr<voIDOMElement> body;
  VO_Query<voIDOMHTMLDocument>(doc_)->GetBody(body.OutParam());
  // These switches act on the page as a whole, so their classes are looked for on the body and not
  // on entries.
  Run("F6Key(0,0); F7Key(0,0); F8Key(0,0); F9Key(0,0);");
  for (const char* name : {"showicons", "large", "wrap", "contrast"})
    EXPECT_TRUE(HasClass(body.get(), name)) << name;
  // Entries keep working after the page changed them.
  ASSERT_TRUE(RunCommand("echo three")) << Html();
  EXPECT_EQ(OutputOf(Current() - 1), "three");
}

TEST_F(PageScriptTest, MetaDefaultAnswersWithTextOnly) {
  // An empty command is answered with the help text and not with the message for an unknown one.
  EXPECT_NE(Run("MetaDefault(\"\")").find("Meta commands"), std::string::npos);
  // The answer is shown as text (it does not begin with "<"), so the
  // command comes back exactly as typed, never as markup.
  EXPECT_EQ(Run("MetaDefault(\"<img src=x onerror=alert(1)>\")"),
            "Vornix: unknown meta command <img src=x onerror=alert(1)>");
}

}  // namespace
