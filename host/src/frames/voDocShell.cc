/*
 * Loads documents into shells and gives scripts a window onto them. LoadURI informs the observer
 * and calls LoadInto, which reads the address, parses the markup, installs the document through
 * SetDocument and then runs page scripts. Those scripts reach the document by way of the script
 * context, its window and the shell, so the installation has to come first. The shell owns its
 * window, which points back with a raw pointer that LastRelease clears. ChildFrames builds nested
 * shells when frames are first asked for.
 */
#include "voDocShell.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

#include "dom/voMarkupParser.h"
#include "host/voChromeRegistry.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voHost.h"
#include "voLayout.h"
#include "voPageScripts.h"

// ---- voScriptContext ----

voresult voScriptContext::EvaluateString(const voString& script, voISupports*,
                                         voIPrincipal* principal, const char* url,
                                         uint32_t lineNumber, const char*, voString& result,
                                         bool* isUndefined) {
  // Both outputs get their empty values first, so an early return leaves no stale result behind.
  result.clear();
  if (isUndefined) *isUndefined = true;
  // A context can outlive its window; Detach then leaves window_ null and nothing can be
  // evaluated.
  if (!window_) return VO_ERROR_NOT_INITIALIZED;
  voCOMPtr<voIDOMDocument> doc;
  window_->GetDocument(doc.OutParam());
  if (!doc) return VO_ERROR_NOT_INITIALIZED;
  voCOMPtr<voIPrincipal> p(principal);
  // Without a principal from the caller, the script runs under that of the document.
  // VO_RunPageScripts relies on this by passing null.
  if (!p) {
    auto content = VO_Query<voIDocument>(doc);
    if (content) content->GetPrincipal(p.OutParam());
  }
  voCOMPtr<voIScriptEngine> engine;
  voresult rv = GetEngine(engine.OutParam());
  if (VO_FAILED(rv)) return rv;
  return engine->Evaluate(doc.get(), script, p.get(), nullptr, url, lineNumber, result,
                          isUndefined);
}

voresult voScriptContext::GetEngine(voIScriptEngine** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // An engine that was set wins. The default is fetched on each call and not stored, so
  // SetEngine(nullptr) brings the default back.
  if (engine_) return VO_HandOut(engine_.get(), result);
  auto engine = VO_GetDefaultScriptEngine();
  *result = engine.Take();
  return VO_OK;
}

voresult voScriptContext::SetEngine(voIScriptEngine* engine) {
  engine_ = engine;
  return VO_OK;
}

// ---- voDocShell ----

voDocShell::voDocShell(voDocShell* parent, voDOMNode* frameElement)
    : window_(nullptr), presContext_(nullptr) {
  // Both links are weak because the frame element's FrameData holds this shell strongly; a strong
  // link back up would form a cycle that is never freed.
  if (parent) parent_ = VO_GetWeakReference(static_cast<voIDocShell*>(parent));
  if (frameElement) frameElement_ = VO_GetWeakReference(frameElement->AsNode());
  window_ = new voDOMWindow(this);
  presContext_ = new voPresContext(this);
}

// Others may still hold the window, the presentation or the document after the shell goes, so the
// links between them are cut here.
void voDocShell::LastRelease() {
  if (presShell_) presShell_->Detach();
  if (presContext_) presContext_->Detach();
  if (window_) window_->Detach();
  if (Document()) Document()->SetScriptGlobal(nullptr);
}

voDOMDocument* voDocShell::Document() const {
  return presShell_ ? presShell_->Document() : nullptr;
}

// Null for a top-level shell and also once the parent has gone. The downcast relies on parent_
// being set only by the constructor, from a voDocShell.
voCOMPtr<voDocShell> voDocShell::ParentShell() const {
  auto p = VO_QueryReferent<voIDocShell>(parent_);
  return voCOMPtr<voDocShell>(static_cast<voDocShell*>(p.get()));
}

voCOMPtr<voDOMNode> voDocShell::FrameElement() const {
  auto e = VO_QueryReferent<voIDOMNode>(frameElement_);
  return voCOMPtr<voDOMNode>(voDOMNode::From(e.get()));
}

// The window and presentation context stay across documents; only the voPresShell is new. The old
// document must lose its script global before presShell_ is replaced, because Document() finds it
// through presShell_. A null doc leaves the shell without a presentation, and the scroll position
// returns to zero in either case.
void voDocShell::SetDocument(voDOMDocument* doc, voIURI* uri) {
  if (voDOMDocument* old = Document()) old->SetScriptGlobal(nullptr);
  if (presShell_) presShell_->Detach();
  presShell_ = doc ? new voPresShell(doc, presContext_.get(), this) : nullptr;
  if (doc) doc->SetScriptGlobal(window_.get());
  currentURI_ = uri;
  window_->ResetScroll();
}

namespace {

// Only the last extension counts, whatever its case: "Notes.TXT" gives "txt" and so text/plain. A
// path without a dot or with an unknown extension is taken as HTML.
std::string ContentTypeForPath(const std::string& path) {
  size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  // The cast is needed because tolower is undefined for the negative values that non-ASCII bytes
  // have where char is signed.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "xml" || ext == "xhtml" || ext == "svg") return "text/xml";
  if (ext == "txt" || ext == "text") return "text/plain";
  return "text/html";
}

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buf;
  buf << in.rdbuf();
  *out = buf.str();
  // An empty file counts as read: copying no characters marks buf as failed, but only the state of
  // in is tested.
  return !in.bad();
}

// Plain text shows as one preformatted block.
voCOMPtr<voDOMDocument> PlainTextDocument(const std::string& text, const std::string& url) {
  // The tree is built by hand rather than parsed, so a character such as < in the text stays text.
  voCOMPtr<voDOMDocument> doc(new voDOMDocument(true, url, "text/plain"));
  auto html = doc->NewElement("html");
  html->AppendParsedChild(doc->NewElement("head").get());
  auto body = doc->NewElement("body");
  auto pre = doc->NewElement("pre");
  pre->AppendParsedChild(
      doc->NewNode(voIDOMNode::TEXT_NODE, voString(), voString::FromUTF8(text)).get());
  body->AppendParsedChild(pre.get());
  html->AppendParsedChild(body.get());
  doc->AppendParsedChild(html.get());
  return doc;
}

}  // namespace

// Errors do not stop the load. The status keeps the first one, while a document is still built
// from whatever markup there is and installed, so a failed load replaces the previous page too.
voresult voDocShell::LoadInto(voIURI* uri, voIChannel** channel) {
  voCString address, scheme;
  uri->GetSpec(address);
  uri->GetScheme(scheme);
  std::string markup;
  std::string type = "text/html";
  voresult status = VO_OK;
  if (scheme == "about") {
    // Only about:blank succeeds here; other about: addresses show the same empty page but return
    // an error.
    if (address != "about:blank") status = VO_ERROR_NOT_AVAILABLE;
  } else if (scheme == "chrome" || scheme == "file") {
    std::string path;
    if (scheme == "chrome") {
      status = VO_ResolveChromeURL(address.c_str(), &path);
    } else {
      voCString p;
      uri->GetPath(p);
      // Drops an empty authority: a path of "///tmp/a.txt" becomes "/tmp/a.txt", while
      // "/tmp/a.txt" is kept unchanged.
      path = p.compare(0, 2, "//") == 0 ? p.substr(2) : p;
    }
    if (VO_SUCCEEDED(status)) {
      type = ContentTypeForPath(path);
      if (!ReadFile(path, &markup)) status = VO_ERROR_FILE_NOT_FOUND;
    }
  } else {
    // The host reaches no network: other addresses show an empty page.
    status = VO_ERROR_NOT_AVAILABLE;
  }

  voCOMPtr<voIInputStream> stream;
  VO_NewStringInputStream(markup.data(), static_cast<uint32_t>(markup.size()), stream.OutParam());
  VO_NewInputStreamChannel(uri, stream.get(), type.c_str(), static_cast<int32_t>(markup.size()),
                           channel);

  // The local reference keeps the observer alive through both calls, even if the first one makes
  // it unregister.
  voCOMPtr<voIDocumentLoaderObserver> observer = observer_;
  if (observer) {
    observer->OnStartURLLoad(static_cast<voIDocShell*>(this), *channel);
    // The markup is already complete in memory, so progress is reported once, with equal current
    // and total sizes.
    observer->OnProgressURLLoad(static_cast<voIDocShell*>(this), *channel,
                                static_cast<uint32_t>(markup.size()),
                                static_cast<uint32_t>(markup.size()));
  }

  voCOMPtr<voDOMDocument> doc;
  if (type == "text/plain") {
    doc = PlainTextDocument(markup, address);
  } else {
    bool xml = VO_IsXMLContentType(type);
    doc = new voDOMDocument(!xml, address, type);
    voresult rv = xml ? VO_ParseXMLInto(markup, doc.get()) : VO_ParseHTMLInto(markup, doc.get());
    // A parse error is recorded only if reading succeeded, so it cannot hide the earlier cause.
    if (VO_FAILED(rv) && VO_SUCCEEDED(status)) status = rv;
  }
  // Must precede the scripts: EvaluateString asks the window for its document and would otherwise
  // find the previous one or none.
  SetDocument(doc.get(), uri);
  // The host's own pages and local files run their scripts; other
  // documents (streams, blank pages) only show.
  if (VO_SUCCEEDED(status) && doc->IsHTML() && (scheme == "chrome" || scheme == "file")) {
    voCOMPtr<voIScriptContext> context;
    window_->GetContext(context.OutParam());
    VO_RunPageScripts(doc.get(), context.get());
  }
  return status;
}

// A null uri returns before any notice is sent. Otherwise the notices come in the order document
// start, URL start, progress, URL end, document end, and the end notices are sent for failed loads
// as well.
voresult voDocShell::LoadURI(voIURI* uri, voISupports*, uint32_t) {
  if (!uri) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIURI> holdURI(uri);
  voCOMPtr<voIDocShell> self(this);  // observers may drop their references
  voCOMPtr<voIDocumentLoaderObserver> observer = observer_;
  if (observer) observer->OnStartDocumentLoad(static_cast<voIDocShell*>(this), uri, "view");
  voCOMPtr<voIChannel> channel;
  voresult status = LoadInto(uri, channel.OutParam());
  // Read again because a callback or a page script may have changed the observer during the load;
  // the one registered now gets the notice.
  observer = observer_;
  if (observer) observer->OnEndURLLoad(static_cast<voIDocShell*>(this), channel.get(), status);
  observer = observer_;
  if (observer) observer->OnEndDocumentLoad(static_cast<voIDocShell*>(this), channel.get(), status);
  return status;
}

voresult voDocShell::GetCurrentURI(voIURI** result) {
  return VO_HandOut(currentURI_.get(), result);
}

voresult voDocShell::SetDocLoaderObserver(voIDocumentLoaderObserver* observer) {
  observer_ = observer;
  return VO_OK;
}

voresult voDocShell::GetDocLoaderObserver(voIDocumentLoaderObserver** result) {
  return VO_HandOut(observer_.get(), result);
}

voresult voDocShell::GetPresContext(voIPresContext** result) {
  return VO_HandOut<voIPresContext>(presContext_.get(), result);
}

voresult voDocShell::GetPresShell(voIPresShell** result) {
  return VO_HandOut<voIPresShell>(presShell_.get(), result);
}

// Having no document is not an error: the result is null and the code is VO_OK.
voresult voDocShell::GetDocument(voIDOMDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  voDOMDocument* doc = Document();
  if (!doc) return VO_OK;
  return doc->QueryInterface(voIDOMDocument::GetIID(), reinterpret_cast<void**>(result));
}

voresult voDocShell::GetName(voString& result) {
  // A frame is named by its element, whose name may change.
  if (auto element = FrameElement()) {
    result = element->AttributeOr("name");
    return VO_OK;
  }
  result = name_;
  return VO_OK;
}

// On a frame's shell this name stays hidden, since GetName prefers the element's attribute for as
// long as the element exists.
voresult voDocShell::SetName(const voString& name) {
  name_ = name;
  return VO_OK;
}

voresult voDocShell::GetParent(voIDocShell** result) {
  auto parent = ParentShell();
  return VO_HandOut<voIDocShell>(parent.get(), result);
}

// Routes a request to the window, presentation or document that implements it, and the rest to the
// shell itself. Without a presentation, a request for voIPresShell falls through to the shell's
// own QueryInterface, while one for a document fails at once.
voresult voDocShell::GetInterface(const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (iid == voIDOMWindow::GetIID() || iid == voIDOMWindowInternal::GetIID() ||
      iid == voIScriptGlobalObject::GetIID())
    return window_->QueryInterface(iid, result);
  if ((iid == voIPresShell::GetIID() || iid == voISelectionController::GetIID()) && presShell_)
    return presShell_->QueryInterface(iid, result);
  if (iid == voIPresContext::GetIID()) return presContext_->QueryInterface(iid, result);
  if (iid == voIDOMDocument::GetIID() || iid == voIDOMHTMLDocument::GetIID()) {
    voDOMDocument* doc = Document();
    return doc ? doc->QueryInterface(iid, result) : VO_ERROR_NO_INTERFACE;
  }
  return QueryInterface(iid, result);
}

// Shows a document that a viewer already holds, without notifying the observer or running page
// scripts. The shell is changed only after the document has been accepted, so an error leaves the
// previous one in place.
voresult voDocShell::Embed(voIContentViewer* viewer, const char*, voISupports*) {
  if (!viewer) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIDOMDocument> doc;
  voresult rv = viewer->GetDOMDocument(doc.OutParam());
  if (VO_FAILED(rv)) return rv;
  voDOMDocument* d = voDOMDocument::FromDocument(doc.get());
  if (!d) return VO_ERROR_INVALID_ARG;
  voCOMPtr<voIURI> uri;
  // A document with no address is recorded under about:blank.
  VO_NewURI(d->URL().empty() ? "about:blank" : d->URL().c_str(), uri.OutParam());
  viewer_ = viewer;
  SetDocument(d, uri.get());
  return VO_OK;
}

voresult voDocShell::GetContentViewer(voIContentViewer** result) {
  return VO_HandOut(viewer_.get(), result);
}

std::vector<voCOMPtr<voDocShell>> voDocShell::ChildFrames() {
  std::vector<voCOMPtr<voDocShell>> frames;
  voDOMDocument* doc = Document();
  if (!doc) return frames;
  // Loading a child can run scripts that change the page, so the document is held and its elements
  // are collected before the loop instead of being walked live.
  voCOMPtr<voDOMDocument> holdDoc(doc);
  std::vector<voCOMPtr<voDOMNode>> elements;
  doc->CollectElements(
      [](const voDOMNode* e) { return e->IsElementNamed("iframe") || e->IsElementNamed("frame"); },
      elements);
  for (auto& e : elements) {
    auto shell = VO_Query<voIDocShell>(e->FrameData());
    if (!shell) {
      voCOMPtr<voDocShell> child(new voDocShell(this, e.get()));
      // Stored before LoadURI, so that a nested call to ChildFrames during the load finds this
      // shell instead of making a second one.
      e->FrameData() = voCOMPtr<voISupports>(static_cast<voIDocShell*>(child.get()));
      std::string src = e->AttributeOr("src", "about:blank").ToUTF8();
      voCOMPtr<voIURI> uri;
      // A missing src has already become about:blank above; an empty one, or one that VO_NewURI
      // rejects, is sent there too.
      if (src.empty() || VO_FAILED(VO_NewURI(src.c_str(), uri.OutParam())))
        VO_NewURI("about:blank", uri.OutParam());
      // A frame whose source cannot be shown stays empty, as in a browser.
      child->LoadURI(uri.get(), nullptr, 0);
      shell = child.get();
    }
    frames.emplace_back(static_cast<voDocShell*>(shell.get()));
  }
  return frames;
}

// Loads about:blank at once, so the shell handed out already has a document. On failure the result
// is not written; on success the caller receives the reference.
voresult VO_NewDocShell(voIDocShell** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voDocShell> shell(new voDocShell(nullptr, nullptr));
  voCOMPtr<voIURI> uri;
  VO_NewURI("about:blank", uri.OutParam());
  voresult rv = shell->LoadURI(uri.get(), nullptr, 0);
  if (VO_FAILED(rv)) return rv;
  *result = shell.Take();
  return VO_OK;
}

// ---- voDOMWindow ----

namespace {

// A snapshot of the frames: it keeps their shells alive and does not follow frames added or
// removed later.
class voWindowCollection final : public voSupportsImpl<voWindowCollection, voIDOMWindowCollection> {
 public:
  explicit voWindowCollection(std::vector<voCOMPtr<voDocShell>> frames)
      : frames_(std::move(frames)) {}
  voresult GetLength(uint32_t* result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = static_cast<uint32_t>(frames_.size());
    return VO_OK;
  }
  voresult Item(uint32_t index, voIDOMWindow** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    // An index past the end gives null with VO_OK, just as an unknown name does in NamedItem.
    if (index >= frames_.size()) return VO_OK;
    return frames_[index]->GetInterface(voIDOMWindow::GetIID(), reinterpret_cast<void**>(result));
  }
  voresult NamedItem(const voString& name, voIDOMWindow** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    // Names are asked for at lookup time, and the first match in document order wins when several
    // frames share one.
    for (auto& f : frames_) {
      voString n;
      f->GetName(n);
      if (n == name)
        return f->GetInterface(voIDOMWindow::GetIID(), reinterpret_cast<void**>(result));
    }
    return VO_OK;
  }

 private:
  std::vector<voCOMPtr<voDocShell>> frames_;
};

}  // namespace

voDOMWindow::voDOMWindow(voDocShell* shell) : shell_(shell), context_(new voScriptContext(this)) {}

// Called from the shell's LastRelease. A window still held elsewhere then answers with a null
// document and parent, an empty name and no frames.
void voDOMWindow::Detach() {
  shell_ = nullptr;
}

// The context holds a raw pointer to this window and may be kept longer by others, so it has to be
// cleared.
void voDOMWindow::LastRelease() {
  if (context_) context_->Detach();
}

voresult voDOMWindow::GetDocument(voIDOMDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!shell_) return VO_OK;
  return shell_->GetDocument(result);
}

voresult voDOMWindow::GetFrames(voIDOMWindowCollection** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  std::vector<voCOMPtr<voDocShell>> frames;
  // The first request may create and load the frames. A detached window yields an empty
  // collection, not an error.
  if (shell_) frames = shell_->ChildFrames();
  *result = new voWindowCollection(std::move(frames));
  (*result)->AddRef();
  return VO_OK;
}

voresult voDOMWindow::GetName(voString& result) {
  result.clear();
  return shell_ ? shell_->GetName(result) : VO_OK;
}

voresult voDOMWindow::GetParent(voIDOMWindow** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!shell_) return VO_OK;
  auto parent = shell_->ParentShell();
  // A top-level window reports null as its parent, not itself.
  if (!parent) return VO_OK;
  return parent->GetInterface(voIDOMWindow::GetIID(), reinterpret_cast<void**>(result));
}

voresult voDOMWindow::GetScrollX(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = scrollX_;
  return VO_OK;
}

voresult voDOMWindow::GetScrollY(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = scrollY_;
  return VO_OK;
}

// Takes pixels, while the content and visible sizes are in host units. With unitsToPixels at 0.5,
// content 4000 units high and a view of 1200 give 2000 - 600 = 1400 as the lowest position, so a
// request for y = 5000 stores 1400.
voresult voDOMWindow::ScrollTo(int32_t x, int32_t y) {
  if (!shell_ || !shell_->PresShellImpl()) return VO_ERROR_NOT_INITIALIZED;
  voPresShell* ps = shell_->PresShellImpl();
  voPresContext* pc = shell_->PresContextImpl();
  float f = pc->Metrics().unitsToPixels;
  voRect visible = pc->VisibleArea();
  voscoord cw, ch;
  ps->ContentSize(&cw, &ch);
  // Content smaller than the view would make the limit negative; zero as the floor keeps the
  // bounds in the order std::clamp requires.
  long maxX = std::max<long>(0, static_cast<long>(cw * f) - static_cast<long>(visible.width * f));
  long maxY = std::max<long>(0, static_cast<long>(ch * f) - static_cast<long>(visible.height * f));
  scrollX_ = static_cast<int32_t>(std::clamp<long>(x, 0, maxX));
  scrollY_ = static_cast<int32_t>(std::clamp<long>(y, 0, maxY));
  return VO_OK;
}

// The sum is limited to the int32_t range before ScrollTo trims it to the content. From position
// 10, a step of -30 asks for -20 and ends at 0.
voresult voDOMWindow::ScrollBy(int32_t x, int32_t y) {
  return ScrollTo(
      static_cast<int32_t>(std::clamp<long>(static_cast<long>(scrollX_) + x, INT32_MIN, INT32_MAX)),
      static_cast<int32_t>(
          std::clamp<long>(static_cast<long>(scrollY_) + y, INT32_MIN, INT32_MAX)));
}

voresult voDOMWindow::GetContext(voIScriptContext** result) {
  return VO_HandOut<voIScriptContext>(context_.get(), result);
}

voresult voDOMWindow::GetDocShell(voIDocShell** result) {
  return VO_HandOut<voIDocShell>(shell_, result);
}

// Shell interfaces are passed on to the shell and fail once it has gone; other requests are
// answered by the window itself.
voresult voDOMWindow::GetInterface(const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (iid == voIDocShell::GetIID() || iid == voIContentViewerContainer::GetIID())
    return shell_ ? shell_->QueryInterface(iid, result) : VO_ERROR_NO_INTERFACE;
  return QueryInterface(iid, result);
}
