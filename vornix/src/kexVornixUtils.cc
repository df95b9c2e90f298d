/*
 * Helpers that step from one host object to another by querying interfaces, and that run script,
 * read attributes, format times and draw random digits. The functions that return a pointer check
 * the out parameter, set it to null before doing anything else, and count a missing object on the
 * way as failure, so VO_OK comes with a non-null pointer. The two presentation getters share
 * GetViewManager, and ExecuteScript finds its context through GetScriptContext. No state is kept
 * between calls: the time that TimeStamp compares with belongs to the caller.
 */
#include "vornix/kexVornixUtils.h"

#include <errno.h>
#include <sys/random.h>

#include "host/prprf.h"
#include "host/prtime.h"
#include "host/voCOMPtr.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIDocument.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPresShell.h"
#include "host/voIScriptContext.h"
#include "kexVornixLog.h"

voresult kexVornixUtils::ConvertDocShellToDOMWindow(voIDocShell* docShell,
                                                    voIDOMWindowInternal** domWindow) {
  if (!domWindow) return VO_ERROR_FAILURE;
  *domWindow = nullptr;
  // The smart pointer holds the window until it is known to exist; Take then passes the reference
  // on to the caller instead of dropping it at the end of the scope.
  voCOMPtr<voIDOMWindowInternal> window = VO_GetInterface<voIDOMWindowInternal>(docShell);
  if (!window) return VO_ERROR_FAILURE;
  *domWindow = window.Take();
  return VO_OK;
}

voresult kexVornixUtils::ConvertDOMWindowToDocShell(voIDOMWindowInternal* domWindow,
                                                    voIDocShell** docShell) {
  if (!docShell) return VO_ERROR_FAILURE;
  *docShell = nullptr;
  // The window has to be queried for its script global object first, since the shell is fetched
  // from that interface.
  voCOMPtr<voIScriptGlobalObject> global = VO_Query<voIScriptGlobalObject>(domWindow);
  if (!global) return VO_ERROR_FAILURE;
  voCOMPtr<voIDocShell> shell;
  // The returned code is not looked at; the null test on shell decides.
  global->GetDocShell(shell.OutParam());
  if (!shell) return VO_ERROR_FAILURE;
  *docShell = shell.Take();
  return VO_OK;
}

voresult kexVornixUtils::GetInnerDOMWindow(voIDOMWindowInternal* outerWindow,
                                           const voString& frameName,
                                           voIDOMWindowInternal** innerWindow) {
  if (!innerWindow) return VO_ERROR_FAILURE;
  *innerWindow = nullptr;
  if (!outerWindow) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMWindowCollection> frames;
  voresult rv = outerWindow->GetFrames(frames.OutParam());
  if (VO_FAILED(rv) || !frames) return VO_ERROR_FAILURE;
  // Used by the trace alone, and set to 0 so that the trace has a defined value if GetLength
  // leaves it alone. An empty collection gets no special treatment: the lookup by name decides.
  uint32_t frameCount = 0;
  frames->GetLength(&frameCount);
  VRNX_TRACE(":kexVornixUtils::GetInnerDOMWindow:", 20, ("frameCount=%d\n", (int)frameCount));
  voCOMPtr<voIDOMWindow> frame;
  rv = frames->NamedItem(frameName, frame.OutParam());
  // Both are tested, so a success code with a null frame also counts as not found.
  if (VO_FAILED(rv) || !frame) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMWindowInternal> inner = VO_Query<voIDOMWindowInternal>(frame);
  if (!inner) return VO_ERROR_FAILURE;
  *innerWindow = inner.Take();
  return VO_OK;
}

// The presentation shell's view manager, through which both the root
// scrollable view and the device context are reached.
static voresult GetViewManager(voIPresContext* presContext, voCOMPtr<voIViewManager>& manager) {
  // A null context keeps its own error code, which both callers pass on unchanged.
  if (!presContext) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIPresShell> presShell;
  voresult rv = presContext->GetShell(presShell.OutParam());
  if (VO_FAILED(rv)) return rv;
  if (!presShell) return VO_ERROR_FAILURE;
  rv = presShell->GetViewManager(manager.OutParam());
  if (VO_FAILED(rv)) return rv;
  // Success with a null manager becomes a failure here, so the callers can use the manager after
  // checking only the result.
  return manager ? VO_OK : VO_ERROR_FAILURE;
}

voresult kexVornixUtils::GetPresContextScrollableView(voIPresContext* presContext,
                                                      voIScrollableView** scrollableView) {
  if (!scrollableView) return VO_ERROR_NULL_POINTER;
  *scrollableView = nullptr;
  voCOMPtr<voIViewManager> manager;
  voresult rv = GetViewManager(presContext, manager);
  if (VO_FAILED(rv)) return rv;
  // The view manager writes straight into the caller's pointer, with no smart pointer between, so
  // the null test has to be made on *scrollableView afterwards.
  rv = manager->GetRootScrollableView(scrollableView);
  if (VO_FAILED(rv)) return rv;
  return *scrollableView ? VO_OK : VO_ERROR_FAILURE;
}

voresult kexVornixUtils::GetPresContextDeviceContext(voIPresContext* presContext,
                                                     voIDeviceContext** deviceContext) {
  if (!deviceContext) return VO_ERROR_NULL_POINTER;
  *deviceContext = nullptr;
  voCOMPtr<voIViewManager> manager;
  voresult rv = GetViewManager(presContext, manager);
  if (VO_FAILED(rv)) return rv;
  rv = manager->GetDeviceContext(deviceContext);
  if (VO_FAILED(rv)) return rv;
  return *deviceContext ? VO_OK : VO_ERROR_FAILURE;
}

voresult kexVornixUtils::GetScriptContext(voIDOMDocument* domDocument,
                                          voIScriptContext** scriptContext) {
  if (!scriptContext) return VO_ERROR_FAILURE;
  *scriptContext = nullptr;
  voCOMPtr<voIDocument> document = VO_Query<voIDocument>(domDocument);
  if (!document) return VO_ERROR_FAILURE;
  voCOMPtr<voIScriptGlobalObject> global;
  // As with GetContext below, only the pointer is tested, not the returned code.
  document->GetScriptGlobalObject(global.OutParam());
  if (!global) return VO_ERROR_FAILURE;
  voCOMPtr<voIScriptContext> context;
  global->GetContext(context.OutParam());
  if (!context) return VO_ERROR_FAILURE;
  *scriptContext = context.Take();
  return VO_OK;
}

// Evaluates the script under the document's own principal. An early return leaves result as the
// caller passed it, since nothing here clears it.
voresult kexVornixUtils::ExecuteScript(voIDOMDocument* domDocument, const voString& script,
                                       voString& result) {
  voresult rv = VO_OK;
  voCOMPtr<voIDocument> document = VO_Query<voIDocument>(domDocument, &rv);
  // The query's own error is preferred; the general one covers a null document that came with a
  // success code.
  if (!document) return VO_FAILED(rv) ? rv : VO_ERROR_FAILURE;
  voCOMPtr<voIPrincipal> principal;
  rv = document->GetPrincipal(principal.OutParam());
  if (VO_FAILED(rv)) return rv;
  voCOMPtr<voIScriptContext> context;
  if (VO_FAILED(GetScriptContext(domDocument, context.OutParam()))) return VO_ERROR_FAILURE;
  bool isUndefined = false;
  rv = context->EvaluateString(script, nullptr, principal.get(), "", 0, nullptr, result,
                               &isUndefined);
  // isUndefined goes no further than this trace, so the caller sees just the returned code and the
  // text in result.
  VRNX_TRACE(":kexVornixUtils::ExecuteScript:", 20,
             ("result=0x%x,isUndefined=0x%x\n", rv, isUndefined ? 1u : 0u));
  return rv;
}

voresult kexVornixUtils::GetNodeAttribute(voIDOMNode* node, const char* attName, voString& value) {
  // Cleared before the checks, so a failed check never leaves an old value behind.
  value.Truncate();
  if (!node || !attName) return VO_ERROR_NULL_POINTER;
  VRNX_TRACE(":kexVornixUtils::GetNodeAttribute:", 30, ("aAttName=%s\n", attName));
  voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node);
  // A node that is not an element, such as a text node, has no attributes: that is success with an
  // empty value, not an error.
  if (!element) return VO_OK;
  return element->GetAttribute(voString::FromUTF8(attName), value);
}

voresult kexVornixUtils::TimeStamp(PRInt64 deltaSeconds, PRInt64& lastTime, voCString& stamp) {
  stamp.Truncate();
  PRTime now = PR_Now();
  // PR_Now counts microseconds, so a delta of 60 becomes 60,000,000. A call 59 seconds after the
  // last stamp returns VO_OK with an empty stamp, so callers must test the stamp as well as the
  // result. A lastTime of 0 makes the first stamp due at once.
  if (now - lastTime < deltaSeconds * PR_USEC_PER_SEC) return VO_OK;
  lastTime = now;
  PRExplodedTime local;
  PR_ExplodeTime(now, PR_LocalTimeParameters, &local);
  // HH:MM:SS, a space and DD/MM/YYYY make 8 + 1 + 10 = 19 characters, and the terminator fills the
  // twentieth. The month is raised by one below because tm_month counts from 0.
  char text[20];
  PRUint32 length =
      PR_snprintf(text, sizeof text, "%02d:%02d:%02d %02d/%02d/%04d", local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_mday, local.tm_month + 1, local.tm_year);
  if (length != 19) return VO_ERROR_FAILURE;
  VRNX_TRACE(":kexVornixUtils::TimeStamp:", 40, ("localTime=%s\n", text));
  stamp.assign(text, length);
  return VO_OK;
}

voresult kexVornixUtils::RandomCookie(voString& cookie) {
  cookie.Truncate();
  // One random byte per digit; its low four bits pick the digit, which keeps
  // every digit uniform.
  unsigned char bytes[11];
  size_t filled = 0;
  while (filled < sizeof bytes) {
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // asks for the rest until all 11 are there. On any other error the cookie stays empty.
    ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      tlog_message("kexVornixUtils::RandomCookie: Error - no random data (errno %d)\n", errno);
      return VO_ERROR_FAILURE;
    }
    filled += static_cast<size_t>(n);
  }
  static const char kDigits[] = "0123456789abcdef";
  // A byte of 0x3A gives 0x3A & 0xF = 10, the digit 'a'. Each digit is reached by 16 of the 256
  // byte values. The digits are lower case, as cookieTest.cc expects of a reusable cookie.
  for (unsigned char b : bytes) cookie.push_back(static_cast<PRUnichar>(kDigits[b & 0xF]));
  return VO_OK;
}
