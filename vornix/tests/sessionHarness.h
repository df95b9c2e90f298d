// A session on the terminal's own page with real bash on a real
// pseudo-terminal: a small terminal controller that owns the session and the
// ZureVizu and reads whenever the ZureVizu says output waits, and helpers
// that look at the document the way a user would.
#ifndef VORNIX_TESTS_SESSIONHARNESS_H
#define VORNIX_TESTS_SESSIONHARNESS_H

#include <glib.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "host/voHTMLSerializer.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIObserver.h"
#include "host/voIPref.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "kexVornixSession.h"
#include "vivar/vivar.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"
#include "vornixTest.h"

namespace vornixtest {

// The controller's part that the session needs, with the ZureVizu's
// readiness calls leading to ReadAll. `afterRead` sees the document after
// every read batch.
class TestTerminal final : public voSupportsImpl<TestTerminal, kexIVornixTerminal, voIObserver> {
 public:
  voresult Poll() override {
    if (!session || !zureVizu) return VO_ERROR_NOT_INITIALIZED;
    bool processed = false;
    lastResult = session->ReadAll(zureVizu.get(), &processed);
    ++polls;
    if (afterRead) afterRead();
    return lastResult;
  }
  voresult Observe(voISupports*, const char*, const PRUnichar*) override { return Poll(); }
  // The calls the session does not make on its controller.
  voresult Init(voIDocShell*, kexIVornixShell*, const PRUnichar*, const PRUnichar*) override {
    return VO_OK;
  }
  voresult Finalize() override { return VO_OK; }
  voresult GetCurrentEntryNumber(PRInt32*) override { return VO_ERROR_FAILURE; }
  voresult GetHistory(PRInt32*) override { return VO_ERROR_FAILURE; }
  voresult SetHistory(PRInt32) override { return VO_ERROR_FAILURE; }
  voresult GetPrompt(PRUnichar**) override { return VO_ERROR_FAILURE; }
  voresult SetPrompt(const PRUnichar*) override { return VO_ERROR_FAILURE; }
  voresult GetKeyIgnore(bool*) override { return VO_ERROR_FAILURE; }
  voresult SetKeyIgnore(bool) override { return VO_ERROR_FAILURE; }
  voresult SendTextAux(const voString& text) override {
    voString cookie;
    zureVizu->GetCookie(cookie);
    return SendText(text, cookie.c_str());
  }
  voresult SendText(const voString& text, const PRUnichar* cookie) override {
    return zureVizu->Write(text.c_str(), cookie);
  }
  voresult Paste() override { return VO_ERROR_FAILURE; }
  voresult GetDocument(voIDOMDocument** result) override { return GetDOMDocument(result); }
  voresult GetScreenMode(bool* screen) override { return session->GetScreenMode(screen); }
  voresult MatchesCookie(const PRUnichar*, bool*) override { return VO_ERROR_FAILURE; }
  voresult Resize() override { return VO_ERROR_FAILURE; }
  voresult GetDocShell(voIDocShell** result) override {
    return VO_HandOut(docShell.get(), result);
  }
  voresult GetPresShell(voIPresShell** result) override {
    return docShell->GetPresShell(result);
  }
  voresult GetDOMDocument(voIDOMDocument** result) override {
    return docShell->GetDocument(result);
  }
  voresult GetSelectionController(voISelectionController** result) override {
    voCOMPtr<voIPresShell> shell;
    docShell->GetPresShell(shell.OutParam());
    voCOMPtr<voISelectionController> controller = VO_Query<voISelectionController>(shell);
    if (!controller) return VO_ERROR_FAILURE;
    *result = controller.Take();
    return VO_OK;
  }
  voresult ShowCaret() override {
    voCOMPtr<voISelectionController> controller;
    if (VO_FAILED(GetSelectionController(controller.OutParam()))) return VO_ERROR_FAILURE;
    return controller->SetCaretEnabled(true);
  }
  voresult ScreenSize(PRInt32* r, PRInt32* c, PRInt32* x, PRInt32* y) override {
    *r = rows;
    *c = cols;
    *x = cols * 8;
    *y = rows * 16;
    return VO_OK;
  }

  voCOMPtr<voIDocShell> docShell;
  voCOMPtr<kexIZureVizuAux> zureVizu;
  kexVornixSession* session = nullptr;
  PRInt32 rows = 24, cols = 80;
  voresult lastResult = VO_OK;
  int polls = 0;
  std::function<void()> afterRead;
};

// The text of a node and everything below it.
inline std::string TextOf(voIDOMNode* node) {
  if (!node) return "";
  uint16_t type = 0;
  node->GetNodeType(&type);
  if (type == voIDOMNode::TEXT_NODE) {
    voString data;
    node->GetNodeValue(data);
    return data.ToUTF8();
  }
  std::string text;
  voCOMPtr<voIDOMNode> child;
  node->GetFirstChild(child.OutParam());
  while (child) {
    text += TextOf(child.get());
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  return text;
}

// Nodes in the subtree of `node`, itself included.
inline long CountNodes(voIDOMNode* node) {
  long count = 1;
  voCOMPtr<voIDOMNode> child;
  node->GetFirstChild(child.OutParam());
  while (child) {
    count += CountNodes(child.get());
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  return count;
}

inline std::string AttributeOf(voIDOMNode* node, const char* name) {
  voString value;
  if (auto element = VO_Query<voIDOMElement>(node)) element->GetAttribute(U(name), value);
  return value.ToUTF8();
}

// The children of `node` that are elements.
inline std::vector<voCOMPtr<voIDOMNode>> ElementChildren(voIDOMNode* node) {
  std::vector<voCOMPtr<voIDOMNode>> list;
  voCOMPtr<voIDOMNode> child;
  if (node) node->GetFirstChild(child.OutParam());
  while (child) {
    if (VO_Query<voIDOMElement>(child)) list.push_back(child);
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  return list;
}

class SessionTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The terminal's own package, as installed with the component.
    VO_UnregisterChromePackage("vornix");
    ASSERT_EQ(VO_RegisterChromePackage("vornix", VORNIX_CONTENT_DIR), VO_OK);
    // bash without the machine's start-up files, with a plain prompt; the
    // wrapper keeps the name by which the terminal knows its shell kind.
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

    prefs_ = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
    ASSERT_TRUE(prefs_);
    prefs_->SetBoolPref("security.checkscriptedaccess", true);
    prefs_->SetCharPref("security.policy.default.htmldocument.cookie", "sameOrigin");
    terminal_ = VO_MakeCounted<TestTerminal>();
    terminal_->docShell = LoadPackagePage("vornix.html");
    ASSERT_EQ(terminal_->docShell->GetDocument(doc_.OutParam()), VO_OK);
    voCOMPtr<voIPresShell> presShell;
    terminal_->docShell->GetPresShell(presShell.OutParam());
    session_ = std::make_unique<kexVornixSession>();
    ASSERT_EQ(session_->Init(terminal_.get(), presShell.get(), doc_.get(), 24, 80), VO_OK);
    terminal_->session = session_.get();
  }
  void TearDown() override {
    if (terminal_) {
      if (terminal_->zureVizu) terminal_->zureVizu->CloseAux();
      terminal_->afterRead = nullptr;
      terminal_->session = nullptr;
      terminal_->zureVizu = nullptr;
      terminal_->docShell = nullptr;
    }
    if (session_) session_->Finalize();
    session_.reset();
    terminal_ = nullptr;
    doc_ = nullptr;
    prefs_ = nullptr;
    HostFixture::TearDown();
  }

  // Starts the shell and waits for its first idle prompt.
  void StartShell(int options = 0) {
    ASSERT_EQ(VO_NewZureVizuAux(terminal_->zureVizu.OutParam()), VO_OK);
    voString cookie;
    ASSERT_EQ(terminal_->zureVizu->OpenAux(nullptr, nullptr, nullptr, options, -1, 24, 80, 0, 0,
                                           doc_.get(), terminal_.get(), cookie),
              VO_OK);
    ASSERT_TRUE(WaitFor([&] { return CommandOf(Current()) == "" && PromptOf(Current()) == "$ "; }))
        << Html();
    // The first write turns input echo on and sends the shell's init line.
    Type("");
    Settle();
  }

  void Type(const std::string& text) {
    ASSERT_EQ(terminal_->zureVizu->Write(U(text.c_str()).get(), Cookie().get()), VO_OK) << text;
  }
  voString Cookie() {
    voString cookie;
    terminal_->zureVizu->GetCookie(cookie);
    return cookie;
  }

  // Runs the main loop until `done` holds or `limitMs` pass.
  bool WaitFor(const std::function<bool()>& done, int limitMs = 10000) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs))
        return false;
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return true;
  }
  // Lets the shell reach an idle prompt of a new entry after a command.
  bool RunCommand(const std::string& command, int limitMs = 10000) {
    PRInt32 before = EntryNumber();
    Type(command + "\n");
    return WaitFor([&] { return EntryNumber() > before && CommandOf(Current()).empty(); },
                   limitMs);
  }
  // Waits until nothing has been read for a short while.
  void Settle(int quietMs = 150) {
    int polls = -1;
    while (polls != terminal_->polls) {
      polls = terminal_->polls;
      WaitFor([] { return false; }, quietMs);
    }
  }

  PRInt32 EntryNumber() {
    PRInt32 n = 0;
    session_->GetCurrentEntryNumber(&n);
    return n;
  }
  voCOMPtr<voIDOMNode> ById(const std::string& id) {
    voCOMPtr<voIDOMElement> element;
    doc_->GetElementById(U(id.c_str()), element.OutParam());
    return voCOMPtr<voIDOMNode>(element);
  }
  static std::string Id(const char* kind, int n) { return kind + std::to_string(n); }
  int Current() { return EntryNumber(); }
  // The prompt's text, without the icon's spacing.
  std::string PromptOf(int n) {
    auto parts = ElementChildren(ById(Id("prompt", n)).get());
    return parts.empty() ? "" : TextOf(parts[0].get());
  }
  std::string CommandOf(int n) { return TextOf(ById(Id("command", n)).get()); }
  std::string OutputOf(int n) { return TextOf(ById(Id("output", n)).get()); }
  // The output as its lines show: each block of the output (a PRE of
  // lines, a mixed line) starts on a line of its own. Lines that arrive in
  // separate reads may sit in separate blocks.
  std::string OutputLinesOf(int n) {
    std::string lines;
    for (auto& block : ElementChildren(ById(Id("output", n)).get()))
      lines += (lines.empty() ? "" : "\n") + TextOf(block.get());
    return lines;
  }
  std::string Html() {
    voString html;
    VO_SerializeToHTML(doc_.get(), html);
    return html.ToUTF8();
  }
  voCOMPtr<voIDOMNode> SessionNode() { return ById("session"); }

  voCOMPtr<voIPref> prefs_;
  voCOMPtr<TestTerminal> terminal_;
  voCOMPtr<voIDOMDocument> doc_;
  std::unique_ptr<kexVornixSession> session_;
};

}  // namespace vornixtest

#endif
