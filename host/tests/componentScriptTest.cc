// Components called from page script through the generic bridge, and the
// principal rule: only the host's own pages may create or call them.
#include "host/prmem.h"
#include "host/voDOMDocumentFactory.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voGenericFactory.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocument.h"
#include "host/voIPrincipal.h"
#include "host/voScriptInterface.h"
#include "scriptTest.h"

namespace {

// The methods cover the kinds of argument the bridge has to carry: raw and voString text, numbers,
// booleans, interface pointers, out parameters and a bare failure code. Script reaches a method
// through its entry in kTestWidgetMembers, so a new one must be listed there too.
class voITestWidget : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{7d1c0a40-2b3e-4f5a-9c6d-0e1f2a3b4c01}")
  virtual voresult Echo(const PRUnichar* text, PRUnichar** result) = 0;
  virtual voresult Describe(const voString& name, bool loud, uint32_t times, voString& result) = 0;
  virtual voresult Split(const voString& text, int32_t at, voString& head, voString& tail) = 0;
  virtual voresult Fail() = 0;
  virtual voresult MakeChild(voITestWidget** child) = 0;
  virtual voresult IsMe(voITestWidget* other, bool* same) = 0;
  virtual voresult GetCount(int32_t* count) = 0;
  virtual voresult SetCount(int32_t count) = 0;
  // Whether `window` is a window showing a document.
  virtual voresult ShowsDocument(voIDOMWindow* window, bool* result) = 0;
};

class TestWidget final : public voSupportsImpl<TestWidget, voITestWidget> {
 public:
  // A null text gives a null result, which script sees as null and not as an empty string. The
  // copy is allocated by the host and passes to the caller, who must free it.
  voresult Echo(const PRUnichar* text, PRUnichar** result) override {
    *result = text ? VO_CopyToHostUCS2(u"<" + voString::FromRaw(text) + u">") : nullptr;
    return VO_OK;
  }
  voresult Describe(const voString& name, bool loud, uint32_t times, voString& result) override {
    // Appends to `result` and does not clear it first, so the caller must pass an empty string.
    // With 'ab', loud and 3 the loop builds ab!ab!ab!; with 0 times it adds nothing.
    for (uint32_t i = 0; i < times; ++i) result += loud ? voString(name + u"!") : name;
    return VO_OK;
  }
  voresult Split(const voString& text, int32_t at, voString& head, voString& tail) override {
    // `at` may equal the length, which gives an empty tail. Split('ab', 9) stops here because 9 is
    // past 2, before either output is written.
    if (at < 0 || static_cast<size_t>(at) > text.size()) return VO_ERROR_INVALID_ARG;
    head = text.substr(0, at);
    tail = text.substr(at);
    return VO_OK;
  }
  voresult Fail() override { return VO_ERROR_NOT_AVAILABLE; }
  // The reference added here belongs to the caller. The child has its own count_ and keeps no tie
  // to its maker.
  voresult MakeChild(voITestWidget** child) override {
    *child = new TestWidget();
    (*child)->AddRef();
    return VO_OK;
  }
  // Compares identity through VO_SameObject, because one object can be held through different
  // interface pointers.
  voresult IsMe(voITestWidget* other, bool* same) override {
    *same = VO_SameObject(other, static_cast<voITestWidget*>(this));
    return VO_OK;
  }
  voresult GetCount(int32_t* count) override {
    *count = count_;
    return VO_OK;
  }
  voresult SetCount(int32_t count) override {
    count_ = count;
    return VO_OK;
  }
  // A null window, a failing GetDocument and a missing document all give false with VO_OK, so
  // script gets an answer and not an exception. The && keeps a null window from being called.
  voresult ShowsDocument(voIDOMWindow* window, bool* result) override {
    voCOMPtr<voIDOMDocument> doc;
    *result = window && VO_SUCCEEDED(window->GetDocument(doc.OutParam())) && doc;
    return VO_OK;
  }

 private:
  // Script sees this as the property `count`, read and written through GetCount and SetCount.
  int32_t count_ = 0;
};

// In script the last out parameter becomes the value of the call, while an earlier one is stored
// in the `value` property of an object the script passes in, as with Split's head.
const voScriptMember kTestWidgetMembers[] = {
    VO_SCRIPT_METHOD(voITestWidget, Echo),
    VO_SCRIPT_METHOD(voITestWidget, Describe),
    VO_SCRIPT_METHOD(voITestWidget, Split),
    VO_SCRIPT_METHOD(voITestWidget, Fail),
    VO_SCRIPT_METHOD(voITestWidget, MakeChild),
    VO_SCRIPT_METHOD(voITestWidget, IsMe),
    VO_SCRIPT_PROPERTY("count", voITestWidget, GetCount, SetCount),
    VO_SCRIPT_METHOD(voITestWidget, ShowsDocument),
};

// Must stay the same as the contract ID written out inside kCreate, or the script looks up a class
// that was not registered.
const char kContract[] = "@orva-host.org/test/widget;1";

class ComponentScriptTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    VO_RegisterScriptInterface({"voITestWidget", voITestWidget::GetIID(), kTestWidgetMembers});
    voCOMPtr<voIComponentManager> cm;
    ASSERT_EQ(VO_GetComponentManager(cm.OutParam()), VO_OK);
    voCOMPtr<voIFactory> factory(new voGenericFactory<TestWidget>());
    // TearDown withdraws the interface but not this factory. The final true asks to replace an
    // existing registration, so the call also succeeds where an earlier one still stands.
    ASSERT_EQ(cm->RegisterFactory(VO_ParseID("{7d1c0a40-2b3e-4f5a-9c6d-0e1f2a3b4c02}"),
                                  "Test Widget", kContract, factory.get(), true),
              VO_OK);
  }
  void TearDown() override {
    VO_UnregisterScriptInterface(voITestWidget::GetIID());
    ScriptTest::TearDown();
  }
};

// Leaves the new widget in the page's global `w`, which the later Eval calls rely on.
const char kCreate[] =
    "var w = Components.classes['@orva-host.org/test/widget;1']"
    "    .createInstance(Components.interfaces.voITestWidget);";

}  // namespace

TEST_F(ComponentScriptTest, ChromePageCreatesAComponentAndCallsIt) {
  // One page serves all the cases, so `w` and whatever a case stores in it carry over to the cases
  // after it.
  Load("chrome.html", std::string("<html><body><script>") + kCreate + "</script></body></html>");
  // Results are compared as text, so null reads "null". Arguments are converted by the bridge: in
  // Describe('ab', 0, '2') the 0 becomes false and '2' becomes 2, giving abab. A failure code
  // turns into an exception whose message holds the method's name and the code in hex.
  struct Case {
    const char* script;
    const char* result;
  } cases[] = {
      {"w.Echo('hi')", "<hi>"},
      {"w.Echo('\\u00e9\\u4e2d')", "<\xc3\xa9\xe4\xb8\xad>"},
      {"w.Echo(null)", "null"},
      {"w.Describe('ab', true, 3)", "ab!ab!ab!"},
      {"w.Describe('ab', 0, '2')", "abab"},
      // Missing arguments read as undefined: an empty text, zero, false.
      {"'[' + w.Describe('ab') + ']' + w.Describe('x', true, 1)", "[]x!"},
      {"var head = {}; var tail = w.Split('terminal', 4, head); head.value + '|' + tail",
       "term|inal"},
      {"w.count = 41; w.count + 1", "42"},
      {"var c = w.MakeChild(); (c !== w) + ',' + c.IsMe(c) + ',' + w.IsMe(c)", "true,true,false"},
      {"w.MakeChild().Describe('x', false, 1)", "x"},
      // The page's window is its document's window to a component.
      {"w.ShowsDocument(window) + ',' + w.ShowsDocument(self) + ',' + w.ShowsDocument(null)",
       "true,true,false"},
      {"try { w.Fail(); 'no' } catch (e) { e.message }", "Fail: failed (0x80040111)"},
      {"try { w.Split('ab', 9, {}); 'no' } catch (e) { e.message }", "Split: failed (0x80070057)"},
      {"try { w.IsMe({}); 'no' } catch (e) { e.name }", "TypeError"},
      {"try { Components.classes['@nowhere/none;1'].createInstance("
       "Components.interfaces.voITestWidget); 'no' } catch (e) { 'thrown' }",
       "thrown"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
}

TEST_F(ComponentScriptTest, OtherPagesGetASecurityError) {
  // A local file is content, whatever it asks for.
  LoadAsFile("content.html",
             std::string("<html><body><script>var outcome;"
                         "try {") +
                 kCreate + "outcome = 'created'; } catch (e) { outcome = e.name; }"
                           "</script></body></html>");
  EXPECT_EQ(Eval("outcome"), "SecurityError");

  // So is a document without an address of its own, as streamed
  // documents are.
  voCOMPtr<voIDOMHTMLDocument> streamed;
  ASSERT_EQ(VO_NewHTMLDocument("", streamed.OutParam()), VO_OK);
  voString result;
  bool undefined = true;
  // Goes straight to the engine so that `streamed` can be named as the document the script runs
  // for. The value is that of the last expression reached: 'created', or the name of the
  // exception.
  EXPECT_EQ(VO_GetDefaultScriptEngine()->Evaluate(
                streamed.get(),
                voString::FromUTF8(std::string("try {") + kCreate + "'created' } catch (e) { e.name }"),
                nullptr, nullptr, "", 0, result, &undefined),
            VO_OK);
  EXPECT_EQ(result, u"SecurityError");
}

TEST_F(ComponentScriptTest, AComponentHandedToAnUntrustedPageCannotBeCalled) {
  Load("chrome.html", std::string("<html><body><script>") + kCreate + "</script></body></html>");
  // A trusted page made it; the same heap under a content principal must
  // not call it. The principal is decided each time the host runs script.
  auto doc = VO_Query<voIDocument>(Document());
  auto ssm = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
  voCOMPtr<voIPrincipal> content;
  ASSERT_EQ(ssm->GetCodebasePrincipal("http://example.org/", content.OutParam()), VO_OK);
  // The principal changes after `w` exists, so the refusals below come from a check made at the
  // call and not from the one made at creation.
  ASSERT_EQ(doc->SetPrincipal(content.get()), VO_OK);
  EXPECT_EQ(Eval("try { w.Echo('x') } catch (e) { e.name }"), "SecurityError");
  // Setting a property runs SetCount and so needs the same permission as calling a method.
  EXPECT_EQ(Eval("try { w.count = 3; 'set' } catch (e) { e.name }"), "SecurityError");
}
