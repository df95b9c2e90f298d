/*
 * Brings up the host and the terminal's page, then lets callers run script in that page or paste
 * text into it. Prepare has to succeed before Load, because Load uses the document shell that
 * Prepare stores in docShell_; the shell process begins only with Load. Evaluate and Paste both
 * work through docShell_ and do nothing while it is null. Shutdown drops it and ends the host, and
 * the destructor runs Shutdown again for callers that returned early.
 */
#include "terminalPage.h"

#include "host/voChromeRegistry.h"
#include "host/voDOMEvents.h"
#include "host/voHost.h"
#include "host/voIClipboard.h"
#include "host/voIComponentManager.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPref.h"
#include "host/voIScriptContext.h"
#include "host/voISupportsPrimitives.h"
#include "host/voIURI.h"
#include "vornixInstallPaths.h"

TerminalPage::~TerminalPage() {
  Shutdown();
}

bool TerminalPage::Prepare(std::string* error) {
  VornixInstallPaths paths;
  if (!FindVornixInstallPaths(&paths, error)) return false;
  if (VO_FAILED(VO_InitHost())) {
    *error = "cannot start the host";
    return false;
  }
  // Set as soon as the host is up, so that when a later step here fails, Shutdown still ends the
  // host.
  hostStarted_ = true;
  if (VO_FAILED(VO_RegisterChromePackage("vornix", paths.contentDir.c_str()))) {
    *error = "cannot register the terminal's page folder " + paths.contentDir;
    return false;
  }
  // The terminal refuses to start unless scripted access is checked and
  // the page's cookie stays with its own origin.
  auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
  if (!prefs) {
    *error = "the host has no preferences service";
    return false;
  }
  prefs->SetBoolPref("security.checkscriptedaccess", true);
  prefs->SetCharPref("security.policy.default.htmldocument.cookie", "sameOrigin");
  voCOMPtr<voIComponentManager> manager;
  if (VO_FAILED(VO_GetComponentManager(manager.OutParam())) || !manager) {
    *error = "the host has no component manager";
    return false;
  }
  if (VO_FAILED(manager->AutoRegisterComponent(paths.module.c_str()))) {
    *error = "cannot load the terminal component " + paths.module;
    return false;
  }
  // Made last: a failure in an earlier step leaves docShell_ null, and Evaluate and Paste then
  // return at once.
  if (VO_FAILED(VO_NewDocShell(docShell_.OutParam())) || !docShell_) {
    *error = "cannot make a document shell";
    return false;
  }
  return true;
}

// A page that loads is not enough: the script's vornixShell object is checked too. Evaluate gives
// "" when it fails, which is not "true", so a failed check also counts as no shell.
bool TerminalPage::Load(std::string* error) {
  voCOMPtr<voIURI> uri;
  if (VO_FAILED(VO_NewURI("chrome://vornix/content/vornix.html", uri.OutParam())) || !uri ||
      VO_FAILED(docShell_->LoadURI(uri.get(), nullptr, 0))) {
    *error = "cannot load the terminal's page";
    return false;
  }
  // The page's script creates the shell; without it the page is empty.
  if (Evaluate("typeof vornixShell !== 'undefined' && vornixShell !== null") != "true") {
    *error = "the terminal's page could not start a shell";
    return false;
  }
  return true;
}

// Each failure gives "", the same as a script whose result is empty text, so a caller that must
// tell them apart needs a script with a non-empty result.
std::string TerminalPage::Evaluate(const std::string& script) {
  if (!docShell_) return "";
  auto global = VO_GetInterface<voIScriptGlobalObject>(docShell_.get());
  voCOMPtr<voIScriptContext> context;
  if (!global || VO_FAILED(global->GetContext(context.OutParam())) || !context) return "";
  voString result;
  bool undefined = true;
  if (VO_FAILED(context->EvaluateString(voString::FromUTF8(script), nullptr, nullptr, "vornix", 1,
                                        nullptr, result, &undefined)))
    return "";
  return result.ToUTF8();
}

void TerminalPage::Paste(const std::string& utf8) {
  if (!docShell_ || utf8.empty()) return;
  auto clipboard = VO_GetService<voIClipboard>(VO_CLIPBOARD_CONTRACTID);
  voCOMPtr<voITransferable> transferable;
  if (!clipboard || VO_FAILED(VO_NewTransferable(transferable.OutParam()))) return;
  voString text = voString::FromUTF8(utf8);
  auto data = VO_NewSupportsWString(text);
  if (!data) return;
  // The length is in bytes, not characters: five 16-bit units make 10.
  transferable->SetTransferData(VO_FLAVOR_UNICODE, data.get(),
                                static_cast<uint32_t>(text.size() * sizeof(PRUnichar)));
  // The paste replaces what the global clipboard held, and the old contents are not put back
  // afterwards.
  clipboard->EmptyClipboard(voIClipboard::kGlobalClipboard);
  if (VO_FAILED(clipboard->SetData(transferable.get(), nullptr, voIClipboard::kGlobalClipboard)))
    return;
  // The terminal pastes the clipboard on a middle-button press: going
  // through it keeps its paste rules (text only, in pieces, no meta command
  // started from pasted lines, bracketed paste when the program asks).
  voCOMPtr<voIDOMDocument> document;
  docShell_->GetDocument(document.OutParam());
  if (!document) return;
  voCOMPtr<voIDOMElement> session;
  document->GetElementById(u"session", session.OutParam());
  // Without a "session" element the press goes to the document itself.
  voCOMPtr<voIDOMEventTarget> target = session ? VO_Query<voIDOMEventTarget>(session)
                                               : VO_Query<voIDOMEventTarget>(document);
  voDOMEventInit init;
  init.type = u"mousedown";
  init.button = 2;
  voCOMPtr<voIDOMEvent> event;
  if (!target || VO_FAILED(VO_NewDOMEvent(voEventKind::Mouse, init, event.OutParam()))) return;
  bool notCanceled = true;
  target->DispatchEvent(event.get(), &notCanceled);
}

void TerminalPage::Shutdown() {
  // The document shell belongs to the host, so it is released before the host ends. Clearing
  // hostStarted_ below makes a second call harmless.
  docShell_ = nullptr;
  if (hostStarted_) {
    VO_UnregisterChromePackage("vornix");
    VO_ShutdownHost();
    hostStarted_ = false;
  }
}
