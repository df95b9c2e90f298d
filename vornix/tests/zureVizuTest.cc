/*
 * Runs kexZureVizu terminals with real shell processes and checks what they deliver, refuse, log
 * and leave behind. A typical test opens a shell on the package page, gets the session cookie back
 * and presents it with each write. Output is announced to an observer by the main loop and then
 * fetched in chunks until one meets a condition. The shell's prompt is fixed to "$ ", which is how
 * the helpers recognise that a command has finished. Logging, preferences and environment
 * variables outlast a single object, so they are set or reset around each test.
 */
#include <errno.h>
#include <glib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "host/prmem.h"
#include "host/voDOMDocumentFactory.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocument.h"
#include "host/voIObserver.h"
#include "host/voIPref.h"
#include "host/voIPrincipal.h"
#include "kexZureVizu.h"
#include "tlog/tlog.h"
#include "vivar/vivar.h"
#include "vornixTest.h"

namespace {

using namespace vornixtest;

// The terminal library is set up once per process, as the module's entry
// point does.
class VivarEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(vivar_init(0), 0); }
};
// Registered during static initialization, because googletest wants environments added before the
// tests are run. It takes ownership of the object, so nothing here deletes it.
const auto* const kVivarEnvironment = ::testing::AddGlobalTestEnvironment(new VivarEnvironment);

// Counts how often the terminal says output is waiting.
class CountingObserver final : public voSupportsImpl<CountingObserver, voIObserver> {
 public:
  voresult Observe(voISupports* subject, const char* topic, const PRUnichar* data) override {
    ++count;
    lastSubject = subject;
    EXPECT_EQ(topic, nullptr);
    EXPECT_EQ(data, nullptr);
    return VO_OK;
  }
  int count = 0;
  // Held without a reference, so it does not keep the terminal alive. Compare it only while the
  // terminal still exists.
  voISupports* lastSubject = nullptr;
};

// What one ReadAux returned.
struct Chunk {
  PRInt32 ops = 0, vals = 0, row = 0, col = 0;
  std::u16string text;
  std::u16string style;
  // Each code unit outside ASCII becomes one '?', so the result is as long as `text` and positions
  // in both agree.
  std::string Ascii() const {
    std::string s;
    for (char16_t c : text) s += c < 0x80 ? static_cast<char>(c) : '?';
    return s;
  }
};

std::string Describe(const std::vector<Chunk>& chunks) {
  std::string s;
  for (const Chunk& c : chunks) s += "[" + std::to_string(c.ops) + "] " + c.Ascii() + "\n";
  return s;
}

// waitpid returns 0 while a child is still running and a process ID for one that has ended but was
// not collected. Only -1 with ECHILD means there are no children, so an uncollected child counts
// as left behind too.
bool NoChildren() {
  int status;
  return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// The pointer belongs to `s`. With a temporary, as in P(U(command)), it is good only until the end
// of the full expression, which covers the call it is passed to.
const PRUnichar* P(const voString& s) {
  return s.get();
}

// Gives each test a page with a trusted document, the two preferences that opening demands, an
// observer and an unopened terminal. The helpers work on zv_ and observer_, so a test that wants
// them to drive another terminal has to put it into zv_.
class ZureVizuTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // These must stand before a shell is started. The prompt helpers look for exactly this PS1,
    // and ENV could name a start-up file that changes it.
    setenv("SHELL", "/bin/sh", 1);
    setenv("PS1", "$ ", 1);
    unsetenv("ENV");
    WritePackageFile("vornix.html", "<html><body><div id=\"session\"></div></body></html>");
    prefs_ = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
    ASSERT_TRUE(prefs_);
    ASSERT_EQ(prefs_->SetBoolPref("security.checkscriptedaccess", true), VO_OK);
    ASSERT_EQ(prefs_->SetCharPref("security.policy.default.htmldocument.cookie", "sameOrigin"),
              VO_OK);
    docShell_ = LoadPackagePage("vornix.html");
    docShell_->GetDocument(doc_.OutParam());
    ASSERT_TRUE(doc_);
    observer_ = VO_MakeCounted<CountingObserver>();
    ASSERT_EQ(VO_NewZureVizuAux(zv_.OutParam()), VO_OK);
  }
  void TearDown() override {
    // Logging and the trace level are process-wide, so a test that raised them must not affect the
    // next one.
    kexZureVizu::mLoggingEnabled = false;
    tlog_set_level(2, 0, "");
    // Releasing the terminal comes first, since the child check below expects its shell to be
    // gone. The remaining references must go before the base tear-down counts live objects.
    zv_ = nullptr;
    observer_ = nullptr;
    doc_ = nullptr;
    docShell_ = nullptr;
    prefs_ = nullptr;
    EXPECT_TRUE(NoChildren()) << "a child process was left behind";
    HostFixture::TearDown();
  }

  // The cast holds because zv_ is created as a kexZureVizu. Tests need the class itself for the
  // terminal index that appears in messages.
  kexZureVizu* Impl() { return static_cast<kexZureVizu*>(zv_.get()); }

  // The size can be chosen so that a test can also provoke a failing open, by asking for 0 rows.
  voresult OpenShell(voString& cookie, int rows = 24, int cols = 80) {
    return zv_->OpenAux(nullptr, nullptr, nullptr, 0, -1, rows, cols, 0, 0, doc_.get(),
                        observer_.get(), cookie);
  }

  // Runs the main loop until `done` holds or `limitMs` pass.
  static bool Pump(const std::function<bool()>& done, int limitMs = 5000) {
    auto start = std::chrono::steady_clock::now();
    // The condition is tested before the clock, so one that already holds succeeds without running
    // the loop at all.
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs))
        return false;
      // The iteration does not block, otherwise a silent terminal would keep the time limit from
      // being noticed. The short sleep applies only when there was nothing to dispatch.
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return true;
  }

  // Reads everything that is ready now.
  std::vector<Chunk> Drain(voresult* failure = nullptr) {
    std::vector<Chunk> chunks;
    for (;;) {
      Chunk c;
      PRUnichar* text = nullptr;
      PRUnichar* style = nullptr;
      voresult rv = zv_->ReadAux(&c.ops, &c.vals, &c.row, &c.col, &text, &style);
      // A failure ends the reading but keeps the chunks read before it. The status reaches only
      // callers that passed `failure`.
      if (VO_FAILED(rv)) {
        if (failure) *failure = rv;
        return chunks;
      }
      // Zero opcodes with a successful status is the sign that nothing is waiting, and then no
      // buffers may be handed out.
      if (c.ops == 0) {
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(style, nullptr);
        return chunks;
      }
      // The buffers belong to the caller and are freed below, so their text is copied into the
      // chunk first.
      c.text = text;
      c.style = style;
      PR_Free(text);
      PR_Free(style);
      chunks.push_back(c);
    }
  }

  // Waits for the observer to be told, then reads, until a chunk satisfies
  // `done` (every chunk read is returned).
  std::vector<Chunk> ReadUntil(const std::function<bool(const Chunk&)>& done, int limitMs = 5000) {
    std::vector<Chunk> all;
    bool found = false;
    auto start = std::chrono::steady_clock::now();
    while (!found &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
      // Only notifications from here on count. Waiting in slices of 200 ms lets the loop look at
      // its own limit in between, which it therefore exceeds by little.
      int told = observer_->count;
      if (!Pump([&] { return observer_->count > told; }, 200)) continue;
      // The rest of a batch is kept even after the match, so the matching chunk need not be the
      // last one.
      for (const Chunk& c : Drain()) {
        all.push_back(c);
        if (done(c)) found = true;
      }
    }
    // On a timeout this returns what was read so far, so a caller that depends on the match has to
    // look for it in the result.
    return all;
  }

  // A prompt with nothing typed after it: the shell waits.
  static bool IdlePrompt(const Chunk& c) {
    // "$ " and "$ $ " count as idle, while "$ ls" does not, as its end is typed text. The size
    // test keeps the subtraction from wrapping around on a shorter text.
    std::string a = c.Ascii();
    return (c.ops & VIVAR_OP_PROMPT) && !(c.ops & VIVAR_OP_NEWLINE) && a.size() >= 2 &&
           a.compare(a.size() - 2, 2, "$ ") == 0;
  }
  static std::function<bool(const Chunk&)> OutputLine(const std::string& text) {
    // The text is captured by value because the returned function outlives the argument.
    return [text](const Chunk& c) { return (c.ops & VIVAR_OP_OUTPUT) && c.Ascii() == text; };
  }

  // Opens the shell and waits for its prompt; the first write turns input
  // echo on. (The cookie is in the shell's environment: nothing is typed.)
  void ReadyShell(voString& cookie) {
    ASSERT_EQ(OpenShell(cookie), VO_OK);
    ASSERT_FALSE(ReadUntil(IdlePrompt).empty()) << "no prompt";
    ASSERT_EQ(zv_->Write(u"", P(cookie)), VO_OK);
  }
  // Types a command and reads until the shell is idle again.
  std::vector<Chunk> Run(const voString& cookie, const char* command) {
    // The status is checked here, so callers only have to look at the chunks that came back.
    EXPECT_EQ(zv_->Write(P(U(command)), P(cookie)), VO_OK) << command;
    return ReadUntil(IdlePrompt);
  }
  voString DocumentCookies(voIDOMDocument* doc) {
    voString cookies;
    // Only an HTML document carries cookies. Any other kind fails the expectation and yields an
    // empty string.
    auto html = VO_Query<voIDOMHTMLDocument>(doc);
    EXPECT_TRUE(html);
    if (html) {
      EXPECT_EQ(html->GetCookie(cookies), VO_OK);
    }
    return cookies;
  }

  voCOMPtr<voIPref> prefs_;
  voCOMPtr<voIDocShell> docShell_;
  voCOMPtr<voIDOMDocument> doc_;
  voCOMPtr<CountingObserver> observer_;
  voCOMPtr<kexIZureVizuAux> zv_;
};

// Describes newly made cookies: "vornix=" and eleven digits. A valid cookie that was reused from
// the document may be shorter and would not fit.
bool IsSessionCookie(const voString& cookie) {
  return HasShape(cookie.ToUTF8(), "vornix=HHHHHHHHHHH");
}

// Wants the whole line to be equal. The returned pointer leads into `chunks`, so it is good only
// while that vector lives unchanged.
const Chunk* FindLine(const std::vector<Chunk>& chunks, const std::string& line) {
  for (const Chunk& c : chunks)
    if ((c.ops & VIVAR_OP_OUTPUT) && c.Ascii() == line) return &c;
  return nullptr;
}

bool HasLine(const std::vector<Chunk>& chunks, const std::string& line) {
  return FindLine(chunks, line) != nullptr;
}

// A line's text after the prompts that a shell given commands ahead prints
// in front of it.
std::string WithoutPrompts(const Chunk& c) {
  // For example "$ $ 4094" becomes "4094". On a text shorter than two characters the comparison
  // fails and the loop ends.
  std::string a = c.Ascii();
  while (a.compare(0, 2, "$ ") == 0) a.erase(0, 2);
  return a;
}

// An output line that ends with `tail` (a shell given commands ahead may
// print its prompts on the same line as the output).
bool HasLineEnding(const std::vector<Chunk>& chunks, const std::string& tail) {
  for (const Chunk& c : chunks) {
    std::string a = c.Ascii();
    // The size is checked first, as the start position would otherwise wrap around. "$ 24 80"
    // matches the tail "24 80".
    if ((c.ops & VIVAR_OP_OUTPUT) && a.size() >= tail.size() &&
        a.compare(a.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  }
  return false;
}

TEST_F(ZureVizuTest, OpensForATrustedDocumentAndReportsOutputThroughTheObserver) {
  voString cookie;
  ASSERT_EQ(OpenShell(cookie), VO_OK);
  EXPECT_TRUE(IsSessionCookie(cookie)) << cookie.ToUTF8();
  voString stored;
  ASSERT_EQ(zv_->GetCookie(stored), VO_OK);
  EXPECT_EQ(stored, cookie);
  EXPECT_EQ(DocumentCookies(doc_.get()), cookie) << "the document's scripts can present it";

  auto chunks = ReadUntil(IdlePrompt);
  ASSERT_FALSE(chunks.empty()) << "the observer was told about the first prompt";
  EXPECT_TRUE(VO_SameObject(observer_->lastSubject, zv_.get()));
  PRInt32 row = 0, column = 0;
  zv_->GetCursorRow(&row);
  zv_->GetCursorColumn(&column);
  EXPECT_EQ(row, -1) << "line mode reports no row";
  EXPECT_EQ(column, 2) << "the cursor stands after the prompt \"$ \"";
  ASSERT_EQ(zv_->Write(u"", P(cookie)), VO_OK);
  // Takes away whatever the shell prints after the first write. The limit is short and the result
  // unchecked, because no new prompt has to come.
  ReadUntil(IdlePrompt, 1000);

  // The command's output comes back only after the observer has been told.
  int told = observer_->count;
  // The shell replaces the variable by the cookie and computes 42, so the echo of the typed line
  // cannot pass for the expected output. It also shows that the shell got the cookie in its
  // environment.
  ASSERT_EQ(zv_->Write(u"echo \"$VIVAR_COOKIE\" ab$((6*7))\n", P(cookie)), VO_OK);
  ASSERT_TRUE(Pump([&] { return observer_->count > told; }));
  std::string expected = cookie.ToUTF8() + " ab42";
  chunks = ReadUntil(OutputLine(expected));
  const Chunk* line = FindLine(chunks, expected);
  ASSERT_NE(line, nullptr) << Describe(chunks);
  // The style string runs parallel to the text, with one entry for each code unit.
  ASSERT_EQ(line->style.size(), line->text.size());
  for (char16_t s : line->style) EXPECT_EQ(s, VIVAR_STYLE_STDOUT);

  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
  // Checked directly after Close, so the shell must have been ended and collected by the time that
  // call returns.
  EXPECT_TRUE(NoChildren());
  // Takes up the message of the refused write, which would otherwise appear in the test run's own
  // output.
  StderrCapture capture;
  EXPECT_EQ(zv_->Write(u"echo late\n", P(cookie)), VO_ERROR_FAILURE) << "the terminal is closed";
}

TEST_F(ZureVizuTest, OpenStartsA24By80TerminalThatIsPolled) {
  ASSERT_EQ(zv_->Open(nullptr, nullptr, nullptr, 0, -1, doc_.get()), VO_OK);
  voString cookie;
  zv_->GetCookie(cookie);
  ASSERT_TRUE(IsSessionCookie(cookie)) << cookie.ToUTF8();

  // No observer: output is found by polling Read.
  auto poll = [&](const std::function<bool(const Chunk&)>& done, int limitMs = 5000) {
    std::vector<Chunk> chunks;
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(limitMs)) {
      Chunk c;
      PRUnichar* text = nullptr;
      // Having nothing to deliver is no error for Read: the status stays VO_OK and only the zero
      // opcodes tell.
      EXPECT_EQ(zv_->Read(&c.ops, &c.vals, &c.row, &c.col, P(cookie), &text), VO_OK);
      if (c.ops == 0) {
        EXPECT_EQ(text, nullptr);
        g_usleep(2000);
        continue;
      }
      c.text = text;
      PR_Free(text);
      chunks.push_back(c);
      if (done(c)) break;
    }
    return chunks;
  };
  auto promptIn = [](const Chunk& c) { return (c.ops & VIVAR_OP_PROMPT) && c.Ascii() == "$ "; };
  ASSERT_FALSE(poll(promptIn).empty());
  ASSERT_EQ(zv_->Write(u"stty size\n", P(cookie)), VO_OK);
  auto chunks = poll([](const Chunk& c) { return c.Ascii().find("24 80") != std::string::npos; });
  // The command may be typed ahead of a prompt, so only the end of the line is compared.
  EXPECT_TRUE(HasLineEnding(chunks, "24 80")) << Describe(chunks);
  // The fixture's observer was not handed to Open, so it must not have heard of this terminal.
  EXPECT_EQ(observer_->count, 0);

  // Once everything is read, Read has nothing: no opcodes, no text.
  poll([](const Chunk&) { return false; }, 500);
  Chunk idle;
  // Starts as a non-null pointer that is not dereferenced, so a null afterwards proves that Read
  // wrote to it.
  PRUnichar* text = reinterpret_cast<PRUnichar*>(&idle);
  ASSERT_EQ(zv_->Read(&idle.ops, &idle.vals, &idle.row, &idle.col, P(cookie), &text), VO_OK);
  EXPECT_EQ(idle.ops, 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
}

// The expected text is spelled out in full because the test compares the whole captured output,
// including the order of the two pieces of advice when both settings are wrong.
const char kScriptedAccessAdvice[] =
    "kexZureVizu::ArePrefsSecure: Error - Please add the line\n"
    "  pref(\"security.checkscriptedaccess\",true);\n"
    "to your preferences file (.ferrata/prefs.js)\n";
const char kCookiePolicyAdvice[] =
    "kexZureVizu::ArePrefsSecure: Error - Please add the line\n"
    "  pref(\"security.policy.default.htmldocument.cookie\",\"sameOrigin\");\n"
    "to your preferences file (.ferrata/prefs.js)\n";

TEST_F(ZureVizuTest, InsecurePreferencesRefuseToStartAShellAndSayWhatToAdd) {
  // Each row describes the complete state of the four preferences together with the exact output
  // expected. In the rows with the "strict" policy the default key is correct, so the refusal can
  // come only from the policy's own key.
  struct Case {
    const char* name;
    int checkScriptedAccess;  // 1 true, 0 false, -1 unset
    const char* policy;       // javascript.security_policy, or null
    const char* defaultCookiePolicy;
    const char* strictCookiePolicy;
    std::string messages;
  } cases[] = {
      {"access checks off", 0, nullptr, "sameOrigin", nullptr, kScriptedAccessAdvice},
      {"access checks unset", -1, nullptr, "sameOrigin", nullptr, kScriptedAccessAdvice},
      {"cookie open to all", 1, nullptr, "allAccess", nullptr, kCookiePolicyAdvice},
      {"cookie policy unset", 1, nullptr, nullptr, nullptr, kCookiePolicyAdvice},
      {"both wrong", 0, nullptr, "noAccess", nullptr,
       std::string(kScriptedAccessAdvice) + kCookiePolicyAdvice},
      {"policy without its key", 1, "strict", "sameOrigin", nullptr,
       "kexZureVizu::ArePrefsSecure: Error - Please add the line\n"
       "  pref(\"security.policy.strict.htmldocument.cookie\",\"sameOrigin\");\n"
       "to your preferences file (.ferrata/prefs.js)\n"},
      {"policy key case matters", 1, "strict", "sameOrigin", "sameorigin",
       "kexZureVizu::ArePrefsSecure: Error - Please add the line\n"
       "  pref(\"security.policy.strict.htmldocument.cookie\",\"sameOrigin\");\n"
       "to your preferences file (.ferrata/prefs.js)\n"},
  };
  // A null value clears the preference, so that nothing set by the previous row carries over.
  auto setChar = [&](const char* name, const char* value) {
    if (value)
      prefs_->SetCharPref(name, value);
    else
      prefs_->ClearPref(name);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.checkScriptedAccess < 0)
      prefs_->ClearPref("security.checkscriptedaccess");
    else
      prefs_->SetBoolPref("security.checkscriptedaccess", c.checkScriptedAccess == 1);
    setChar("javascript.security_policy", c.policy);
    setChar("security.policy.default.htmldocument.cookie", c.defaultCookiePolicy);
    setChar("security.policy.strict.htmldocument.cookie", c.strictCookiePolicy);
    StderrCapture capture;
    voString cookie;
    EXPECT_EQ(OpenShell(cookie), VO_ERROR_FAILURE);
    // Being an exact comparison, this also catches advice about a setting that was already right.
    EXPECT_EQ(capture.text(), c.messages);
    EXPECT_EQ(cookie, u"");
    EXPECT_EQ(DocumentCookies(doc_.get()), u"") << "no cookie before the checks pass";
    EXPECT_TRUE(NoChildren());
  }

  // The policy's own key is the one consulted.
  prefs_->SetBoolPref("security.checkscriptedaccess", true);
  setChar("javascript.security_policy", "strict");
  // The default key is missing here while the strict one is right, so success shows that the
  // default is not consulted once a policy is named.
  setChar("security.policy.default.htmldocument.cookie", nullptr);
  setChar("security.policy.strict.htmldocument.cookie", "sameOrigin");
  StderrCapture capture;
  voString cookie;
  EXPECT_EQ(OpenShell(cookie), VO_OK);
  EXPECT_EQ(zv_->CloseAux(), VO_OK);
  EXPECT_EQ(capture.text(), "");
}

// Covers a document from the web, the package page with a foreign principal, a trusted document
// that is not HTML, and no document at all. None of them may lead to a cookie or a child process.
TEST_F(ZureVizuTest, OnlyTheTrustedPrincipalGetsATerminal) {
  auto security = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
  ASSERT_TRUE(security);

  // Web content.
  voCOMPtr<voIDOMHTMLDocument> web;
  ASSERT_EQ(VO_NewHTMLDocument("http://example.org/page.html", web.OutParam()), VO_OK);
  // The terminal's own page after its principal was swapped for a web one.
  voCOMPtr<voIPrincipal> codebase;
  ASSERT_EQ(security->GetCodebasePrincipal("https://attacker.test:8443/x", codebase.OutParam()),
            VO_OK);
  auto page = VO_Query<voIDocument>(doc_);
  // Only the principal changes, the page is still the one loaded from the package. A decision
  // based on where the page came from would let it through.
  ASSERT_EQ(page->SetPrincipal(codebase.get()), VO_OK);

  // The message names the origin and not the full address: the path is dropped, and a port such as
  // 8443 stays.
  struct Case {
    voIDOMDocument* doc;
    const char* message;
  } cases[] = {
      {web.get(),
       "kexZureVizu::GetSecurePrincipal: Error - Insecure document principal "
       "http://example.org\n"},
      {doc_.get(),
       "kexZureVizu::GetSecurePrincipal: Error - Insecure document principal "
       "https://attacker.test:8443\n"},
  };
  for (const Case& c : cases) {
    StderrCapture capture;
    voString cookie;
    // This opens the fixture's document in both rounds, which is refused because of the principal
    // set above. The row's own document is tried in the call after it.
    EXPECT_EQ(OpenShell(cookie), VO_ERROR_FAILURE);
    voString ignored;
    EXPECT_EQ(zv_->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0, c.doc, nullptr, ignored),
              VO_ERROR_FAILURE);
    std::string text = capture.text();
    // Two opens have written into this capture, so the row's message is searched for and not
    // compared with the whole text.
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_EQ(DocumentCookies(c.doc), u"");
  }

  // A trusted document that is not an HTML one has no cookie to carry.
  voCOMPtr<voIDOMDocument> xml;
  ASSERT_EQ(VO_NewXMLDocument("chrome://vornix/content/x.xml", xml.OutParam()), VO_OK);
  voCOMPtr<voIPrincipal> system;
  security->GetSystemPrincipal(system.OutParam());
  // With the system principal the document is trusted, which leaves its not being HTML as the
  // reason for the failure.
  VO_Query<voIDocument>(xml)->SetPrincipal(system.get());
  voString cookie;
  EXPECT_EQ(
      zv_->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0, xml.get(), nullptr, cookie),
      VO_ERROR_FAILURE);
  EXPECT_TRUE(VO_FAILED(
      zv_->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0, nullptr, nullptr, cookie)));
  EXPECT_EQ(cookie, u"");
  EXPECT_TRUE(NoChildren());
}

TEST_F(ZureVizuTest, ReusesTheDocumentsCookieOnlyWhenItIsAValidSessionCookie) {
  // Lower-case hex digits after the name are reused even when there are fewer than eleven. An
  // empty value, upper-case letters or a stray quote lead to a new cookie, while other cookies
  // stay.
  struct Case {
    const char* before;  // set on a fresh page
    const char* reused;  // null: a new cookie replaces the pair
    const char* others;  // what must stay of the other cookies
  } cases[] = {
      {"vornix=0123abc", "vornix=0123abc", ""},
      {"vornix=00ff; theme=dark", "vornix=00ff", "theme=dark"},
      {"vornix=", nullptr, ""},
      {"vornix=ABC", nullptr, ""},
      {"vornix=12ab\"", nullptr, ""},
      {"theme=dark", nullptr, "theme=dark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    voCOMPtr<voIDocShell> shell = LoadPackagePage("vornix.html");
    voCOMPtr<voIDOMDocument> doc;
    shell->GetDocument(doc.OutParam());
    auto html = VO_Query<voIDOMHTMLDocument>(doc);
    // Set pair by pair, as scripts would.
    std::string before = c.before;
    // "vornix=00ff; theme=dark" gives the ranges 0 to 11 and 13 to 23. Then `start` is 25, past
    // the end, and the loop stops.
    for (size_t start = 0; start < before.size();) {
      size_t end = before.find("; ", start);
      if (end == std::string::npos) end = before.size();
      ASSERT_EQ(html->SetCookie(U(before.substr(start, end - start).c_str())), VO_OK);
      start = end + 2;
    }
    voString cookie;
    ASSERT_EQ(
        zv_->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0, doc.get(), nullptr, cookie),
        VO_OK);
    voString after = DocumentCookies(doc.get());
    if (c.reused) {
      EXPECT_EQ(cookie, U(c.reused));
      EXPECT_EQ(after.ToUTF8(), std::string(c.before)) << "the document keeps its cookie";
    } else {
      EXPECT_TRUE(IsSessionCookie(cookie)) << cookie.ToUTF8();
      std::string text = after.ToUTF8();
      EXPECT_NE(text.find(cookie.ToUTF8()), std::string::npos) << text;
      // Rows without other cookies pass here by themselves, since an empty string is found in any
      // text.
      EXPECT_NE(text.find(c.others), std::string::npos) << text;
    }
    // The terminal opened again in the same document keeps the cookie.
    EXPECT_EQ(zv_->CloseAux(), VO_OK);
    voString again;
    ASSERT_EQ(
        zv_->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0, doc.get(), nullptr, again),
        VO_OK);
    EXPECT_EQ(again, cookie);
    EXPECT_EQ(zv_->CloseAux(), VO_OK);
  }
}

TEST_F(ZureVizuTest, TheReusedCookieIsTheShells) {
  auto html = VO_Query<voIDOMHTMLDocument>(doc_);
  // Set before the shell is opened, because the document's cookie is looked at during the open.
  ASSERT_EQ(html->SetCookie(u"vornix=c0ffee"), VO_OK);
  voString cookie;
  ReadyShell(cookie);
  ASSERT_EQ(cookie, u"vornix=c0ffee");
  // The brackets would expose extra characters around the value. The echoed command shows the
  // variable's name and so differs from the expected line.
  auto chunks = Run(cookie, "echo \"[$VIVAR_COOKIE]\"\n");
  EXPECT_TRUE(HasLine(chunks, "[vornix=c0ffee]")) << Describe(chunks);
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
}

// In raw input mode the terminal library hands what is written straight to
// the program, so the program sees exactly what the component sent.
TEST_F(ZureVizuTest, PrivateUseE000IsSentAsNul) {
  voString cookie;
  // The raw option is needed for this check; the size, document and observer are those of an
  // ordinary open.
  ASSERT_EQ(zv_->OpenAux(nullptr, nullptr, nullptr, VIVAR_OPT_RAW, -1, 24, 80, 0, 0, doc_.get(),
                         observer_.get(), cookie),
            VO_OK);
  ReadUntil(IdlePrompt);
  // head stops after exactly four bytes, which lets od finish and print without an end of input.
  ASSERT_EQ(zv_->Write(u"head -c 4 | od -An -tx1\n", P(cookie)), VO_OK);
  // The escape takes exactly four hex digits, so the b after it is a character of its own. The
  // bytes are 61 for a, 00 for U+E000, 62 for b and 0a for the newline.
  ASSERT_EQ(zv_->Write(u"a\uE000b\n", P(cookie)), VO_OK);
  auto chunks = ReadUntil([](const Chunk& c) { return WithoutPrompts(c) == " 61 00 62 0a"; });
  EXPECT_TRUE(HasLineEnding(chunks, " 61 00 62 0a")) << Describe(chunks);
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
}

TEST_F(ZureVizuTest, WritesUpTo4094CharactersAndRefusesLongerOnesWhole) {
  voString cookie;
  ASSERT_EQ(zv_->OpenAux(nullptr, nullptr, nullptr, VIVAR_OPT_RAW, -1, 24, 80, 0, 0, doc_.get(),
                         observer_.get(), cookie),
            VO_OK);
  ReadUntil(IdlePrompt);
  // wc counts what reaches it until the end of input (^D).
  auto count = [&](const std::string& text, voresult expected) {
    // Starts a new wc for each text, so the counts do not add up.
    EXPECT_EQ(zv_->Write(u"wc -c\n", P(cookie)), VO_OK);
    voresult rv = zv_->Write(P(U(text.c_str())), P(cookie));
    EXPECT_EQ(rv, expected);
    // ^D ends the input only at the start of a line, which is why the texts end in a newline. When
    // the long text is refused, ^D comes first and wc reports 0.
    EXPECT_EQ(zv_->Write(u"\x04", P(cookie)), VO_OK);
    auto isCount = [](const Chunk& c) {
      std::string a = WithoutPrompts(c);
      // Accepts digits only, so the echoed command and the echoed text are not taken for the
      // count.
      return (c.ops & VIVAR_OP_OUTPUT) && !a.empty() &&
             a.find_first_not_of("0123456789") == std::string::npos;
    };
    auto chunks = ReadUntil(isCount);
    for (const Chunk& c : chunks)
      if (isCount(c)) return WithoutPrompts(c);
    return std::string("no count: ") + Describe(chunks);
  };
  // 4093 letters and the newline make exactly the 4094 characters that still fit. The longer text
  // below has just one more.
  std::string fits = std::string(4093, 'x') + "\n";
  ASSERT_EQ(fits.size(), 4094u);
  EXPECT_EQ(count(fits, VO_OK), "4094") << "the whole text reached the program";

  std::string tooLong = std::string(4094, 'y') + "\n";
  ASSERT_EQ(tooLong.size(), 4095u);
  StderrCapture capture;
  EXPECT_EQ(count(tooLong, VO_ERROR_FAILURE), "0") << "nothing of the longer text was sent";
  EXPECT_EQ(capture.text(), "kexZureVizu::Write: Error - Buffer overflow\n");
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
}

// Each method is tried with wrong cookies, first running and then suspended, and must give the
// same mismatch message in both states. Only the right cookie may learn of the suspension. The
// last part shows that the refused calls had no effect on the shell.
TEST_F(ZureVizuTest, CookieIsCheckedBeforeSuspensionWithTheirMessages) {
  voString cookie;
  ReadyShell(cookie);
  const int index = Impl()->TerminalIndex();
  // One character too few and one too many show that the comparison covers the whole length and
  // not just a common beginning.
  voString prefix = cookie.substr(0, cookie.size() - 1);
  voString longer = cookie + u"0";
  // The cookie with its hex letters in upper case; a cookie of digits only
  // has none, and then one digit is changed so the case stays a wrong one.
  voString upper = cookie;
  for (auto& c : upper)
    if (c >= u'a' && c <= u'f') c = c - u'a' + u'A';
  if (upper == cookie) upper.back() = upper.back() == u'0' ? u'1' : u'0';
  // Several entries point into the strings above, which therefore must not change while the array
  // is in use.
  const PRUnichar* wrongCookies[] = {nullptr,   u"",      P(prefix),
                                     P(longer), P(upper), u"vornix=00000000000"};

  using Call = std::function<voresult(const PRUnichar*)>;
  // Puts the calls that take a cookie behind one signature, so the same list of wrong cookies can
  // be run through each.
  struct Method {
    const char* name;
    Call call;
  } methods[] = {
      {"Close", [&](const PRUnichar* c) { return zv_->Close(c); }},
      {"Write", [&](const PRUnichar* c) { return zv_->Write(u"echo x\n", c); }},
      {"Read",
       [&](const PRUnichar* c) {
         PRInt32 ops, vals, row, col;
         PRUnichar* text = nullptr;
         voresult rv = zv_->Read(&ops, &vals, &row, &col, c, &text);
         PR_Free(text);
         return rv;
       }},
  };
  for (bool suspended : {false, true}) {
    ASSERT_EQ(zv_->SuspendAux(suspended), VO_OK);
    for (const Method& m : methods) {
      for (const PRUnichar* wrong : wrongCookies) {
        SCOPED_TRACE(std::string(m.name) + (suspended ? " suspended " : " ") +
                     voString::FromRaw(wrong).ToUTF8());
        StderrCapture capture;
        EXPECT_EQ(m.call(wrong), VO_ERROR_FAILURE);
        EXPECT_EQ(capture.text(),
                  "kexZureVizu::" + std::string(m.name) + ": Error - Cookie mismatch\n");
      }
    }
  }
  // The right cookie while suspended: the suspension is reported.
  char suspendedTail[64];
  // The index is part of the message, so the expected text is built from this terminal's own
  // number.
  snprintf(suspendedTail, sizeof suspendedTail, ": Error - ZureVizu %d is suspended\n", index);
  for (const Method& m : methods) {
    StderrCapture capture;
    EXPECT_EQ(m.call(P(cookie)), VO_ERROR_FAILURE);
    EXPECT_EQ(capture.text(), "kexZureVizu::" + std::string(m.name) + suspendedTail);
  }
  // These calls take no cookie, so for them the suspension is the first thing that can be
  // reported.
  struct Other {
    const char* name;
    std::function<voresult()> call;
  } others[] = {
      {"Open", [&] { return zv_->Open(nullptr, nullptr, nullptr, 0, -1, doc_.get()); }},
      {"SetCursorRow", [&] { return zv_->SetCursorRow(1); }},
      {"SetCursorColumn", [&] { return zv_->SetCursorColumn(1); }},
      {"SetEchoFlag", [&] { return zv_->SetEchoFlag(false); }},
  };
  for (const Other& o : others) {
    StderrCapture capture;
    EXPECT_EQ(o.call(), VO_ERROR_FAILURE);
    EXPECT_EQ(capture.text(), "kexZureVizu::" + std::string(o.name) + suspendedTail);
  }
  // The controller's own calls go on while suspended.
  {
    StderrCapture capture;
    voString stored;
    EXPECT_EQ(zv_->GetCookie(stored), VO_OK);
    EXPECT_EQ(stored, cookie);
    bool echo = false;
    EXPECT_EQ(zv_->GetEchoFlag(&echo), VO_OK);
    // Echo is on because ReadyShell's first write switched it on.
    EXPECT_TRUE(echo);
    // This size must really take effect although the terminal is suspended: the shell reports it
    // further down.
    EXPECT_EQ(zv_->ResizeAux(30, 90), VO_OK);
    // Reads whatever the shell printed in the meantime, which also shows that ReadAux is not
    // refused during a suspension.
    Drain();
    EXPECT_EQ(capture.text(), "");
  }
  // Nothing was closed or sent: after the suspension ends, the terminal works.
  ASSERT_EQ(zv_->SuspendAux(false), VO_OK);
  auto chunks = Run(cookie, "stty size\n");
  EXPECT_TRUE(HasLine(chunks, "30 90")) << Describe(chunks);
  // The refused writes carried "echo x", so a chunk reading just "x" would mean that one of them
  // got through.
  for (const Chunk& c : chunks) EXPECT_NE(c.Ascii(), "x") << "a refused write was sent";
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
}

TEST_F(ZureVizuTest, LogsWhatIsWrittenExceptInputTypedWithEchoOff) {
  // Both switches are set before the open, because the line about the opening is itself under
  // test.
  kexZureVizu::mLoggingEnabled = true;
  tlog_set_level(2, 99, "");
  voString cookie;
  std::string log;
  {
    StderrCapture capture;
    ASSERT_EQ(OpenShell(cookie), VO_OK);
    log = capture.text();
  }
  // Begins with the '>' that closes the time stamp, so the position found marks where the stamp
  // ends.
  char opened[64];
  snprintf(opened, sizeof opened, "> ZureVizu %d opened by principal unknown\n",
           Impl()->TerminalIndex());
  // "<TS hh:mm:ss dd/mm/yyyy> ZureVizu N opened by principal unknown"
  size_t at = log.find(opened);
  ASSERT_NE(at, std::string::npos) << log;
  // "<TS " has 4 characters and the stamp 19, together 23, which must fit in front of the '>'.
  ASSERT_GE(at, 23u) << log;
  EXPECT_EQ(log.substr(at - 23, 4), "<TS ") << log;
  EXPECT_TRUE(HasShape(log.substr(at - 19, 19), kStampShape)) << log;

  StderrCapture capture;
  ReadUntil(IdlePrompt);
  ASSERT_EQ(zv_->Write(u"", P(cookie)), VO_OK);
  ReadUntil(IdlePrompt, 1000);
  Run(cookie, "echo one\n");
  // The program reads a line without echo: what is typed stays out of the log.
  Run(cookie, "stty -echo\n");
  // Sent as an ordinary line to a shell whose terminal does not echo, in the way a password would
  // be typed.
  Run(cookie, "hunter2\n");
  Run(cookie, "stty echo\n");
  Run(cookie, "echo two\n");
  // The library's own echo off hides input too.
  ASSERT_EQ(zv_->SetEchoFlag(false), VO_OK);
  // No newline is sent, so the shell does not run this text, and the ^U below removes it from the
  // line.
  ASSERT_EQ(zv_->Write(u"quiet", P(cookie)), VO_OK);
  ASSERT_EQ(zv_->SetEchoFlag(true), VO_OK);
  ASSERT_EQ(zv_->Write(u"\x15", P(cookie)), VO_OK);  // clears the line
  ReadUntil(IdlePrompt, 1000);
  // Tracing is switched off before the log is taken, so the checks work on a finished text.
  tlog_set_level(2, 0, "");
  log = capture.text();
  EXPECT_NE(log.find("echo one^J\n"), std::string::npos) << log;
  // Echo was still on when this command was written, so the command that turns it off is itself
  // logged.
  EXPECT_NE(log.find("stty -echo^J\n"), std::string::npos) << log;
  EXPECT_NE(log.find("echo two^J\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
  EXPECT_EQ(log.find("quiet"), std::string::npos) << log;
  // The first seven characters are "vornix=", so this looks for the digits alone, whatever may
  // stand in front of them.
  EXPECT_EQ(log.find(voString(cookie.substr(7)).ToUTF8()), std::string::npos)
      << "the cookie was logged";
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
}

// A line editor (bash's) turns the terminal's echo off and echoes by itself,
// in non-canonical mode: what is typed at its prompt is still logged. A
// program reading a line without echo hides it.
TEST_F(ZureVizuTest, LogsWhatIsTypedAtALineEditorsPrompt) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash";
  const char* home = getenv("HOME");
  // Kept as a copy, since setenv may change the storage that getenv returned. `home` then only
  // says whether the variable was set.
  std::string savedHome = home ? home : "";
  // Overrides the fixture's choice for this test only, as SetUp assigns SHELL again each time.
  // HOME is not set there and is therefore restored at the end.
  setenv("SHELL", "/bin/bash", 1);
  setenv("HOME", packageDir_.c_str(), 1);  // none of the machine user's start-up files
  kexZureVizu::mLoggingEnabled = true;

  voString cookie;
  {
    StderrCapture quiet;
    ASSERT_EQ(OpenShell(cookie), VO_OK);
  }
  // Asks only for a prompt without a newline and not for "$ " at its end, which leaves room for
  // whatever prompt bash prints.
  ASSERT_FALSE(ReadUntil([](const Chunk& c) {
                 return (c.ops & VIVAR_OP_PROMPT) && !(c.ops & VIVAR_OP_NEWLINE);
               }).empty());
  // An output line that ends with `text` (prompts of commands typed ahead
  // may stand in front of it).
  auto outputEnding = [](const char* text) {
    // Captures the bare pointer, which is fine for the string literals passed here as they last
    // for the whole program.
    return [text](const Chunk& c) {
      std::string a = c.Ascii();
      size_t n = strlen(text);
      // Chunks flagged as input or containing "echo" are turned down, so a line that is being
      // typed or redrawn does not count as output.
      return (c.ops & VIVAR_OP_OUTPUT) && !(c.ops & VIVAR_OP_INPUT) && a.size() >= n &&
             a.compare(a.size() - n, n, text) == 0 && a.find("echo") == std::string::npos;
    };
  };
  StderrCapture capture;
  ASSERT_EQ(zv_->Write(u"", P(cookie)), VO_OK);
  // The shell joins o''ne to "one". What is typed thus never contains the word that is waited for,
  // and the log can be searched for the typed form.
  ASSERT_EQ(zv_->Write(u"echo o''ne\n", P(cookie)), VO_OK);
  EXPECT_FALSE(ReadUntil(outputEnding("one")).empty());
  // Runs as one line: echo goes off, "ready" appears, head takes one line of input, echo comes
  // back and "done" appears. The secret is typed only after "ready", when echo is known to be off.
  ASSERT_EQ(zv_->Write(u"stty -echo; echo re''ady; head -n1 >/dev/null; stty echo; echo do''ne\n",
                       P(cookie)),
            VO_OK);
  auto chunks = ReadUntil(outputEnding("ready"));
  ASSERT_TRUE(!chunks.empty() && outputEnding("ready")(chunks.back())) << Describe(chunks);
  ASSERT_EQ(zv_->Write(u"hunter2\n", P(cookie)), VO_OK);
  EXPECT_FALSE(ReadUntil(outputEnding("done")).empty());
  ASSERT_EQ(zv_->Write(u"echo t''wo\n", P(cookie)), VO_OK);
  EXPECT_FALSE(ReadUntil(outputEnding("two")).empty());
  // Taken only after "two" has appeared, when the last logged write is long past.
  std::string log = capture.text();
  EXPECT_NE(log.find("echo o''ne^J\n"), std::string::npos) << log;
  EXPECT_NE(log.find("echo t''wo^J\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
  EXPECT_EQ(zv_->Close(P(cookie)), VO_OK);
  if (home)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(ZureVizuTest, AFailedOpenNeverReachesAnotherObjectsTerminal) {
  kexZureVizu::mLoggingEnabled = true;
  {
    StderrCapture capture;
    voString cookie;
    // Zero rows make the open fail. Logging is on because the log call sits on the same path and
    // must not hide that result.
    EXPECT_EQ(OpenShell(cookie, 0, 80), VO_ERROR_FAILURE) << "with logging on, still a failure";
    std::string text = capture.text();
    EXPECT_NE(text.find("opened by principal unknown\n"), std::string::npos)
        << "the log line is written whatever the outcome: " << text;
  }
  // Another object may now get the slot the failed open gave up.
  voCOMPtr<kexIZureVizuAux> other;
  ASSERT_EQ(VO_NewZureVizuAux(other.OutParam()), VO_OK);
  // The second object is created while the first is still alive, and the two must not share an
  // index.
  EXPECT_NE(static_cast<kexZureVizu*>(other.get())->TerminalIndex(), Impl()->TerminalIndex());
  auto otherDocShell = LoadPackagePage("vornix.html");
  voCOMPtr<voIDOMDocument> otherDoc;
  otherDocShell->GetDocument(otherDoc.OutParam());
  voString otherCookie;
  {
    StderrCapture capture;
    // Uses the fixture's observer so that the waiting helpers will also notice this terminal's
    // output.
    ASSERT_EQ(other->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0, otherDoc.get(),
                             observer_.get(), otherCookie),
              VO_OK);
  }
  // Releasing the first object leaves the other's terminal running.
  zv_ = nullptr;
  // The helpers act on zv_, so the second terminal is moved there to be driven by them. Clearing
  // `other` leaves zv_ as the reference that TearDown releases.
  zv_ = other;
  other = nullptr;
  ASSERT_FALSE(ReadUntil(IdlePrompt).empty());
  kexZureVizu::mLoggingEnabled = false;
  ASSERT_EQ(zv_->Write(u"", P(otherCookie)), VO_OK);
  ReadUntil(IdlePrompt, 1000);
  // An answer from the shell is the proof that releasing the first object did not close this
  // terminal.
  auto chunks = Run(otherCookie, "echo alive\n");
  EXPECT_TRUE(HasLine(chunks, "alive")) << Describe(chunks);
  EXPECT_EQ(zv_->Close(P(otherCookie)), VO_OK);
}

TEST_F(ZureVizuTest, ResizeEchoAndCursorFollowTheTerminal) {
  voString cookie;
  ReadyShell(cookie);
  ASSERT_EQ(zv_->ResizeAux(30, 100), VO_OK);
  auto chunks = Run(cookie, "stty size\n");
  EXPECT_TRUE(HasLine(chunks, "30 100")) << Describe(chunks);
  {
    StderrCapture capture;
    // The refusal may print a message, so it is captured to keep the test's output quiet.
    EXPECT_EQ(zv_->ResizeAux(0, 80), VO_ERROR_FAILURE);
  }
  EXPECT_EQ(zv_->SetCursorRow(3), VO_OK);
  EXPECT_EQ(zv_->SetCursorColumn(4), VO_OK);
  PRInt32 column = -1;
  zv_->GetCursorColumn(&column);
  // The reported column follows the shell's output: the idle prompt "$ " still leaves it at 2, not
  // at the 4 just set.
  EXPECT_EQ(column, 2) << "setting the cursor does not change the reported one";

  ASSERT_EQ(zv_->SetEchoFlag(false), VO_OK);
  bool echo = true;
  zv_->GetEchoFlag(&echo);
  EXPECT_FALSE(echo);
  EXPECT_EQ(zv_->CloseAux(), VO_OK);
  // The library refuses on a closed terminal: the flag stays as it was.
  StderrCapture capture;
  // `echo` is read again after the refused call, so a flag changed before the library was asked
  // would show up here.
  EXPECT_EQ(zv_->SetEchoFlag(true), VO_ERROR_FAILURE);
  zv_->GetEchoFlag(&echo);
  EXPECT_FALSE(echo);
}

TEST_F(ZureVizuTest, AnswersItsOwnInterfacesOnly) {
  struct Case {
    voIID iid;
    voresult expected;
  } cases[] = {
      {voISupports::GetIID(), VO_OK},
      {kexIZureVizu::GetIID(), VO_OK},
      {kexIZureVizuAux::GetIID(), VO_OK},
      {voIObserver::GetIID(), VO_ERROR_NO_INTERFACE},
  };
  for (const Case& c : cases) {
    // Starts as a non-null dummy, so the check for an unknown interface proves that a failed query
    // writes null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(zv_->QueryInterface(c.iid, &out), c.expected) << c.iid.ToString();
    if (c.expected == VO_OK) {
      EXPECT_TRUE(VO_SameObject(static_cast<voISupports*>(out), zv_.get()));
      // The query added a reference to the one zv_ holds, and releasing it must bring the count
      // back to 1.
      EXPECT_EQ(static_cast<voISupports*>(out)->Release(), 1u);
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
  EXPECT_EQ(zv_->QueryInterface(kexIZureVizu::GetIID(), nullptr), VO_ERROR_NULL_POINTER);
  EXPECT_EQ(kexIZureVizu::GetIID().ToString(), "{0eb82b00-43a2-11d3-8e76-006008948af5}");
  EXPECT_EQ(kexIZureVizuAux::GetIID().ToString(), "{0eb82b10-43a2-11d3-8e76-006008948af5}");
  // The returned counts of 2 and 1 show that zv_ holds the sole reference, so nothing else keeps
  // the object alive after the queries.
  EXPECT_EQ(zv_->AddRef(), 2u);
  EXPECT_EQ(zv_->Release(), 1u);

  EXPECT_EQ(VO_NewZureVizu(nullptr), VO_ERROR_NULL_POINTER);
  EXPECT_EQ(VO_NewZureVizuAux(nullptr), VO_ERROR_NULL_POINTER);
  voCOMPtr<kexIZureVizu> plain;
  ASSERT_EQ(VO_NewZureVizu(plain.OutParam()), VO_OK);
  EXPECT_EQ(plain->AddRef(), 2u);
  EXPECT_EQ(plain->Release(), 1u);
}

}  // namespace
