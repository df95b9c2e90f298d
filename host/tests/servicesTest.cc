/*
 * Drives the host's services as a client would: each test gets a service by contract ID or from a
 * factory function, changes it and reads the result back through its getters. Preferences travel
 * through temporary files that the fixture creates and deletes. Script runs in the context of a
 * fresh document shell, where registered native functions leave a record of their calls. A test
 * that registers functions or a handler removes them before it ends, so that nothing is left
 * pointing at its locals or adding to later results.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "host/prmem.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voIAppShellService.h"
#include "host/voIClipboard.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIDocument.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voILookAndFeel.h"
#include "host/voIPref.h"
#include "host/voIScriptContext.h"
#include "hostTest.h"

namespace {

// Collects the paths of the temporary files a test makes, so that TearDown removes them even when
// an ASSERT ended the test early.
class ServicesTest : public HostTest {
 protected:
  std::string TempFile(const std::string& text) {
    char path[] = "/tmp/vo-prefs-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // mkstemp has already created the file under a unique name; the text is written by path below,
    // so the descriptor is not needed further.
    close(fd);
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const auto& f : files_) std::remove(f.c_str());
    HostTest::TearDown();
  }
  std::vector<std::string> files_;
};

TEST_F(ServicesTest, PreferencesComeFromAPreferencesFile) {
  auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
  ASSERT_TRUE(prefs);
  // One file mixes the accepted forms: both function names, both quote styles, line, hash and
  // block comments, a comment in front of an entry on the same line, a negative number and string
  // escapes.
  std::string path = TempFile(
      "// security settings\n"
      "pref(\"security.checkscriptedaccess\", true);\n"
      "user_pref('javascript.security_policy', \"default\"); # trailing comment\n"
      "/* a block\n comment */ user_pref(\"security.policy.default.htmldocument.cookie\", "
      "\"sameOrigin\");\n"
      "pref(\"browser.count\", -12);\n"
      "pref(\"text.escapes\", \"a\\\"b\\\\c\\n\\u00e9\");\n");
  ASSERT_EQ(prefs->ReadPrefFile(path.c_str()), VO_OK);

  bool check = false;
  ASSERT_EQ(prefs->GetBoolPref(VO_PREF_CHECK_SCRIPTED_ACCESS, &check), VO_OK);
  EXPECT_TRUE(check);
  char* policy = nullptr;
  ASSERT_EQ(prefs->GetCharPref("javascript.security_policy", &policy), VO_OK);
  // The value of one preference forms part of the name of the next: "default" gives
  // security.policy.default.htmldocument.cookie, which the file sets to sameOrigin.
  std::string key = std::string("security.policy.") + policy + ".htmldocument.cookie";
  // GetCharPref hands its caller a string to release with PR_Free, so each successful call here is
  // paired with one.
  PR_Free(policy);
  char* cookie = nullptr;
  ASSERT_EQ(prefs->GetCharPref(key.c_str(), &cookie), VO_OK);
  EXPECT_STREQ(cookie, "sameOrigin");
  PR_Free(cookie);
  int32_t n = 0;
  ASSERT_EQ(prefs->GetIntPref("browser.count", &n), VO_OK);
  EXPECT_EQ(n, -12);
  char* escaped = nullptr;
  ASSERT_EQ(prefs->GetCharPref("text.escapes", &escaped), VO_OK);
  EXPECT_STREQ(escaped, "a\"b\\c\n\xc3\xa9");
  PR_Free(escaped);

  // Unset names and wrong types fail and leave the out value alone.
  bool untouched = true;
  EXPECT_EQ(prefs->GetBoolPref("no.such.pref", &untouched), VO_ERROR_FAILURE);
  EXPECT_EQ(prefs->GetBoolPref("browser.count", &untouched), VO_ERROR_FAILURE);
  EXPECT_TRUE(untouched);
  char* none = nullptr;
  // This preference exists but holds a boolean, so the failure comes from the type and not from a
  // missing name.
  EXPECT_EQ(prefs->GetCharPref(VO_PREF_CHECK_SCRIPTED_ACCESS, &none), VO_ERROR_FAILURE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(prefs->ReadPrefFile("/nonexistent/prefs.js"), VO_ERROR_FILE_NOT_FOUND);
}

// The broken lines stand between two good ones. Reading reports failure for the file as a whole,
// yet both good entries must be set, which shows that the parser picks up again after an error.
TEST_F(ServicesTest, MalformedPreferenceLinesAreSkipped) {
  auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
  std::string path = TempFile(
      "pref(\"good.one\", true);\n"
      "pref(\"missing.semicolon\", true)\n"
      "pref(\"bad.value\", maybe);\n"
      "pref(unquoted, 1);\n"
      "pref(\"unterminated, 1);\n"
      "something_else(\"x\", 1);\n"
      "pref(\"good.two\", \"yes\");\n");
  EXPECT_EQ(prefs->ReadPrefFile(path.c_str()), VO_ERROR_FAILURE);
  bool b = false;
  EXPECT_EQ(prefs->GetBoolPref("good.one", &b), VO_OK);
  char* s = nullptr;
  ASSERT_EQ(prefs->GetCharPref("good.two", &s), VO_OK);
  EXPECT_STREQ(s, "yes");
  PR_Free(s);
  for (const char* name : {"missing.semicolon", "bad.value", "unquoted"}) {
    // Starts as true so that a HasPref that writes nothing fails the check as well.
    bool has = true;
    prefs->HasPref(name, &has);
    EXPECT_FALSE(has) << name;
  }
}

TEST_F(ServicesTest, PreferencesSurviveSavingAndReading) {
  auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
  prefs->SetBoolPref("a.bool", false);
  prefs->SetIntPref("a.int", 7);
  // A quote, a backslash and a line break would each damage a quoted entry if they were written
  // without escaping.
  prefs->SetCharPref("a.string", "quote\" and \\ and\nline");
  std::string path = TempFile("");
  ASSERT_EQ(prefs->WritePrefFile(path.c_str()), VO_OK);
  // Clearing the values between writing and reading means that the getters below can only return
  // what came from the file.
  prefs->ClearPref("a.bool");
  prefs->ClearPref("a.int");
  prefs->ClearPref("a.string");
  ASSERT_EQ(prefs->ReadPrefFile(path.c_str()), VO_OK);
  // The starting values differ from the saved ones, so a getter that succeeds without writing is
  // noticed.
  bool b = true;
  int32_t i = 0;
  char* s = nullptr;
  EXPECT_EQ(prefs->GetBoolPref("a.bool", &b), VO_OK);
  EXPECT_FALSE(b);
  EXPECT_EQ(prefs->GetIntPref("a.int", &i), VO_OK);
  EXPECT_EQ(i, 7);
  ASSERT_EQ(prefs->GetCharPref("a.string", &s), VO_OK);
  EXPECT_STREQ(s, "quote\" and \\ and\nline");
  PR_Free(s);
}

TEST_F(ServicesTest, OnlyTheSystemPrincipalIsTrusted) {
  auto ssm = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
  ASSERT_TRUE(ssm);
  voCOMPtr<voIPrincipal> system, web, same;
  ssm->GetSystemPrincipal(system.OutParam());
  ssm->GetCodebasePrincipal("http://example.invalid:8080/a/b.html", web.OutParam());
  // Same scheme, host and port as web, but with the host in capitals and another path: equality
  // goes by origin and ignores the case of the host.
  ssm->GetCodebasePrincipal("http://EXAMPLE.invalid:8080/other", same.OutParam());
  bool isSystem = false;
  ssm->IsSystemPrincipal(system.get(), &isSystem);
  EXPECT_TRUE(isSystem);
  ssm->IsSystemPrincipal(web.get(), &isSystem);
  EXPECT_FALSE(isSystem);
  // A null principal is answered with false and does not count as the system.
  ssm->IsSystemPrincipal(nullptr, &isSystem);
  EXPECT_FALSE(isSystem);
  voCString origin;
  web->GetOrigin(origin);
  EXPECT_EQ(origin, "http://example.invalid:8080");
  bool equal = false;
  web->Equals(same.get(), &equal);
  EXPECT_TRUE(equal);
  web->Equals(system.get(), &equal);
  EXPECT_FALSE(equal);
  // A document may be given the system principal by the host.
  voCOMPtr<voIDocShell> shell;
  ASSERT_EQ(VO_NewDocShell(shell.OutParam()), VO_OK);
  voCOMPtr<voIDOMDocument> doc;
  shell->GetDocument(doc.OutParam());
  auto content = VO_Query<voIDocument>(doc);
  voCOMPtr<voIPrincipal> p;
  content->GetPrincipal(p.OutParam());
  ssm->IsSystemPrincipal(p.get(), &isSystem);
  EXPECT_FALSE(isSystem);  // about:blank
  content->SetPrincipal(system.get());
  content->GetPrincipal(p.OutParam());
  ssm->IsSystemPrincipal(p.get(), &isSystem);
  EXPECT_TRUE(isSystem);
}

TEST_F(ServicesTest, ScriptsEvaluateInTheDocumentsContext) {
  voCOMPtr<voIDocShell> shell;
  ASSERT_EQ(VO_NewDocShell(shell.OutParam()), VO_OK);
  auto global = VO_GetInterface<voIScriptGlobalObject>(shell.get());
  ASSERT_TRUE(global);
  voCOMPtr<voIScriptContext> context;
  ASSERT_EQ(global->GetContext(context.OutParam()), VO_OK);
  auto engine = VO_GetDefaultScriptEngine();
  // Calls recorded earlier would upset the count of two checked after the loop.
  engine->ClearCalls();
  engine->DefineFunction(
      "MetaDefault", [](const std::vector<voScriptValue>& args, voScriptValue* result) {
        *result = voScriptValue::FromString(u"<b>" + args.at(0).ToString() + u"</b>");
        return VO_OK;
      });
  // Leaves the result unset, which the evaluation must report as undefined with an empty string.
  engine->DefineFunction("ScrollPageDownKey",
                         [](const std::vector<voScriptValue>&, voScriptValue*) { return VO_OK; });
  // The expected values follow script rules: (2 + 3) * 4 - 1 / 2 is 20 - 0.5, so "19.5", and 'a' +
  // 1 + 2 joins from left to right into "a12". A return at top level ends the script with its
  // value. Unknown names and syntax errors both give VO_ERROR_FAILURE.
  struct Case {
    const char* script;
    voresult rv;
    const char* result;
    bool undefined;
  } cases[] = {
      {"1+1", VO_OK, "2", false},
      {"(2 + 3) * 4 - 1 / 2", VO_OK, "19.5", false},
      {"'a' + 1 + 2", VO_OK, "a12", false},
      {"false", VO_OK, "false", false},
      {"MetaDefault(\"/tmp\");", VO_OK, "<b>/tmp</b>", false},
      {"ScrollPageDownKey(0,0);", VO_OK, "", true},
      {"return 'done'; NotReached()", VO_OK, "done", false},
      {"'x\\u0041\\'y'", VO_OK, "xA'y", false},
      {"", VO_OK, "", true},
      {"NoSuchFunction()", VO_ERROR_FAILURE, "", true},
      {"1 +", VO_ERROR_FAILURE, "", true},
      {"'unterminated", VO_ERROR_FAILURE, "", true},
      {"someVariable", VO_ERROR_FAILURE, "", true},
      {"1 2", VO_ERROR_FAILURE, "", true},
  };
  for (const auto& c : cases) {
    // Both out values start out wrong for a failed run, so an evaluation that fails must itself
    // empty the string and set undefined.
    voString result = u"stale";
    bool undefined = false;
    EXPECT_EQ(
        context->EvaluateString(U(c.script), nullptr, nullptr, "", 0, nullptr, result, &undefined),
        c.rv)
        << c.script;
    EXPECT_EQ(result, U(c.result)) << c.script;
    EXPECT_EQ(undefined, c.undefined) << c.script;
  }
  // Every call of a registered function is recorded, with its arguments and
  // document; the call after the return never ran.
  const auto& calls = engine->Calls();
  // The two are MetaDefault and ScrollPageDownKey; the failed call of NoSuchFunction adds no
  // record. This is an ASSERT because the lines below index into the list.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].function, "MetaDefault");
  EXPECT_EQ(calls[0].documentURL, "about:blank");
  EXPECT_EQ(calls[1].function, "ScrollPageDownKey");
  ASSERT_EQ(calls[1].arguments.size(), 2u);
  EXPECT_EQ(calls[1].arguments[0].ToString(), u"0");
  engine->RemoveFunction("MetaDefault");
  engine->RemoveFunction("ScrollPageDownKey");
  engine->ClearCalls();

  // A context can use an engine of its own.
  auto own = VO_NewDefaultScriptEngine();
  context->SetEngine(own.get());
  voString result;
  bool undefined = true;
  context->EvaluateString(u"6*7", nullptr, nullptr, "", 0, nullptr, result, &undefined);
  EXPECT_EQ(result, u"42");
  // own is destroyed before context, since locals go in reverse order, so the context is taken off
  // that engine first.
  context->SetEngine(nullptr);
}

TEST_F(ServicesTest, ClipboardKeepsFlavours) {
  auto clipboard = VO_GetService<voIClipboard>(VO_CLIPBOARD_CONTRACTID);
  ASSERT_TRUE(clipboard);
  auto out = VO_CreateInstance<voITransferable>(VO_TRANSFERABLE_CONTRACTID);
  ASSERT_TRUE(out);
  voString text = u"echo hi\n";
  auto data = VO_NewSupportsWString(text);
  // The length is in bytes: the text has 8 UTF-16 units, so 16 is passed here and expected back
  // below.
  ASSERT_EQ(out->SetTransferData(VO_FLAVOR_UNICODE, data.get(), text.Length() * 2), VO_OK);
  ASSERT_EQ(clipboard->SetData(out.get(), nullptr, voIClipboard::kGlobalClipboard), VO_OK);
  data->SetData(u"changed later");  // the clipboard kept its own copy

  auto in = VO_CreateInstance<voITransferable>(VO_TRANSFERABLE_CONTRACTID);
  // HTML is asked for first although the clipboard holds no such data; the first transfer data
  // must then be the Unicode text, so a flavour without data is passed over.
  in->AddDataFlavor(VO_FLAVOR_HTML);
  in->AddDataFlavor(VO_FLAVOR_UNICODE);
  ASSERT_EQ(clipboard->GetData(in.get(), voIClipboard::kGlobalClipboard), VO_OK);
  char* flavor = nullptr;
  voCOMPtr<voISupports> got;
  uint32_t length = 0;
  ASSERT_EQ(in->GetFirstTransferData(&flavor, got.OutParam(), &length), VO_OK);
  EXPECT_STREQ(flavor, VO_FLAVOR_UNICODE);
  PR_Free(flavor);
  EXPECT_EQ(length, 16u);
  auto wide = VO_Query<voISupportsWString>(got);
  ASSERT_TRUE(wide);
  PRUnichar* raw = nullptr;
  wide->ToString(&raw);
  // Halving the byte length gives back the 8 units that FromRaw takes.
  EXPECT_EQ(voString::FromRaw(raw, length / 2), text);
  PR_Free(raw);

  // The selection clipboard is separate, and an empty one fills nothing.
  auto other = VO_CreateInstance<voITransferable>(VO_TRANSFERABLE_CONTRACTID);
  other->AddDataFlavor(VO_FLAVOR_UNICODE);
  EXPECT_EQ(clipboard->GetData(other.get(), voIClipboard::kSelectionClipboard), VO_OK);
  EXPECT_EQ(other->GetFirstTransferData(&flavor, got.OutParam(), &length), VO_ERROR_FAILURE);
  bool has = false;
  clipboard->HasDataMatchingFlavors(VO_FLAVOR_UNICODE, voIClipboard::kGlobalClipboard, &has);
  EXPECT_TRUE(has);
  clipboard->EmptyClipboard(voIClipboard::kGlobalClipboard);
  clipboard->HasDataMatchingFlavors(VO_FLAVOR_UNICODE, voIClipboard::kGlobalClipboard, &has);
  EXPECT_FALSE(has);
  EXPECT_EQ(clipboard->SetData(out.get(), nullptr, 5), VO_ERROR_INVALID_ARG);
}

TEST_F(ServicesTest, LookAndFeelAndApplicationShell) {
  auto laf = VO_GetService<voILookAndFeel>(VO_LOOKANDFEEL_CONTRACTID);
  ASSERT_TRUE(laf);
  int32_t width = 0;
  // The metric is read by its number here and set by its name below. Reading 3 through the number
  // afterwards shows that eMetric_CaretWidth and 19 are the same metric, so renumbering the enum
  // breaks this test.
  ASSERT_EQ(laf->GetMetric(19, &width), VO_OK);
  EXPECT_EQ(width, 1);
  laf->SetMetric(voILookAndFeel::eMetric_CaretWidth, 3);
  laf->GetMetric(19, &width);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(laf->GetMetric(999, &width), VO_ERROR_INVALID_ARG);
  EXPECT_EQ(laf->GetMetric(-1, &width), VO_ERROR_INVALID_ARG);

  auto app = VO_GetService<voIAppShellService>(VO_APPSHELLSERVICE_CONTRACTID);
  ASSERT_TRUE(app);
  int quits = 0;
  app->SetQuitHandler([&] { ++quits; });
  EXPECT_EQ(app->Quit(), VO_OK);
  bool requested = false;
  app->GetQuitRequested(&requested);
  EXPECT_TRUE(requested);
  EXPECT_EQ(quits, 1);
  // The handler holds a reference to the local quits, so it is removed before that variable goes
  // out of scope.
  app->SetQuitHandler(nullptr);
}

}  // namespace
