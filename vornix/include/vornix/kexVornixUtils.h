// Static helpers that the component's classes share: moving between windows,
// document shells and presentation objects, running a script in a document,
// reading an attribute, time stamps and the session cookie.
#ifndef VORNIX_KEXVORNIXUTILS_H
#define VORNIX_KEXVORNIXUTILS_H

#include "host/prtypes.h"
#include "host/voString.h"

class voIDeviceContext;
class voIDocShell;
class voIDOMDocument;
class voIDOMNode;
class voIDOMWindowInternal;
class voIPresContext;
class voIScriptContext;
class voIScrollableView;

class kexVornixUtils {
 public:
  kexVornixUtils() = delete;

  static voresult ConvertDocShellToDOMWindow(voIDocShell* docShell,
                                             voIDOMWindowInternal** domWindow);
  static voresult ConvertDOMWindowToDocShell(voIDOMWindowInternal* domWindow,
                                             voIDocShell** docShell);
  // The window of the frame called `frameName` in `outerWindow`'s document.
  static voresult GetInnerDOMWindow(voIDOMWindowInternal* outerWindow, const voString& frameName,
                                    voIDOMWindowInternal** innerWindow);
  static voresult GetPresContextScrollableView(voIPresContext* presContext,
                                               voIScrollableView** scrollableView);
  static voresult GetPresContextDeviceContext(voIPresContext* presContext,
                                              voIDeviceContext** deviceContext);
  static voresult GetScriptContext(voIDOMDocument* domDocument, voIScriptContext** scriptContext);
  // Evaluates `script` in the document with the document's principal.
  static voresult ExecuteScript(voIDOMDocument* domDocument, const voString& script,
                                voString& result);
  // A node that is not an element has an empty value.
  static voresult GetNodeAttribute(voIDOMNode* node, const char* attName, voString& value);
  // When at least `deltaSeconds` have passed since `lastTime` (microseconds),
  // moves `lastTime` to now and gives the local time as
  // "hh:mm:ss dd/mm/yyyy"; otherwise an empty stamp.
  static voresult TimeStamp(PRInt64 deltaSeconds, PRInt64& lastTime, voCString& stamp);
  // 11 lower-case hexadecimal digits from the system's random source.
  static voresult RandomCookie(voString& cookie);
};

#endif
