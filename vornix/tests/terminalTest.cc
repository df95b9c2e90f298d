// The whole terminal in the host: the component module registered and
// loaded by the host, the terminal's own chrome page creating the shell,
// keys dispatched as DOM events reaching real bash, and output arriving as
// entries of the page.
#include <glib.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "host/voDOMEvents.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voIClipboard.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPref.h"
#include "host/voIScriptContext.h"
#include "host/voISupportsPrimitives.h"
#include "kexMarkupSanitizer.h"
#include "kexVornixFactory.h"
#include "kexVornixTerminal.h"
#include "kexZureVizu.h"
#include "sessionHarness.h"
#include "tlog/tlog.h"
#include "vivar/vivar.h"
#include "vornix/kexIVornixShell.h"

namespace {

using namespace vornixtest;

class TerminalTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    VO_UnregisterChromePackage("vornix");
    ASSERT_EQ(VO_RegisterChromePackage("vornix", VORNIX_CONTENT_DIR), VO_OK);
    std::string bin = packageDir_ + "/bin";
    mkdir(bin.c_str(), 0700);
    std::string wrapper = bin + "/bash";
    std::ofstream(wrapper) << "#!/bin/sh\nexec /bin/bash --norc --noprofile \"$@\"\n";
    chmod(wrapper.c_str(), 0700);
    setenv("SHELL", wrapper.c_str(), 1);
    setenv("PS1", "$ ", 1);
    setenv("HOME", packageDir_.c_str(), 1);
    setenv("HISTFILE", (packageDir_ + "/history").c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("PROMPT_COMMAND");
    auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
    ASSERT_TRUE(prefs);
    prefs->SetBoolPref("security.checkscriptedaccess", true);
    prefs->SetCharPref("security.policy.default.htmldocument.cookie", "sameOrigin");
    voCOMPtr<voIComponentManager> cm;
    ASSERT_EQ(VO_GetComponentManager(cm.OutParam()), VO_OK);
    testing_support::StdoutCapture printed;
    ASSERT_EQ(cm->AutoRegisterComponent(VORNIX_MODULE), VO_OK);
    registration_ = printed.text();
    VO_GetDefaultScriptEngine()->DefineFunction(
        "alert", [](const std::vector<voScriptValue>&, voScriptValue*) { return VO_OK; });
    VO_GetDefaultScriptEngine()->ClearCalls();
  }
  void TearDown() override {
    if (shell_) Eval("typeof vornixShell !== 'undefined' && vornixShell && vornixShell.Close(VornixCookie()); 1");
    doc_ = nullptr;
    shell_ = nullptr;
    VO_GetDefaultScriptEngine()->RemoveFunction("alert");
    HostFixture::TearDown();
  }

  // Loads the terminal's page, which starts the shell, and waits for the
  // first prompt.
  void StartPage() {
    shell_ = LoadPackagePage("vornix.html");
    ASSERT_EQ(shell_->GetDocument(doc_.OutParam()), VO_OK);
    ASSERT_TRUE(WaitFor([&] { return PromptOf(Current()) == "$ "; })) << Html();
    // The first write turns input echo on and sends the shell's init line;
    // its answer is let pass before the test types.
    Send("");
    Settle();
  }
  // Waits until nothing has changed in the page for a short while.
  void Settle(int quietMs = 200) {
    std::string last;
    do {
      last = Html();
      WaitFor([] { return false; }, quietMs);
    } while (Html() != last);
  }

  std::string Eval(const std::string& code) {
    auto global = VO_GetInterface<voIScriptGlobalObject>(shell_.get());
    voCOMPtr<voIScriptContext> context;
    global->GetContext(context.OutParam());
    voString result;
    bool undefined = true;
    context->EvaluateString(voString::FromUTF8(code), nullptr, nullptr, "test", 1, nullptr,
                            result, &undefined);
    return result.ToUTF8();
  }
  // Sends text as the page's own script does.
  void Send(const std::string& text) {
    std::string literal;
    for (char c : text) {
      char buf[8];
      snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
      literal += buf;
    }
    Eval("vornixShell.SendText('" + literal + "', VornixCookie()); 1");
  }
  bool Key(uint32_t keyCode, uint32_t charCode, bool ctrl = false, bool shift = false) {
    voDOMEventInit init;
    init.type = u"keypress";
    init.keyCode = keyCode;
    init.charCode = charCode;
    init.ctrlKey = ctrl;
    init.shiftKey = shift;
    voCOMPtr<voIDOMEvent> event;
    EXPECT_EQ(VO_NewDOMEvent(voEventKind::Key, init, event.OutParam()), VO_OK);
    voCOMPtr<voIDOMEventTarget> target = VO_Query<voIDOMEventTarget>(doc_);
    bool notCanceled = true;
    target->DispatchEvent(event.get(), &notCanceled);
    return notCanceled;
  }
  void TypeKeys(const std::string& text) {
    for (char c : text) {
      if (c == '\n')
        Key(13, 0);
      else
        Key(0, static_cast<unsigned char>(c));
    }
  }
  void Click(voIDOMNode* node, uint16_t button = 1, const char* type = "click") {
    voDOMEventInit init;
    init.type = voString::FromASCII(type);
    init.button = button;
    voCOMPtr<voIDOMEvent> event;
    ASSERT_EQ(VO_NewDOMEvent(voEventKind::Mouse, init, event.OutParam()), VO_OK);
    bool notCanceled = true;
    VO_Query<voIDOMEventTarget>(node)->DispatchEvent(event.get(), &notCanceled);
  }

  bool WaitFor(const std::function<bool()>& done, int limitMs = 10000) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs))
        return false;
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return true;
  }
  bool RunKeys(const std::string& line) {
    int before = Current();
    TypeKeys(line + "\n");
    return WaitFor([&] { return Current() > before && CommandOf(Current()).empty(); });
  }
  int Current() { return atoi(Eval("vornixShell ? vornixShell.GetCurrentEntryNumber() : 0").c_str()); }
  voCOMPtr<voIDOMNode> ById(const std::string& id) {
    voCOMPtr<voIDOMElement> element;
    doc_->GetElementById(U(id.c_str()), element.OutParam());
    return voCOMPtr<voIDOMNode>(element);
  }
  std::string PromptOf(int n) {
    auto parts = ElementChildren(ById("prompt" + std::to_string(n)).get());
    return parts.empty() ? "" : TextOf(parts[0].get());
  }
  std::string CommandOf(int n) { return TextOf(ById("command" + std::to_string(n)).get()); }
  std::string OutputOf(int n) { return TextOf(ById("output" + std::to_string(n)).get()); }
  std::string AllOutput() {
    std::string all;
    for (int n = 1; n <= Current(); ++n) all += OutputOf(n);
    return all;
  }
  std::string Html() {
    voString html;
    if (doc_) VO_SerializeToHTML(doc_.get(), html);
    return html.ToUTF8();
  }
  void SetClipboard(const char* flavor, const std::string& text) {
    auto clipboard = VO_GetService<voIClipboard>(VO_CLIPBOARD_CONTRACTID);
    voCOMPtr<voITransferable> t;
    ASSERT_EQ(VO_NewTransferable(t.OutParam()), VO_OK);
    voString value = U(text.c_str());
    auto data = VO_NewSupportsWString(value);
    ASSERT_TRUE(data);
    t->SetTransferData(flavor, data.get(), static_cast<uint32_t>(value.size() * 2));
    clipboard->EmptyClipboard(voIClipboard::kGlobalClipboard);
    ASSERT_EQ(clipboard->SetData(t.get(), nullptr, voIClipboard::kGlobalClipboard), VO_OK);
  }

  void PasteByMiddleClick() {
    voCOMPtr<voIDOMElement> session;
    doc_->GetElementById(u"session", session.OutParam());
    Click(voCOMPtr<voIDOMNode>(session).get(), 2, "mousedown");
  }

  std::string registration_;
  voCOMPtr<voIDocShell> shell_;
  voCOMPtr<voIDOMDocument> doc_;
};

}  // namespace

TEST_F(TerminalTest, ThePageCreatesTheShellAndTypedKeysReachBash) {
  EXPECT_EQ(registration_,
            "Registering zurevizu interface\nRegistering vornix shell interface\n");
  StartPage();
  ASSERT_TRUE(RunKeys("echo typed-$((6*7))")) << Html();
  EXPECT_NE(AllOutput().find("typed-42"), std::string::npos) << Html();

  // Up arrow brings the last line back from bash's history.
  ASSERT_TRUE(RunKeys("echo first-line"));
  Key(38, 0);
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "echo first-line"; })) << Html();
  int recalled = Current();
  Key(13, 0);
  // The recalled line runs in its own entry, then an empty prompt follows.
  ASSERT_TRUE(WaitFor([&] {
    return OutputOf(recalled) == "first-line" && Current() == recalled + 1 &&
           CommandOf(recalled + 1).empty();
  })) << Html();
  // Late output or a prompt drawn again would show now.
  Settle();
  EXPECT_EQ(Current(), recalled + 1) << Html();
  EXPECT_EQ(CommandOf(recalled + 1), "") << Html();
  EXPECT_EQ(OutputOf(recalled + 1), "") << Html();

  // Control-C ends a command that would run for a long time.
  int before = Current();
  TypeKeys("sleep 100\n");
  WaitFor([] { return false; }, 300);
  ASSERT_EQ(Current(), before);
  Key(0, 'c', true);
  ASSERT_TRUE(WaitFor([&] { return Current() == before + 1; }, 5000)) << Html();
}

TEST_F(TerminalTest, ScriptKeysRunThePageFunctionsAndSendNothing) {
  StartPage();
  int before = Current();
  EXPECT_EQ(Eval("document.getElementById('help').hasAttribute('hidden')"), "true");
  EXPECT_FALSE(Key(112, 0));  // F1
  EXPECT_EQ(Eval("document.getElementById('help').hasAttribute('hidden')"), "false");
  Eval("var paged = 0; ScrollPageDownKey = function (s, c) { paged = s + ',' + c; }; 1");
  EXPECT_FALSE(Key(34, 0));
  EXPECT_EQ(Eval("paged"), "0,0");
  EXPECT_TRUE(Key(121, 0)) << "F10 is left to the host";
  // With keys ignored, letters go nowhere but F1 still works.
  Eval("vornixShell.IgnoreKeyPress(true, VornixCookie()); 1");
  TypeKeys("echo lost\n");
  EXPECT_FALSE(Key(112, 0));
  EXPECT_EQ(Eval("document.getElementById('help').hasAttribute('hidden')"), "true");
  Eval("vornixShell.IgnoreKeyPress(false, VornixCookie()); 1");
  ASSERT_TRUE(RunKeys("echo kept"));
  EXPECT_EQ(AllOutput().find("lost"), std::string::npos) << Html();
  EXPECT_EQ(Current(), before + 1);
  // A wrong cookie changes nothing.
  EXPECT_NE(Eval("try { vornixShell.SetHistory(1, 'vornix=00000000000'); 'set' } "
                 "catch (e) { e.message }"),
            "set");
}

TEST_F(TerminalTest, AWrongCookieInSendTextAbortsTheSession) {
  StartPage();
  EXPECT_NE(Eval("try { vornixShell.SendText('echo x\\n', 'vornix=00000000000'); 'sent' } "
                 "catch (e) { e.message }"),
            "sent");
  EXPECT_NE(Html().find("Error in Vornix (code SendText); session closed."), std::string::npos)
      << Html();
}

TEST_F(TerminalTest, MetaCommandsRunScriptWithTheirArgumentAsData) {
  StartPage();
  testing_support::StdoutCapture capture;
  Send("js:1+1\n");
  ASSERT_TRUE(WaitFor([&] { return OutputOf(Current()).find('2') != std::string::npos; }))
      << Html();
  Send("js:false\n");
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "js:false"; }));
  // The default command's argument stays a string, quotes and all.
  Send(":a\"); alert(\"x\\\n");
  ASSERT_TRUE(WaitFor([&] { return OutputOf(Current()).find("unknown meta") != std::string::npos; }))
      << Html();
  std::string printed = capture.text();
  EXPECT_NE(OutputOf(Current()).find("a\"); alert(\"x\\"), std::string::npos) << Html();
  const int jsFalseEntry = Current() - 1;
  Send(":<img src=x onerror=alert(2)>\n");
  ASSERT_TRUE(WaitFor([&] { return OutputOf(Current()).find("<img") != std::string::npos; }))
      << Html();
  // Shown as text: the block holding it has no element inside.
  auto blocks = ElementChildren(ById("output" + std::to_string(Current())).get());
  ASSERT_FALSE(blocks.empty());
  EXPECT_TRUE(ElementChildren(blocks[0].get()).empty()) << Html();
  EXPECT_EQ(TextOf(blocks[0].get()), "Vornix: unknown meta command <img src=x onerror=alert(2)>");
  EXPECT_EQ(OutputOf(jsFalseEntry), "");
  EXPECT_NE(printed.find("JS output=2"), std::string::npos);
  EXPECT_EQ(VO_GetDefaultScriptEngine()->Calls().size(), 0u) << "alert ran";
}

TEST_F(TerminalTest, ListedNamesAreDataAndClicksQuoteThemForTheShell) {
  std::string dir = packageDir_ + "/list";
  mkdir(dir.c_str(), 0700);
  mkdir((dir + "/sub dir").c_str(), 0700);
  const std::string hostileDir = "d;touch pwned;$(touch pwned2)";
  mkdir((dir + "/" + hostileDir).c_str(), 0700);
  std::ofstream(dir + "/run.sh") << "#!/bin/sh\n";
  chmod((dir + "/run.sh").c_str(), 0700);
  const std::string hostile = "x');alert(1);('#";
  std::ofstream(dir + "/" + hostile) << "";
  StartPage();
  Send("ls:" + dir + "\n");
  int entry = Current();
  ASSERT_TRUE(WaitFor([&] { return Current() > entry; })) << Html();
  voCOMPtr<voIDOMNodeList> spans;
  voCOMPtr<voIDOMHTMLDocument> html = VO_Query<voIDOMHTMLDocument>(doc_);
  html->GetElementsByTagName(u"span", spans.OutParam());
  uint32_t n = 0;
  spans->GetLength(&n);
  std::map<std::string, voCOMPtr<voIDOMNode>> byName;
  std::map<std::string, std::string> classes;
  for (uint32_t i = 0; i < n; ++i) {
    voCOMPtr<voIDOMNode> span;
    spans->Item(i, span.OutParam());
    std::string cls = AttributeOf(span.get(), "class");
    if (cls != "directory" && cls != "plainfile" && cls != "executable") continue;
    std::string name = TextOf(span.get());
    byName[name] = span;
    classes[name] = cls;
    voString handler = U(AttributeOf(span.get(), "onclick").c_str());
    EXPECT_TRUE(kexMarkupSanitizer::IsSessionHandler(u"click", handler)) << handler.ToUTF8();
  }
  EXPECT_EQ(classes["sub dir/"], "directory") << Html();
  EXPECT_EQ(classes[hostileDir + "/"], "directory");
  EXPECT_EQ(classes["run.sh*"], "executable");
  EXPECT_EQ(classes[hostile], "plainfile");
  EXPECT_EQ(classes.size(), 4u) << "only listed paths become names: " << Html();

  // The hostile file's name is typed as one quoted word; nothing runs.
  ASSERT_TRUE(byName[hostile]);
  TypeKeys("printf '[%s]\\n' ");
  Click(byName[hostile].get());
  ASSERT_TRUE(RunKeys(""));
  EXPECT_NE(OutputOf(Current() - 1).find("[" + dir + "/" + hostile + "]"), std::string::npos)
      << Html();
  EXPECT_EQ(VO_GetDefaultScriptEngine()->Calls().size(), 0u) << "alert ran";

  // The hostile directory is entered; its name runs nothing.
  int before = Current();
  Click(byName[hostileDir + "/"].get());
  ASSERT_TRUE(WaitFor([&] { return Current() > before; }));
  ASSERT_TRUE(RunKeys("pwd"));
  EXPECT_NE(OutputOf(Current() - 1).find(dir + "/" + hostileDir), std::string::npos) << Html();
  EXPECT_NE(access((dir + "/" + hostileDir + "/pwned").c_str(), F_OK), 0);
  EXPECT_NE(access((dir + "/" + hostileDir + "/pwned2").c_str(), F_OK), 0);
  EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
}

TEST_F(TerminalTest, PastesAreTextOnlyAndNeverStartAMetaCommand) {
  StartPage();
  // Bash asks for bracketed paste at its prompt: a paste waits in the edited
  // line, line breaks and all, until Enter.
  SetClipboard(VO_FLAVOR_HTML, "<b>echo</b> <i>from-html</i><script>x</script>\n");
  PasteByMiddleClick();
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "echo from-html\n"; })) << Html();
  Key(13, 0);
  ASSERT_TRUE(WaitFor([&] { return AllOutput().find("from-html") != std::string::npos; }))
      << Html();
  EXPECT_EQ(AllOutput().find("<b>"), std::string::npos);

  SetClipboard(VO_FLAVOR_UNICODE, "js:alert(1)\n");
  PasteByMiddleClick();
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "js:alert(1)\n"; })) << Html();
  Key(13, 0);
  ASSERT_TRUE(RunKeys("echo after"));
  EXPECT_EQ(VO_GetDefaultScriptEngine()->Calls().size(), 0u) << "a pasted meta command ran";
  // Typed again, after the paste's lines, the command is the user's.
  TypeKeys("js:20+22\n");
  ASSERT_TRUE(WaitFor([&] { return AllOutput().find("42") != std::string::npos; })) << Html();
}

// A paste longer than the line the terminal edits (and than one write) goes
// whole, and the session goes on.
TEST_F(TerminalTest, ATenThousandCharacterPasteArrivesWhole) {
  StartPage();
  const std::string head = "printf %s ", tail = " | wc -c";
  const size_t word = 10000 - head.size() - tail.size();
  SetClipboard(VO_FLAVOR_UNICODE, head + std::string(word, 'z') + tail);
  PasteByMiddleClick();
  Key(13, 0);
  ASSERT_TRUE(WaitFor([&] { return AllOutput().find(std::to_string(word)) != std::string::npos; },
                      20000))
      << Html().substr(0, 2000);
  TypeKeys("echo after-$((6*7))\n");
  EXPECT_TRUE(WaitFor([&] { return AllOutput().find("after-42") != std::string::npos; }))
      << Html().substr(0, 2000);
  EXPECT_EQ(Html().find("session closed"), std::string::npos);
}

TEST_F(TerminalTest, BracketedPasteRunsNothingBeforeEnter) {
  StartPage();
  {
    // The shell's only terminal: bash turned bracketed paste on at its prompt.
    StderrCapture quiet;  // the empty slots' warnings
    int on = 0;
    for (int index = 0; index < MAXTERM; ++index) on += vivar_bracketed_paste(index) == 1;
    EXPECT_EQ(on, 1);
  }
  // A pasted command line is not run by its line break: killed before
  // Enter, it never ran once a later command has.
  const std::string flag = packageDir_ + "/pasted-flag";
  SetClipboard(VO_FLAVOR_UNICODE, "touch " + flag + "\n");
  PasteByMiddleClick();
  EXPECT_TRUE(WaitFor([&] { return CommandOf(Current()) == "touch " + flag + "\n"; })) << Html();
  Key(0, 'u', true);
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()).empty(); })) << Html();
  ASSERT_TRUE(RunKeys("echo marker"));
  EXPECT_NE(access(flag.c_str(), F_OK), 0) << "the pasted line ran";

  // Two pasted lines make one entry; Enter runs both, one after the other.
  int before = Current();
  SetClipboard(VO_FLAVOR_UNICODE, "echo one\necho two");
  PasteByMiddleClick();
  ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "echo one\necho two"; })) << Html();
  EXPECT_EQ(Current(), before);
  Key(13, 0);
  ASSERT_TRUE(WaitFor([&] { return AllOutput().find("two") != std::string::npos; })) << Html();
  EXPECT_EQ(CommandOf(before), "echo one\necho two");
  EXPECT_EQ(OutputOf(before).substr(0, 3), "one") << Html();
}

TEST_F(TerminalTest, TreeModeSwallowsKeysAndPrintsToStandardError) {
  StartPage();
  {
    StderrCapture announced;
    Send("tree:\n");
    ASSERT_TRUE(WaitFor([&] { return false; }, 300) || true);
    EXPECT_NE(announced.text().find("TraverseDOMTree: use arrow keys"), std::string::npos);
  }
  StderrCapture capture;
  Key(0, 'x');
  Key(0, 'a');
  Key(0, 'n', true);
  Key(0, 'q');
  std::string printed = capture.text();
  EXPECT_NE(printed.find("A:\n<MAIN"), std::string::npos) << printed << "\n" << Html();
  EXPECT_NE(printed.find("vELEMENT: DIV class=preface id=preface0"), std::string::npos) << printed;
  ASSERT_TRUE(RunKeys("echo back"));
  EXPECT_NE(AllOutput().find("back"), std::string::npos);
  EXPECT_EQ(AllOutput().find("xback"), std::string::npos);
}

TEST(VornixFactoryTest, CountsReturnToZeroAndTracingFollowsTheEnvironment) {
  PRInt32 start = VornixFactory::InstanceCount();
  {
    voCOMPtr<voIFactory> factory;
    ASSERT_EQ(VOGetFactory(nullptr, VO_ParseID(KEX_VORNIXSHELL_CID), "x", "y",
                           factory.OutParam()),
              VO_OK);
    EXPECT_EQ(VornixFactory::InstanceCount(), start + 1);
    factory->LockFactory(true);
    factory->LockFactory(false);
    voCOMPtr<kexIVornixShell> shell;
    EXPECT_EQ(factory->CreateInstance(nullptr, kexIVornixShell::GetIID(), shell.OutVoid()), VO_OK);
    EXPECT_TRUE(shell);
    voCOMPtr<voISupports> outer(shell.get());
    void* none = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer.get(), kexIVornixShell::GetIID(), &none),
              VO_ERROR_NO_AGGREGATION);
  }
  EXPECT_EQ(VornixFactory::InstanceCount(), start);
  EXPECT_EQ(VornixFactory::LockCount(), 0);

  setenv("VIVAR_DEBUG", "x", 1);
  setenv("VIVAR_LOG", "", 1);
  kexVornixSetUpTracing(true, false);
  EXPECT_EQ(tlogGlobal.level[1], 98);
  EXPECT_STREQ(tlogGlobal.selection[1], "");
  EXPECT_FALSE(kexZureVizu::mLoggingEnabled);
  setenv("VIVAR_LOG", "1", 1);
  kexVornixSetUpTracing(true, false);
  EXPECT_TRUE(kexZureVizu::mLoggingEnabled);
  setenv("VRNX_DEBUG", ":kexVornixShell::SendText:", 1);
  kexVornixSetUpTracing(false, true);
  EXPECT_EQ(tlogGlobal.level[2], 8);
  EXPECT_STREQ(tlogGlobal.selection[2], ":kexVornixShell::SendText:");
  kexZureVizu::mLoggingEnabled = false;
  unsetenv("VRNX_DEBUG");
  tlog_set_level(2, 0, nullptr);
  unsetenv("VIVAR_DEBUG");
  unsetenv("VIVAR_LOG");
  tlog_set_level(1, 0, nullptr);
}

// The window decides the terminal's size: rows from the fixed font's height
// plus two pixels, below a 16-pixel margin; columns from its width, beside a
// 20-pixel margin. A window 16 pixels high still has one row.
TEST_F(TerminalTest, TheShellSeesTheSizeOfTheWindow) {
  struct SizeCase {
    int widthPx, heightPx;
    const char* stty;
  };
  const SizeCase cases[] = {{800, 16, "1 97"}, {420, 16 + 18 * 10, "10 50"}};
  const voPresMetrics saved = VO_GetDefaultPresMetrics();
  for (const SizeCase& c : cases) {
    voPresMetrics metrics = saved;
    metrics.visibleWidth = c.widthPx * 15;
    metrics.visibleHeight = c.heightPx * 15;
    VO_SetDefaultPresMetrics(metrics);
    StartPage();
    ASSERT_TRUE(RunKeys("stty size"));
    EXPECT_EQ(OutputOf(Current() - 1), c.stty) << c.widthPx << "x" << c.heightPx;
    Eval("vornixShell.Close(VornixCookie()); 1");
    shell_ = nullptr;
    doc_ = nullptr;
  }
  VO_SetDefaultPresMetrics(saved);
}

// Only the system principal's pages drive a shell: a local file's script
// gets a security error for creating one.
TEST_F(TerminalTest, AContentPageCannotCreateAShell) {
  std::string path = packageDir_ + "/content.html";
  std::ofstream(path) << "<html><body><script>\n"
                         "var outcome = 'created';\n"
                         "try {\n"
                         "  var s = Components.classes['" KEX_VORNIXSHELL_CONTRACTID "']\n"
                         "      .createInstance(Components.interfaces.kexIVornixShell);\n"
                         "  s.Init(window, '', '');\n"
                         "} catch (e) { outcome = e.name; }\n"
                         "</script></body></html>";
  VO_NewDocShell(shell_.OutParam());
  voCOMPtr<voIURI> uri;
  ASSERT_EQ(VO_NewURI(("file://" + path).c_str(), uri.OutParam()), VO_OK);
  {
    StderrCapture refused;
    ASSERT_EQ(shell_->LoadURI(uri.get(), nullptr, 0), VO_OK);
    EXPECT_NE(refused.text().find("refused"), std::string::npos);
  }
  EXPECT_EQ(Eval("outcome"), "SecurityError");
  EXPECT_EQ(Eval("typeof vornixShell"), "undefined");
}

// Given an address, the controller loads it and activates when the load
// ends; it activates once.
TEST_F(TerminalTest, ATerminalActivatesWhenItsPageHasLoadedAndOnlyOnce) {
  ASSERT_EQ(VO_RegisterChromePackage("vornixtest", packageDir_.c_str()), VO_OK);
  WritePackageFile("plain.html", "<html><body><div id='session'></div></body></html>");
  ASSERT_EQ(VO_NewDocShell(shell_.OutParam()), VO_OK);
  // The module starts the line terminal when the host first asks it for a
  // factory.
  voCOMPtr<voIComponentManager> cm;
  ASSERT_EQ(VO_GetComponentManager(cm.OutParam()), VO_OK);
  voCOMPtr<voIFactory> factory;
  ASSERT_EQ(cm->GetClassObject(VO_ParseID(KEX_VORNIXSHELL_CID), voIFactory::GetIID(),
                               factory.OutVoid()),
            VO_OK);
  voCOMPtr<kexIVornixTerminal> terminal;
  ASSERT_EQ(VO_NewVornixTerminal(terminal.OutParam()), VO_OK);
  EXPECT_EQ(terminal->Poll(), VO_ERROR_NOT_INITIALIZED);
  ASSERT_EQ(terminal->Init(shell_.get(), nullptr, u"chrome://vornixtest/content/plain.html",
                           u"echo from-init\n"),
            VO_OK);
  EXPECT_EQ(terminal->Init(shell_.get(), nullptr, nullptr, nullptr), VO_ERROR_ALREADY_INITIALIZED);
  ASSERT_EQ(shell_->GetDocument(doc_.OutParam()), VO_OK);
  auto entry = [&] {
    PRInt32 n = 0;
    terminal->GetCurrentEntryNumber(&n);
    return static_cast<int>(n);
  };
  // The initial input's output lands in an entry's output (or before the
  // first prompt), wherever the shell's timing puts it; the initial input
  // itself is typed unseen and shows nowhere, neither as output nor as a
  // command line, however its echo came.
  auto initRan = [&] {
    std::string shown = TextOf(ById("preface0").get());
    for (int n = 1; n <= entry(); ++n) shown += "|" + OutputOf(n) + "|" + CommandOf(n);
    return shown.find("from-init") != std::string::npos &&
           shown.find("echo from-init") == std::string::npos;
  };
  ASSERT_TRUE(WaitFor(initRan)) << Html();
  Settle();
  EXPECT_TRUE(initRan()) << Html();
  EXPECT_EQ(static_cast<kexVornixTerminal*>(terminal.get())->Activate(), VO_ERROR_FAILURE);
  int before = entry();
  WaitFor([] { return false; }, 200);
  ASSERT_EQ(terminal->SendTextAux(u"echo still-running\n"), VO_OK);
  ASSERT_TRUE(WaitFor([&] { return entry() > before + 0 &&
                                   OutputOf(entry() - 1).find("still-running") != std::string::npos; }))
      << Html();
  EXPECT_EQ(terminal->Finalize(), VO_OK);
  EXPECT_EQ(terminal->SendTextAux(u"x"), VO_ERROR_FAILURE);
  terminal = nullptr;
  doc_ = nullptr;
  shell_ = nullptr;
  VO_UnregisterChromePackage("vornixtest");
}

// Text from an input method is typed as it is; a click puts the caret
// where the pointer is; drags change nothing.
TEST_F(TerminalTest, ComposedTextIsTypedAndAClickPlacesTheCaret) {
  StartPage();
  voCOMPtr<voIDOMEventTarget> target = VO_Query<voIDOMEventTarget>(doc_);
  voDOMEventInit composed;
  composed.type = u"text";
  composed.text = U("echo caf\xc3\xa9-composed\n");
  voCOMPtr<voIDOMEvent> event;
  ASSERT_EQ(VO_NewDOMEvent(voEventKind::Text, composed, event.OutParam()), VO_OK);
  bool notCanceled = true;
  int before = Current();
  target->DispatchEvent(event.get(), &notCanceled);
  ASSERT_TRUE(WaitFor([&] { return Current() > before; })) << Html();
  EXPECT_EQ(OutputOf(before), "caf\xc3\xa9-composed");

  voCOMPtr<voIDOMNode> text;
  ById("output" + std::to_string(before))->GetFirstChild(text.OutParam());
  ASSERT_TRUE(text);
  voCOMPtr<voIDOMNode> textNode;
  text->GetFirstChild(textNode.OutParam());
  voDOMEventInit click;
  click.type = u"click";
  click.rangeParent = textNode;
  click.rangeOffset = 3;
  ASSERT_EQ(VO_NewDOMEvent(voEventKind::Mouse, click, event.OutParam()), VO_OK);
  VO_Query<voIDOMEventTarget>(textNode)->DispatchEvent(event.get(), &notCanceled);
  voCOMPtr<voIPresShell> presShell;
  shell_->GetPresShell(presShell.OutParam());
  voCOMPtr<voISelection> selection;
  VO_Query<voISelectionController>(presShell)->GetSelection(
      voISelectionController::SELECTION_NORMAL, selection.OutParam());
  voCOMPtr<voIDOMNode> focus;
  int32_t offset = -1;
  selection->GetFocusNode(focus.OutParam());
  selection->GetFocusOffset(&offset);
  EXPECT_TRUE(VO_SameObject(focus.get(), textNode.get()));
  EXPECT_EQ(offset, 3);

  voDOMEventInit drop;
  drop.type = u"drop";
  ASSERT_EQ(VO_NewDOMEvent(voEventKind::Drag, drop, event.OutParam()), VO_OK);
  EXPECT_EQ(target->DispatchEvent(event.get(), &notCanceled), VO_OK);
}

// When the shell ends, the window may still change size (the page changes
// as the session closes, the browser shows or hides a scroll bar): there is
// no terminal left to resize, and that is no fault.
TEST_F(TerminalTest, AWindowResizedAfterTheShellHasEndedIsNoFault) {
  StartPage();
  TypeKeys("exit\n");
  ASSERT_TRUE(WaitFor([&] { return Html().find("session closed") != std::string::npos; }))
      << Html();
  Settle();

  voCOMPtr<voIPresContext> context;
  ASSERT_EQ(shell_->GetPresContext(context.OutParam()), VO_OK);
  voPresMetrics metrics;
  context->GetMetrics(metrics);
  // Called by the page's script, and through the page's own handler of the
  // window's resize event; each time with a new size, as a resize that
  // changes nothing is no call to the terminal.
  metrics.visibleWidth /= 2;
  context->SetMetrics(metrics);
  EXPECT_EQ(Eval("String(vornixShell.Resize())"), "undefined");
  metrics.visibleWidth /= 2;
  context->SetMetrics(metrics);
  StderrCapture errors;
  voDOMEventInit init;
  init.type = u"resize";
  init.bubbles = false;
  voCOMPtr<voIDOMEvent> event;
  ASSERT_EQ(VO_NewDOMEvent(voEventKind::UI, init, event.OutParam()), VO_OK);
  bool notCanceled = true;
  VO_Query<voIDOMEventTarget>(doc_)->DispatchEvent(event.get(), &notCanceled);
  EXPECT_EQ(errors.text(), "");
}
