#include "shellLifecycle.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/voIDOMDocument.h"
#include "host/voIDOMElement.h"
#include "terminalPage.h"

namespace {

// The terminal closes its session (when the shell has exited, or on an
// error) by appending this line to the page; a failed read means the shell
// is gone.
constexpr char kClosedClass[] = "errmsg";
constexpr char kShellGoneCode[] = "(code zureVizuReadAux)";

// How often the page is looked at for the closing line. The terminal gives
// no other notice of its end; a tenth of a second is quick for a person and
// costs nothing.
constexpr guint kCheckIntervalMs = 100;

std::string TextBelow(voIDOMNode* node) {
  std::string text;
  voCOMPtr<voIDOMNode> child;
  node->GetFirstChild(child.OutParam());
  while (child) {
    uint16_t type = 0;
    child->GetNodeType(&type);
    if (type == voIDOMNode::TEXT_NODE) {
      voString data;
      child->GetNodeValue(data);
      text += data.ToUTF8();
    } else {
      text += TextBelow(child.get());
    }
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  return text;
}

}  // namespace

bool ShellLifecycle::CanStartShell(std::string* error) {
  const char* configured = getenv("SHELL");
  // The terminal falls back to /bin/sh, as a login does.
  std::string shell = configured && *configured ? configured : "/bin/sh";
  struct stat info {};
  if (stat(shell.c_str(), &info) != 0) {
    *error = "no shell to start: " + shell + " (" + strerror(errno) + "); set SHELL";
    return false;
  }
  if (!S_ISREG(info.st_mode) || access(shell.c_str(), X_OK) != 0) {
    *error = "no shell to start: " + shell + " is not an executable file; set SHELL";
    return false;
  }
  return true;
}

ShellLifecycle::~ShellLifecycle() {
  if (source_) g_source_remove(source_);
}

void ShellLifecycle::Watch(EndHandler onEnd) {
  onEnd_ = std::move(onEnd);
  if (!source_) source_ = g_timeout_add(kCheckIntervalMs, &ShellLifecycle::Check, this);
}

gboolean ShellLifecycle::Check(gpointer data) {
  auto* self = static_cast<ShellLifecycle*>(data);
  std::string message = self->ClosingMessage();
  if (message.empty()) return G_SOURCE_CONTINUE;
  self->source_ = 0;
  int status = message.find(kShellGoneCode) != std::string::npos ? 0 : 1;
  if (self->onEnd_) {
    auto onEnd = std::move(self->onEnd_);
    self->onEnd_ = nullptr;
    onEnd(status, message);
  }
  return G_SOURCE_REMOVE;
}

std::string ShellLifecycle::ClosingMessage() {
  voIDocShell* shell = page_->DocShell();
  if (!shell) return "";
  voCOMPtr<voIDOMDocument> document;
  shell->GetDocument(document.OutParam());
  voCOMPtr<voIDOMElement> session;
  if (!document || VO_FAILED(document->GetElementById(u"session", session.OutParam())) || !session)
    return "";
  voCOMPtr<voIDOMNode> last;
  session->GetLastChild(last.OutParam());
  voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(last);
  if (!element) return "";
  voString className;
  element->GetAttribute(u"class", className);
  if (className.ToUTF8() != kClosedClass) return "";
  std::string text = TextBelow(element.get());
  return text.empty() ? "session closed" : text;
}

void ShellLifecycle::HangUp() {
  if (hungUp_) return;
  hungUp_ = true;
  if (source_) g_source_remove(source_);
  source_ = 0;
  onEnd_ = nullptr;
  // Also after the terminal closed its session itself: closing the shell
  // object is what lets go of the terminal, its listeners and the page's
  // objects (they hold one another).
  page_->Evaluate(
      "if (typeof vornixShell !== 'undefined' && vornixShell) vornixShell.Close(VornixCookie()); 1");
}
