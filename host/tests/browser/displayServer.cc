// A host document served through the display bridge, for the browser tests.
// Loads the page named on the command line, prints the address to open,
// and runs the main loop. Typed characters are written into #typed, Enter
// moves the typed text into a new line of #lines, each click names its
// target in #clicked, and a scroll puts the host's scroll position in
// #scrolled: so a test sees in the browser that its input reached the host.
#include <glib.h>

#include <cstdio>
#include <string>

#include "host/voCOMPtr.h"
#include "host/voDisplayBridge.h"
#include "host/voHost.h"
#include "host/voIDOMCharacterData.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMEvent.h"
#include "host/voIDOMEventListener.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDOMNodeList.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voMainLoop.h"
#include "host/voSupportsImpl.h"

namespace {

// Writes what each event did into the document, so a test can read it from the page. HandleEvent
// picks by event type; Key edits #typed and #lines, and the other events go through Set. It holds
// the document and the window by owning pointers.
class EchoListener final : public voSupportsImpl<EchoListener, voIDOMEventListener> {
 public:
  EchoListener(voIDOMDocument* doc, voIDOMWindow* window) : doc_(doc), window_(window) {}
  voresult HandleEvent(voIDOMEvent* event) override {
    voString type;
    event->GetType(type);
    if (type == u"keypress") return Key(event);
    if (type == u"click") return Click(event);
    if (type == u"resize") return Set("resized", u"yes");
    if (type == u"scroll") {
      int32_t y = 0;
      window_->GetScrollY(&y);
      return Set("scrolled", voString::FromUTF8(std::to_string(y)));
    }
    return VO_OK;
  }

 private:
  voresult Key(voIDOMEvent* event) {
    // An event that does not offer the key interface is ignored, and so is a key when the page has
    // no #typed element.
    auto key = VO_Query<voIDOMKeyEvent>(event);
    if (!key) return VO_OK;
    uint32_t keyCode = 0, charCode = 0;
    bool ctrl = false;
    key->GetKeyCode(&keyCode);
    key->GetCharCode(&charCode);
    key->GetCtrlKey(&ctrl);
    voCOMPtr<voIDOMElement> typed = Element("typed");
    if (!typed) return VO_OK;
    if (keyCode == 13) {
      // The text has to be read before the next line empties #typed.
      voString line = Text(typed.get());
      SetText(typed.get(), voString());
      voCOMPtr<voIDOMElement> lines = Element("lines");
      voCOMPtr<voIDOMElement> p;
      doc_->CreateElement(u"p", p.OutParam());
      p->SetAttribute(u"class", u"line");
      voCOMPtr<voIDOMText> text;
      doc_->CreateTextNode(line, text.OutParam());
      p->AppendChild(text.get(), nullptr);
      // The page must contain a #lines element; unlike the targets of Set, it is not created when
      // missing.
      lines->AppendChild(p.get(), nullptr);
    } else if (charCode && !ctrl) {
      // Appended to the text there is, as output grows.
      voCOMPtr<voIDOMNode> child;
      typed->GetFirstChild(child.OutParam());
      // The first child is extended in place when it holds character data. After Enter that child
      // is the empty text node SetText left, so typing carries on in it.
      auto text = VO_Query<voIDOMCharacterData>(child);
      voString c(1, static_cast<char16_t>(charCode));
      if (text)
        text->AppendData(c);
      else
        SetText(typed.get(), c);
    } else if (charCode && ctrl) {
      // A character typed with Ctrl is shown with a caret, so Ctrl and c adds ^c.
      voString mark = u"^";
      mark += static_cast<char16_t>(charCode);
      SetText(typed.get(), Text(typed.get()) + mark);
    } else {
      // Keys without a character are shown by number: key code 37 adds <37>.
      SetText(typed.get(), Text(typed.get()) + voString::FromUTF8("<" + std::to_string(keyCode) + ">"));
    }
    // Tells the dispatcher that the key was handled here.
    return VO_EVENT_CONSUMED;
  }
  voresult Click(voIDOMEvent* event) {
    voCOMPtr<voIDOMEventTarget> target;
    event->GetTarget(target.OutParam());
    // When the target is not an element, or has no id, the text written to #clicked is what the
    // empty id string gives.
    auto element = VO_Query<voIDOMElement>(target);
    voString id;
    if (element) element->GetAttribute(u"id", id);
    return Set("clicked", id);
  }
  // Creates the element on first use as a div at the end of the body, so a page need not provide
  // #clicked, #scrolled or #resized.
  voresult Set(const char* id, const voString& text) {
    voCOMPtr<voIDOMElement> e = Element(id);
    if (!e) {
      voCOMPtr<voIDOMElement> body;
      // The cast is unchecked and relies on the loaded page being an HTML document.
      static_cast<voIDOMHTMLDocument*>(doc_.get())->GetBody(body.OutParam());
      doc_->CreateElement(u"div", e.OutParam());
      e->SetAttribute(u"id", voString::FromUTF8(id));
      if (body) body->AppendChild(e.get(), nullptr);
    }
    SetText(e.get(), text);
    return VO_OK;
  }
  // Null when the document has no element with this id; callers test for it where the element is
  // optional.
  voCOMPtr<voIDOMElement> Element(const char* id) {
    voCOMPtr<voIDOMElement> e;
    doc_->GetElementById(voString::FromUTF8(id), e.OutParam());
    return e;
  }
  // Reads the first child only, which is the whole text after SetText.
  static voString Text(voIDOMElement* e) {
    voCOMPtr<voIDOMNode> child;
    e->GetFirstChild(child.OutParam());
    voString s;
    if (child) child->GetNodeValue(s);
    return s;
  }
  // Leaves exactly one text node, even for an empty string, so a later keypress finds a node to
  // append to.
  void SetText(voIDOMElement* e, const voString& s) {
    voCOMPtr<voIDOMNode> child;
    // Takes the first child again each time round, since removing a node changes the list; ends
    // when there is none left.
    while (VO_SUCCEEDED(e->GetFirstChild(child.OutParam())) && child)
      e->RemoveChild(child.get(), nullptr);
    voCOMPtr<voIDOMText> text;
    doc_->CreateTextNode(s, text.OutParam());
    e->AppendChild(text.get(), nullptr);
  }

  voCOMPtr<voIDOMDocument> doc_;
  voCOMPtr<voIDOMWindow> window_;
};

// The host loads a frame's page when the frames are first asked for, and
// takes its address as it stands: relative ones are made absolute first.
void ShowFrames(voIDocShell* shell, voIDOMDocument* doc, const std::string& dir) {
  voCOMPtr<voIDOMNodeList> frames;
  doc->GetElementsByTagName(u"iframe", frames.OutParam());
  uint32_t count = 0;
  frames->GetLength(&count);
  for (uint32_t k = 0; k < count; ++k) {
    voCOMPtr<voIDOMNode> node;
    frames->Item(k, node.OutParam());
    auto frame = VO_Query<voIDOMElement>(node);
    voString src;
    frame->GetAttribute(u"src", src);
    if (src.find(u':') == voString::npos)
      frame->SetAttribute(u"src", voString::FromUTF8("file://" + dir) + src);
  }
  auto window = VO_GetInterface<voIDOMWindow>(shell);
  voCOMPtr<voIDOMWindowCollection> windows;
  // The result is not used; asking for the frames is what makes them load, so it must come after
  // the addresses are rewritten.
  if (window) window->GetFrames(windows.OutParam());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <page.html>\n", argv[0]);
    return 2;
  }
  VO_InitHost();
  voCOMPtr<voIDocShell> shell;
  VO_NewDocShell(shell.OutParam());
  voCOMPtr<voIURI> uri;
  std::string path = argv[1];
  if (VO_FAILED(VO_NewURI(("file://" + path).c_str(), uri.OutParam())) ||
      VO_FAILED(shell->LoadURI(uri.get(), nullptr, 0))) {
    fprintf(stderr, "cannot load %s\n", path.c_str());
    return 1;
  }
  voCOMPtr<voIDOMDocument> doc;
  shell->GetDocument(doc.OutParam());
  // Keeps the directory with its final slash, /tmp/a/ for /tmp/a/page.html. Without any slash,
  // rfind gives npos, adding 1 wraps to 0, and the directory is empty.
  ShowFrames(shell.get(), doc.get(), path.substr(0, path.rfind('/') + 1));
  auto window = VO_GetInterface<voIDOMWindow>(shell.get());
  voCOMPtr<EchoListener> echo(new EchoListener(doc.get(), window.get()));
  auto target = VO_Query<voIDOMEventTarget>(doc);
  // Listening on the document lets one listener see events that bubble up from any element. The
  // frames were set up first, before any event can be delivered.
  target->AddEventListener(u"keypress", echo.get(), false);
  target->AddEventListener(u"click", echo.get(), false);
  target->AddEventListener(u"resize", echo.get(), false);
  target->AddEventListener(u"scroll", echo.get(), false);
  std::string error;
  voDisplayBridgeOptions options;
  auto bridge = voDisplayBridge::Start(shell.get(), options, &error);
  if (!bridge) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // The handler captures locals of main by reference, which works because main stays in the loop
  // below while the bridge runs.
  bridge->SetPasteHandler([&](const std::string& text) {
    voCOMPtr<voIDOMElement> pasted;
    doc->GetElementById(u"typed", pasted.OutParam());
    if (!pasted) return;
    voCOMPtr<voIDOMText> t;
    // The marker tells pasted text from typed characters: pasting abc adds [paste:abc] as a text
    // node of its own.
    doc->CreateTextNode(voString::FromUTF8("[paste:" + text + "]"), t.OutParam());
    pasted->AppendChild(t.get(), nullptr);
  });
  printf("%s\n", bridge->Url().c_str());
  // Output to a pipe is buffered, so without the flush a waiting test would not get the address
  // before the loop blocks.
  fflush(stdout);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);  // until the test kills us
  return 0;
}
