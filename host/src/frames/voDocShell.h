// Document shells, their windows and script contexts.
#ifndef HOST_SRC_FRAMES_VODOCSHELL_H
#define HOST_SRC_FRAMES_VODOCSHELL_H

#include <vector>

#include "host/voIContentViewer.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIScriptContext.h"
#include "voPresentation.h"

// Declares the shell that shows a document, the window scripts see, and the context that evaluates
// their code. Strong references run downwards, from shell to window to context, and the links back
// up are raw or weak, so no cycle keeps them alive. Each owner calls Detach on what it owns when
// its last reference goes. The shell and its window last across loads, while the presentation is
// replaced with each document.
class voDOMWindow;

// Finds the current document through the window at each evaluation, so one context serves the
// documents shown one after another.
class voScriptContext final : public voSupportsImpl<voScriptContext, voIScriptContext> {
 public:
  explicit voScriptContext(voDOMWindow* window) : window_(window) {}
  voresult EvaluateString(const voString& script, voISupports* scopeObject, voIPrincipal* principal,
                          const char* url, uint32_t lineNumber, const char* version,
                          voString& result, bool* isUndefined) override;
  voresult GetEngine(voIScriptEngine** result) override;
  voresult SetEngine(voIScriptEngine* engine) override;
  void Detach() { window_ = nullptr; }

 private:
  voDOMWindow* window_;  // the owner; cleared when it goes
  // Null until SetEngine is called; GetEngine then hands out the host's default.
  voCOMPtr<voIScriptEngine> engine_;
};

// Frames nest through their elements: the parent keeps no list of children, and each child shell
// is held by its element's FrameData.
class voDocShell final
    : public voSupportsImpl<voDocShell, voIDocShell, voIInterfaceRequestor,
                            voIContentViewerContainer, voISupportsWeakReference> {
 public:
  // A frame's shell has a parent and the frame element it shows.
  voDocShell(voDocShell* parent, voDOMNode* frameElement);

  // voIDocShell
  voresult LoadURI(voIURI* uri, voISupports* loadInfo, uint32_t flags) override;
  voresult GetCurrentURI(voIURI** result) override;
  voresult SetDocLoaderObserver(voIDocumentLoaderObserver* observer) override;
  voresult GetDocLoaderObserver(voIDocumentLoaderObserver** result) override;
  voresult GetPresContext(voIPresContext** result) override;
  voresult GetPresShell(voIPresShell** result) override;
  voresult GetDocument(voIDOMDocument** result) override;
  voresult GetName(voString& result) override;
  voresult SetName(const voString& name) override;
  voresult GetParent(voIDocShell** result) override;
  // voIInterfaceRequestor
  voresult GetInterface(const voIID& iid, void** result) override;
  // voIContentViewerContainer
  voresult Embed(voIContentViewer* viewer, const char* command, voISupports* extraInfo) override;
  voresult GetContentViewer(voIContentViewer** result) override;

  // Shows `doc` (a new presentation; the window's scripts see it).
  void SetDocument(voDOMDocument* doc, voIURI* uri);
  // Null while there is no presentation, so callers have to check.
  voDOMDocument* Document() const;
  voPresShell* PresShellImpl() const { return presShell_.get(); }
  voPresContext* PresContextImpl() const { return presContext_.get(); }
  voDOMWindow* Window() const { return window_.get(); }
  voCOMPtr<voDocShell> ParentShell() const;
  voCOMPtr<voDOMNode> FrameElement() const;
  // The shells of the document's frame elements, in document order; made
  // (and loaded from the element's src) on first sight.
  std::vector<voCOMPtr<voDocShell>> ChildFrames();

 protected:
  void LastRelease() override;

 private:
  // Does the work of LoadURI between its first and last notices; the caller owns the channel it
  // fills in.
  voresult LoadInto(voIURI* uri, voIChannel** channel);

  // These two are empty for a top-level shell, and resolve to null once their target has gone.
  voCOMPtr<voIWeakReference> parent_;
  voCOMPtr<voIWeakReference> frameElement_;
  // Used only when there is no frame element to take the name from.
  voString name_;
  voCOMPtr<voDOMWindow> window_;
  voCOMPtr<voPresContext> presContext_;
  // Holds the way to the document; replaced by SetDocument and null when that is given no
  // document.
  voCOMPtr<voPresShell> presShell_;
  voCOMPtr<voIURI> currentURI_;
  voCOMPtr<voIDocumentLoaderObserver> observer_;
  // Set by Embed alone.
  voCOMPtr<voIContentViewer> viewer_;
};

// Outside code may keep a window longer than its shell, so methods that need shell_ test it first.
class voDOMWindow final
    : public voSupportsImpl<voDOMWindow, voIDOMWindowInternal, voIScriptGlobalObject,
                            voIInterfaceRequestor, voISupportsWeakReference> {
 public:
  explicit voDOMWindow(voDocShell* shell);

  voresult GetDocument(voIDOMDocument** result) override;
  voresult GetFrames(voIDOMWindowCollection** result) override;
  voresult GetName(voString& result) override;
  voresult GetParent(voIDOMWindow** result) override;
  voresult GetScrollX(int32_t* result) override;
  voresult GetScrollY(int32_t* result) override;
  voresult ScrollBy(int32_t xPixels, int32_t yPixels) override;
  voresult ScrollTo(int32_t xPixels, int32_t yPixels) override;
  voresult GetContext(voIScriptContext** result) override;
  voresult GetDocShell(voIDocShell** result) override;
  voresult GetInterface(const voIID& iid, void** result) override;

  voDocShell* Shell() const { return shell_; }
  void Detach();
  // Called by SetDocument, so that a new document starts at its top left corner.
  void ResetScroll() { scrollX_ = scrollY_ = 0; }
  void ScrollPosition(int32_t* x, int32_t* y) const {
    *x = scrollX_;
    *y = scrollY_;
  }

 protected:
  void LastRelease() override;

 private:
  voDocShell* shell_;  // the owner; cleared when it goes
  voCOMPtr<voScriptContext> context_;
  // In pixels, kept by ScrollTo within the content size measured at that call.
  int32_t scrollX_ = 0;
  int32_t scrollY_ = 0;
};

#endif
