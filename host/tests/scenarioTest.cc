// The host used the way the terminal component uses it: a package page
// loads into a document shell, the end of the load activates a terminal,
// which checks preferences and the principal, keeps a cookie, builds entries,
// inserts markup at the caret and answers keys with document scripts.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "host/prmem.h"
#include "host/voChromeRegistry.h"
#include "host/voDOMEvents.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voHTMLSerializer.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIDocument.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voILookAndFeel.h"
#include "host/voIPref.h"
#include "host/voIPresShell.h"
#include "host/voIScriptContext.h"
#include "host/voISelection.h"
#include "hostTest.h"

namespace {

// Runs a script in a document the way the component's ExecuteScript does.
voresult ExecuteScript(voIDOMDocument* doc, const voString& script, voString& result) {
  // The document supplies both the principal the script runs with and, through its global object,
  // the context that evaluates it. A document without a global object or context fails before
  // anything is evaluated.
  auto content = VO_Query<voIDocument>(doc);
  if (!content) return VO_ERROR_FAILURE;
  voCOMPtr<voIPrincipal> principal;
  voresult rv = content->GetPrincipal(principal.OutParam());
  if (VO_FAILED(rv)) return rv;
  voCOMPtr<voIScriptGlobalObject> global;
  content->GetScriptGlobalObject(global.OutParam());
  voCOMPtr<voIScriptContext> context;
  if (!global || VO_FAILED(global->GetContext(context.OutParam()))) return VO_ERROR_FAILURE;
  bool undefined = false;
  return context->EvaluateString(script, nullptr, principal.get(), "", 0, nullptr, result,
                                 &undefined);
}

// Turns a Page Down key press into a call of the page's ScrollPageDownKey function. Other key
// presses are consumed too, without running a script, while key down and key up pass through.
class KeyListener final : public voSupportsImpl<KeyListener, voIDOMKeyListener> {
 public:
  explicit KeyListener(voIDOMDocument* doc) : doc_(doc) {}
  voresult HandleEvent(voIDOMEvent*) override { return VO_OK; }
  voresult KeyDown(voIDOMEvent*) override { return VO_OK; }
  voresult KeyUp(voIDOMEvent*) override { return VO_OK; }
  voresult KeyPress(voIDOMEvent* event) override {
    auto key = VO_Query<voIDOMKeyEvent>(event);
    // An event that offers no key interface is left unconsumed.
    if (!key) return VO_OK;
    uint32_t code = 0;
    bool shift = false, ctrl = false;
    key->GetKeyCode(&code);
    key->GetShiftKey(&shift);
    key->GetCtrlKey(&ctrl);
    // The flags go into the script text as numbers: Shift without Ctrl gives
    // "ScrollPageDownKey(1,0);".
    if (code == voIDOMKeyEvent::DOM_VK_PAGE_DOWN) {
      voString script = u"ScrollPageDownKey(";
      script.AppendInt(shift);
      script += u",";
      script.AppendInt(ctrl);
      script += u");";
      voString result;
      // Neither the status nor the result is looked at, so the key is consumed even if the script
      // fails.
      ExecuteScript(doc_, script, result);
    }
    return VO_EVENT_CONSUMED;
  }

 private:
  voIDOMDocument* doc_;  // not counted: the document holds the listener
};

// Stands in for the terminal component: it observes a shell's load and sets itself up when a URL
// load ends. It refers to the shell, the presentation shell and the document only weakly, so it
// doesn't keep the page alive, but it does own its key listener. Finalize undoes the hookups while
// the page still exists.
class Terminal final
    : public voSupportsImpl<Terminal, voIDocumentLoaderObserver, voISupportsWeakReference> {
 public:
  // Starts as an error so that a load which never reports its end can't pass for a successful
  // activation.
  voresult activation = VO_ERROR_NOT_INITIALIZED;
  voString cookie;
  int rows = 0, cols = 0;
  voCOMPtr<voIWeakReference> docShell, presShell, document;
  voCOMPtr<KeyListener> keys;

  voresult OnStartDocumentLoad(voISupports*, voIURI*, const char*) override { return VO_OK; }
  voresult OnEndDocumentLoad(voISupports*, voIChannel*, voresult) override { return VO_OK; }
  voresult OnStartURLLoad(voISupports*, voIChannel*) override { return VO_OK; }
  voresult OnProgressURLLoad(voISupports*, voIChannel*, uint32_t, uint32_t) override {
    return VO_OK;
  }
  voresult OnStatusURLLoad(voISupports*, voIChannel*, const voString&) override { return VO_OK; }
  voresult OnEndURLLoad(voISupports* loader, voIChannel*, voresult) override {
    // The observer call returns VO_OK whatever happens here; the outcome of the activation is kept
    // in the field for the test to read.
    activation = Activate(loader);
    return VO_OK;
  }

  // Unhooks the key listener before giving up the reference to it, then stops observing the shell.
  // The document and the shell are reached through their weak references, so a shell that has
  // already gone is skipped.
  void Finalize() {
    auto doc = VO_QueryReferent<voIDOMDocument>(document);
    if (auto receiver = VO_Query<voIDOMEventReceiver>(doc))
      receiver->RemoveEventListenerByIID(keys.get(), voIDOMKeyListener::GetIID());
    keys = nullptr;
    if (auto shell = VO_QueryReferent<voIDocShell>(docShell)) shell->SetDocLoaderObserver(nullptr);
  }

 private:
  // Checks preferences and principal first, then settles the cookie, measures the screen and sets
  // up the caret, and registers the key listener last. A refused check therefore returns before
  // the page's cookie, caret or listeners are touched, though the weak references are already set.
  voresult Activate(voISupports* loader) {
    auto shell = VO_Query<voIDocShell>(loader);
    voCOMPtr<voIPresShell> ps;
    voCOMPtr<voIPresContext> pc;
    if (!shell || VO_FAILED(shell->GetPresShell(ps.OutParam())) ||
        VO_FAILED(shell->GetPresContext(pc.OutParam())))
      return VO_ERROR_FAILURE;
    voCOMPtr<voIDOMDocument> doc;
    ps->GetDocument(doc.OutParam());
    // The strong pointers end with this function. What outlives it is weak, which is what lets the
    // test see the page go away.
    docShell = VO_GetWeakReference(shell.get());
    presShell = VO_GetWeakReference(ps.get());
    document = VO_GetWeakReference(doc.get());

    // Preferences and principal.
    auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
    bool checks = false;
    // A failed read and a preference that is off both end the activation; the value has to come
    // from the file that SetUp reads.
    if (VO_FAILED(prefs->GetBoolPref(VO_PREF_CHECK_SCRIPTED_ACCESS, &checks)) || !checks)
      return VO_ERROR_FAILURE;
    std::string key = "security.policy.default.htmldocument.cookie";
    char* value = nullptr;
    if (VO_FAILED(prefs->GetCharPref(key.c_str(), &value))) return VO_ERROR_FAILURE;
    // The preference text belongs to the caller. It is compared before it is freed, and the free
    // comes before the early return so that neither outcome leaks it.
    bool sameOrigin = std::string(value) == "sameOrigin";
    PR_Free(value);
    if (!sameOrigin) return VO_ERROR_FAILURE;
    voCOMPtr<voIPrincipal> principal;
    VO_Query<voIDocument>(doc)->GetPrincipal(principal.OutParam());
    auto ssm = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
    bool system = false;
    ssm->IsSystemPrincipal(principal.get(), &system);
    // Only a page that runs with the system principal may go on; the test's page comes from a
    // registered chrome package.
    if (!system) return VO_ERROR_FAILURE;

    // The cookie, reused when the document has one.
    auto html = VO_Query<voIDOMHTMLDocument>(doc);
    html->GetCookie(cookie);
    // The prefix "vornix=" is 7 characters long, so a cookie with nothing after the equals sign
    // counts as missing and is replaced.
    if (cookie.size() <= 7 || cookie.compare(0, 7, u"vornix=") != 0) {
      cookie = u"vornix=0123456789a";
      html->SetCookie(cookie);
    }

    // Screen size from the font metrics and the visible area.
    voFont font;
    font.name = "dummyfont";
    font.size = 16;
    pc->GetDefaultFixedFont(font);
    voCOMPtr<voIFontMetrics> fm;
    pc->GetMetricsFor(font, fm.OutParam());
    voscoord h = 0, w = 0;
    fm->GetHeight(&h);
    fm->GetAveCharWidth(&w);
    voRect area;
    pc->GetVisibleArea(area);
    float f = 0;
    pc->GetUnitsToPixels(&f);
    // Sizes come in the presentation context's own units, so area and font metrics are both scaled
    // by f before they are divided.
    int xPixels = static_cast<int>(area.width * f), yPixels = static_cast<int>(area.height * f);
    // The cast drops a partial row or column: 584 / 18 = 32.4 gives 32 rows and 780 / 8 = 97.5
    // gives 97 columns. An area smaller than the margins would give zero or less, so both are held
    // to at least 1.
    rows = std::max(1, static_cast<int>((yPixels - 16) / (h * f + 2.0)));
    cols = std::max(1, static_cast<int>((xPixels - 20) / (w * f)));

    // Caret.
    auto sc = VO_Query<voISelectionController>(ps);
    auto laf = VO_GetService<voILookAndFeel>(VO_LOOKANDFEEL_CONTRACTID);
    voCOMPtr<voICaret> caret;
    ps->GetCaret(caret.OutParam());
    // The width of 1 stands if the metric call leaves the variable alone, since its status isn't
    // checked.
    int32_t width = 1;
    laf->GetMetric(19, &width);
    caret->SetCaretWidth(width);
    sc->SetCaretEnabled(true);
    sc->SetCaretReadOnly(false);
    voCOMPtr<voISelection> sel;
    sc->GetSelection(voISelectionController::SELECTION_NORMAL, sel.OutParam());
    caret->SetCaretVisible(true);
    // The caret follows the same normal selection that the test later collapses to choose the
    // insertion point.
    caret->SetCaretDOMSelection(sel.get());

    // Listeners.
    keys = new KeyListener(doc.get());
    auto receiver = VO_Query<voIDOMEventReceiver>(doc);
    // The registration's status becomes the activation's result. Finalize has to name the same
    // listener and interface id to remove it.
    return receiver->AddEventListenerByIID(keys.get(), voIDOMKeyListener::GetIID());
  }
};

// Gives each test a temporary directory registered as the chrome package "vornix", holding the
// page and the preferences that Terminal insists on. The preferences are read here because
// activation happens during the page load.
class ScenarioTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    char tmpl[] = "/tmp/vo-scenario-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The stream is a temporary that closes at the end of the statement, so the page is fully on
    // disk before it is loaded. The same goes for the preference file, which is read back a few
    // lines down.
    std::ofstream(dir_ + "/vornix.html")
        << "<html><head><script>function HandleEvent() {}</script></head>"
           "<body><div id=\"session\"></div></body></html>";
    std::ofstream(dir_ + "/prefs.js")
        << "pref(\"security.checkscriptedaccess\", true);\n"
           "pref(\"security.policy.default.htmldocument.cookie\", \"sameOrigin\");\n";
    VO_RegisterChromePackage("vornix", dir_.c_str());
    auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
    ASSERT_EQ(prefs->ReadPrefFile((dir_ + "/prefs.js").c_str()), VO_OK);
  }
  void TearDown() override {
    // Recorded calls live in the engine, not in the fixture; left there, they would add to the
    // count another test expects.
    VO_GetDefaultScriptEngine()->ClearCalls();
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    HostTest::TearDown();
  }
  std::string dir_;
};

TEST_F(ScenarioTest, ATerminalActivatesOnItsPageAndDrivesTheDocument) {
  voCOMPtr<voIDocShell> shell;
  ASSERT_EQ(VO_NewDocShell(shell.OutParam()), VO_OK);
  voCOMPtr<Terminal> terminal(new Terminal());
  // The observer has to be in place before the load, because the end of the load is what triggers
  // the activation.
  ASSERT_EQ(shell->SetDocLoaderObserver(terminal.get()), VO_OK);
  voCOMPtr<voIURI> uri;
  VO_NewURI("chrome://vornix/content/vornix.html", uri.OutParam());
  ASSERT_EQ(shell->LoadURI(uri.get(), nullptr, 0), VO_OK);
  // No main loop runs in this test, so the activation must already have happened by the time
  // LoadURI returns.
  ASSERT_EQ(terminal->activation, VO_OK);
  EXPECT_EQ(terminal->cookie, u"vornix=0123456789a");
  EXPECT_EQ(terminal->rows, 32);  // (600 - 16) / (16 + 2)
  EXPECT_EQ(terminal->cols, 97);  // (800 - 20) / 8

  // Build an entry the way the session does.
  auto doc = VO_QueryReferent<voIDOMDocument>(terminal->document);
  ASSERT_TRUE(doc);
  voCOMPtr<voIDOMElement> session, entry, command;
  doc->GetElementById(u"session", session.OutParam());
  ASSERT_TRUE(session);
  doc->CreateElement(u"div", entry.OutParam());
  entry->SetAttribute(u"class", u"entry");
  entry->SetAttribute(u"id", u"entry1");
  session->AppendChild(entry.get(), nullptr);
  doc->CreateElement(u"span", command.OutParam());
  entry->AppendChild(command.get(), nullptr);
  voCOMPtr<voIDOMText> input;
  doc->CreateTextNode(u"ls", input.OutParam());
  command->AppendChild(input.get(), nullptr);

  // Insert markup at the caret, the way InsertFragment does.
  auto ps = VO_QueryReferent<voIPresShell>(terminal->presShell);
  auto sc = VO_Query<voISelectionController>(ps);
  voCOMPtr<voISelection> sel;
  sc->GetSelection(voISelectionController::SELECTION_NORMAL, sel.OutParam());
  ASSERT_EQ(sel->Collapse(entry.get(), 1), VO_OK);  // after the command
  voCOMPtr<voIDOMRange> range;
  sel->GetRangeAt(0, range.OutParam());
  voCOMPtr<voIDOMDocumentFragment> frag;
  // The parser completes the markup: the unquoted class and the unclosed pre element come out
  // quoted and closed in the serialized text below.
  ASSERT_EQ(range->CreateContextualFragment(u"<pre class=stdout>out<script>x()</script>",
                                            frag.OutParam()),
            VO_OK);
  voCOMPtr<voIDOMNode> child;
  frag->GetFirstChild(child.OutParam());
  voCOMPtr<voIDOMNode> clone;
  child->CloneNode(true, clone.OutParam());
  // The entry has one child, so appending puts the clone at index 1, just where the caret stands.
  // The range itself serves only to parse the markup.
  entry->AppendChild(clone.get(), nullptr);
  voString html;
  VO_SerializeToHTML(session.get(), html);
  EXPECT_EQ(html,
            u"<div id=\"session\"><div class=\"entry\" id=\"entry1\"><span>ls</span>"
            u"<pre class=\"stdout\">out<script>x()</script></pre></div></div>");
  sc->ScrollSelectionIntoView(voISelectionController::SELECTION_NORMAL,
                              voISelectionController::SELECTION_FOCUS_REGION);

  // Page Down runs the document's script and is consumed.
  auto engine = VO_GetDefaultScriptEngine();
  // The test's page doesn't define this function, so a native one takes its place before the key
  // is sent. The engine records the call and its arguments.
  engine->DefineFunction("ScrollPageDownKey",
                         [](const std::vector<voScriptValue>&, voScriptValue*) { return VO_OK; });
  voDOMEventInit init;
  init.type = u"keypress";
  init.keyCode = voIDOMKeyEvent::DOM_VK_PAGE_DOWN;
  voCOMPtr<voIDOMEvent> event;
  VO_NewDOMEvent(voEventKind::Key, init, event.OutParam());
  bool notCanceled = true;
  // The event starts at the text node while the listener sits on the document, so it has to travel
  // through the tree to be heard. A consumed key comes back as notCanceled false.
  VO_Query<voIDOMEventTarget>(input)->DispatchEvent(event.get(), &notCanceled);
  EXPECT_FALSE(notCanceled);
  ASSERT_EQ(engine->Calls().size(), 1u);
  EXPECT_EQ(engine->Calls()[0].function, "ScrollPageDownKey");
  // The event was made without modifier keys, so the Shift flag arrives as 0.
  EXPECT_EQ(engine->Calls()[0].arguments[0].ToString(), u"0");
  engine->RemoveFunction("ScrollPageDownKey");

  // Scroll to the bottom left after a layout flush.
  ps->FlushPendingNotifications();
  auto window = VO_GetInterface<voIDOMWindow>(shell.get());
  // Distances far beyond the page's size must be accepted, not reported as an error.
  EXPECT_EQ(window->ScrollBy(-99999, 99999), VO_OK);

  terminal->Finalize();
  // Finalize takes away the listener and the observer only; the document lives on while the shell
  // is held.
  EXPECT_TRUE(VO_QueryReferent<voIDOMDocument>(terminal->document));
  // The test's own references to the page's objects go first. One left behind could keep its
  // object alive and make the checks on the weak references fail.
  shell = nullptr;
  window = nullptr;
  ps = nullptr;
  sc = nullptr;
  sel = nullptr;
  range = nullptr;
  doc = nullptr;
  session = entry = command = nullptr;
  input = nullptr;
  frag = nullptr;
  child = clone = nullptr;
  event = nullptr;
  // With its shell gone, the terminal's weak references come back empty.
  EXPECT_FALSE(VO_QueryReferent<voIDOMDocument>(terminal->document));
  EXPECT_FALSE(VO_QueryReferent<voIPresShell>(terminal->presShell));
  EXPECT_FALSE(VO_QueryReferent<voIDocShell>(terminal->docShell));
}

}  // namespace
