// Test fixture: pages written to a temporary package directory ("page"),
// loaded into a document shell, and script evaluated in them.
#ifndef HOST_TESTS_SCRIPTTEST_H
#define HOST_TESTS_SCRIPTTEST_H

#include <stdlib.h>

#include <fstream>
#include <string>

#include "host/voChromeRegistry.h"
#include "host/voDOMEvents.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMElement.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIScriptContext.h"
#include "host/voIURI.h"
#include "hostTest.h"

// Each test gets its own package directory and its own shell. The ASSERT macros inside the void
// helpers return from the helper alone, so after a failed Load the test body still goes on with
// whatever the shell holds.
class ScriptTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // mkdtemp replaces the six X's in place, so the template has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vo-script-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(VO_RegisterChromePackage("page", dir_.c_str()), VO_OK);
    ASSERT_EQ(VO_NewDocShell(shell_.OutParam()), VO_OK);
  }
  void TearDown() override {
    // The shell is released while its files still exist and before HostTest::TearDown runs.
    shell_ = nullptr;
    std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
    HostTest::TearDown();
  }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so a load that follows reads the whole text.
    std::ofstream(dir_ + "/" + name) << text;
  }
  // Writes the page and loads it from the package (system principal).
  void Load(const std::string& name, const std::string& html) {
    Write(name, html);
    LoadAddress("chrome://page/content/" + name);
  }
  // Writes the page and loads it as a local file (a content principal).
  void LoadAsFile(const std::string& name, const std::string& html) {
    Write(name, html);
    LoadAddress("file://" + dir_ + "/" + name);
  }
  void LoadAddress(const std::string& address) {
    voCOMPtr<voIURI> uri;
    ASSERT_EQ(VO_NewURI(address.c_str(), uri.OutParam()), VO_OK);
    ASSERT_EQ(shell_->LoadURI(uri.get(), nullptr, 0), VO_OK);
  }

  // Accepts a shell, which is asked for its global object, or an object that is itself the global.
  // status is written only once a context was found and the script was evaluated.
  std::string EvalIn(voISupports* windowOrShell, const char* script, voresult* status = nullptr) {
    auto global = VO_GetInterface<voIScriptGlobalObject>(windowOrShell);
    if (!global) global = VO_Query<voIScriptGlobalObject>(windowOrShell);
    voCOMPtr<voIScriptContext> context;
    if (!global || VO_FAILED(global->GetContext(context.OutParam()))) return "<no context>";
    voString result;
    bool undefined = true;
    voresult rv = context->EvaluateString(voString::FromUTF8(script), nullptr, nullptr, "test", 1,
                                          nullptr, result, &undefined);
    if (status) *status = rv;
    return result.ToUTF8();
  }
  std::string Eval(const char* script) { return EvalIn(shell_.get(), script); }
  voresult EvalStatus(const char* script) {
    voresult rv = VO_OK;
    EvalIn(shell_.get(), script, &rv);
    return rv;
  }

  voCOMPtr<voIDOMDocument> Document() {
    voCOMPtr<voIDOMDocument> doc;
    shell_->GetDocument(doc.OutParam());
    return doc;
  }
  voCOMPtr<voIDOMElement> Element(const char* id) {
    voCOMPtr<voIDOMElement> e;
    if (auto doc = Document()) doc->GetElementById(voString::FromUTF8(id), e.OutParam());
    return e;
  }
  // Returns the status of the first step that fails, otherwise that of DispatchEvent. notCanceled
  // is not touched if the target is null or the event cannot be created.
  voresult Click(const voCOMPtr<voIDOMElement>& target, bool* notCanceled) {
    if (!target) return VO_ERROR_NULL_POINTER;
    voDOMEventInit init;
    init.type = u"click";
    voCOMPtr<voIDOMEvent> event;
    voresult rv = VO_NewDOMEvent(voEventKind::Mouse, init, event.OutParam());
    if (VO_FAILED(rv)) return rv;
    auto targetNode = VO_Query<voIDOMEventTarget>(target.get());
    return targetNode->DispatchEvent(event.get(), notCanceled);
  }

  std::string dir_;
  voCOMPtr<voIDocShell> shell_;
};

#endif
