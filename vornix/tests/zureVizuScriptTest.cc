// The terminal's chrome page drives a ZureVizu from its own script: created
// by contract ID, opened on the page's document, written to and polled with
// the document's cookie.
#include <stdlib.h>

#include "host/voDefaultScriptEngine.h"
#include "host/voGenericFactory.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIScriptContext.h"
#include "host/voIURI.h"
#include "host/voIPref.h"
#include "host/voMainLoop.h"
#include "kexZureVizu.h"
#include "vornixTest.h"

namespace {

using namespace vornixtest;

// Has to equal the string the page's script looks up in Components.classes, as the factory is
// registered under it.
const char kContract[] = "@orva-host.org/vornix/zurevizu;1";

class ZureVizuScriptTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The shell's surroundings are fixed before the page starts it. ENV is removed because an
    // interactive sh would read the start-up file it names.
    setenv("SHELL", "/bin/sh", 1);
    setenv("PS1", "$ ", 1);
    unsetenv("ENV");
    auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
    ASSERT_TRUE(prefs);
    // Opening a terminal is refused unless this preference and the cookie policy below have these
    // values.
    ASSERT_EQ(prefs->SetBoolPref("security.checkscriptedaccess", true), VO_OK);
    ASSERT_EQ(prefs->SetCharPref("security.policy.default.htmldocument.cookie", "sameOrigin"),
              VO_OK);
    voCOMPtr<voIComponentManager> cm;
    ASSERT_EQ(VO_GetComponentManager(cm.OutParam()), VO_OK);
    voCOMPtr<voIFactory> factory(new voGenericFactory<kexZureVizu>());
    ASSERT_EQ(cm->RegisterFactory(VO_ParseID(KEX_ZUREVIZU_CID), "ZureVizu Component", kContract,
                                  factory.get(), true),
              VO_OK);
    VO_RegisterZureVizuScripting();
    // Gives the page a way to end the main loop once it has seen its output.
    VO_GetDefaultScriptEngine()->DefineFunction(
        "QuitLoop", [](const std::vector<voScriptValue>&, voScriptValue*) {
          VO_QuitMainLoop();
          return VO_OK;
        });
  }
  void TearDown() override {
    VO_GetDefaultScriptEngine()->RemoveFunction("QuitLoop");
    HostFixture::TearDown();
  }
};

}  // namespace

TEST_F(ZureVizuScriptTest, ChromePageOpensWritesAndReadsTheTerminal) {
  // The page first writes with a wrong cookie and keeps the exception's message, then sends the
  // real command. The shell computes 40+2, so "scripted-42" can come only from the command's
  // output and not from the echo of the typed line. The timer polls because Open takes no
  // observer, and a null text means nothing was ready.
  WritePackageFile(
      "vornix.html",
      "<html><body><div id='session'></div><script>\n"
      "var z = Components.classes['@orva-host.org/vornix/zurevizu;1']\n"
      "    .createInstance(Components.interfaces.kexIZureVizu);\n"
      "z.Open('', '', '', 0, -1, document);\n"
      "var cookie = document.cookie;\n"
      "var wrong;\n"
      "try { z.Write('echo never\\n', 'vornix=00000000000'); wrong = 'accepted'; }\n"
      "catch (e) { wrong = e.message; }\n"
      "z.Write('echo scripted-$((40+2))\\n', cookie);\n"
      "var seen = '', done = false, codes = [];\n"
      "var poll = setInterval(function () {\n"
      "  var ops = {}, vals = {}, row = {}, col = {};\n"
      "  var text = z.Read(ops, vals, row, col, cookie);\n"
      "  if (text !== null) { seen += text; codes.push(typeof ops.value); }\n"
      "  if (seen.indexOf('scripted-42') >= 0) {\n"
      "    done = true; clearInterval(poll); z.Close(cookie); QuitLoop();\n"
      "  }\n"
      "}, 5);\n"
      "</script></body></html>");
  voCOMPtr<voIDocShell> shell = LoadPackagePage("vornix.html");
  ASSERT_EQ(VO_RunDocument(shell.get()), VO_OK);
  // Evaluates in the page's own script context, which is why the variables its script declared at
  // top level can be read after the loop has ended.
  auto eval = [&](const char* code) {
    auto global = VO_GetInterface<voIScriptGlobalObject>(shell.get());
    voCOMPtr<voIScriptContext> context;
    global->GetContext(context.OutParam());
    voString result;
    bool undefined = true;
    context->EvaluateString(voString::FromUTF8(code), nullptr, nullptr, "test", 1, nullptr,
                            result, &undefined);
    return result.ToUTF8();
  };
  EXPECT_EQ(eval("done"), "true");
  EXPECT_EQ(eval("/^vornix=[0-9a-f]{11}$/.test(cookie)"), "true");
  EXPECT_EQ(eval("wrong"), "Write: failed (0x80004005)");
  // Out parameters reach the script as objects whose `value` is filled in, so the opcodes must
  // have become a number there.
  EXPECT_EQ(eval("codes[0]"), "number");
}
