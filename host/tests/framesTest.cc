#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/voChromeRegistry.h"
#include "host/voIContentViewer.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIDocument.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPresShell.h"
#include "host/voIScriptContext.h"
#include "host/voISelection.h"
#include "hostTest.h"

namespace {

class LoadRecorder final : public voSupportsImpl<LoadRecorder, voIDocumentLoaderObserver> {
 public:
  // Notifications as text in the order of arrival, with statuses as numbers; VO_OK appears as 0.
  std::vector<std::string> log;
  voresult OnStartDocumentLoad(voISupports*, voIURI* uri, const char* command) override {
    voCString address;
    uri->GetSpec(address);
    log.push_back("start-document " + address + " " + command);
    return VO_OK;
  }
  voresult OnEndDocumentLoad(voISupports*, voIChannel*, voresult status) override {
    log.push_back("end-document " + std::to_string(status));
    return VO_OK;
  }
  voresult OnStartURLLoad(voISupports*, voIChannel* channel) override {
    voCString type;
    // The content type can be read by the time this notification comes, before any progress is
    // reported.
    channel->GetContentType(type);
    log.push_back("start-url " + type);
    return VO_OK;
  }
  voresult OnProgressURLLoad(voISupports*, voIChannel*, uint32_t, uint32_t) override {
    // The byte counts are left out, so the expected log does not depend on the size of the page.
    log.push_back("progress");
    return VO_OK;
  }
  // Status messages are accepted but not logged, which keeps them out of the compared sequence.
  voresult OnStatusURLLoad(voISupports*, voIChannel*, const voString&) override { return VO_OK; }
  voresult OnEndURLLoad(voISupports* loader, voIChannel*, voresult status) override {
    log.push_back("end-url " + std::to_string(status));
    // The terminal activates here: the document must be in place.
    auto shell = VO_Query<voIDocShell>(loader);
    voCOMPtr<voIDOMDocument> doc;
    // The loader passed in is the shell itself. If it offers no shell interface, doc stays null
    // and documentAtEnd becomes false.
    if (shell) shell->GetDocument(doc.OutParam());
    documentAtEnd = static_cast<bool>(doc);
    return VO_OK;
  }
  // Tells whether the document was already reachable during the latest OnEndURLLoad, not merely
  // after the load returned.
  bool documentAtEnd = false;
};

class FramesTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // mkdtemp writes the final name into this buffer, so it has to be a modifiable array. Every
    // test gets a directory of its own.
    char tmpl[] = "/tmp/vo-frames-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The page holds two named frames, which FramesAreFoundByName counts and looks up.
    Write("vornix.html",
          "<html><head><title>Vornix</title></head><body>"
          "<div id=\"session\"></div><iframe name=\"iframe0\" src=\"about:blank\"></iframe>"
          "<iframe name=\"side\" src=\"chrome://vornix/content/side.txt\"></iframe>"
          "</body></html>");
    Write("side.txt", "plain <text>\n");
    // The tags close in the wrong order, so parsing this as XML fails.
    Write("broken.xml", "<a><b></a>");
    ASSERT_EQ(VO_RegisterChromePackage("vornix", dir_.c_str()), VO_OK);
    ASSERT_EQ(VO_NewDocShell(shell_.OutParam()), VO_OK);
  }
  void TearDown() override {
    // The shell is released while its files still exist, before the directory is deleted.
    shell_ = nullptr;
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    HostTest::TearDown();
  }
  void Write(const char* name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load reads it.
    std::ofstream(dir_ + "/" + name) << text;
  }
  voresult Load(const char* address) {
    voCOMPtr<voIURI> uri;
    voresult rv = VO_NewURI(address, uri.OutParam());
    // An address that cannot become a URI returns its error here, without reaching the shell.
    if (VO_FAILED(rv)) return rv;
    return shell_->LoadURI(uri.get(), nullptr, 0);
  }
  voCOMPtr<voIDOMWindow> Window() { return VO_GetInterface<voIDOMWindow>(shell_.get()); }

  std::string dir_;
  voCOMPtr<voIDocShell> shell_;
};

TEST_F(FramesTest, LoadsAPackagePageAndTellsTheObserver) {
  voCOMPtr<LoadRecorder> rec(new LoadRecorder());
  // The observer is set before the load so that it also hears the first notification.
  ASSERT_EQ(shell_->SetDocLoaderObserver(rec.get()), VO_OK);
  ASSERT_EQ(Load("chrome://vornix/content/vornix.html"), VO_OK);
  // The document notifications enclose the URL ones: the end of the URL comes before the end of
  // the document.
  EXPECT_EQ(rec->log, (std::vector<std::string>{
                          "start-document chrome://vornix/content/vornix.html view",
                          "start-url text/html", "progress", "end-url 0", "end-document 0"}));
  EXPECT_TRUE(rec->documentAtEnd);

  voCOMPtr<voIDOMDocument> doc;
  shell_->GetDocument(doc.OutParam());
  voCOMPtr<voIDOMElement> session;
  doc->GetElementById(u"session", session.OutParam());
  EXPECT_TRUE(session);
  // Package pages run with the system principal.
  auto content = VO_Query<voIDocument>(doc);
  voCOMPtr<voIPrincipal> principal;
  ASSERT_EQ(content->GetPrincipal(principal.OutParam()), VO_OK);
  auto ssm = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
  bool system = false;
  ssm->IsSystemPrincipal(principal.get(), &system);
  EXPECT_TRUE(system);
  // The window and the document shell find each other.
  auto window = Window();
  ASSERT_TRUE(window);
  auto global = VO_Query<voIScriptGlobalObject>(window);
  voCOMPtr<voIDocShell> back;
  global->GetDocShell(back.OutParam());
  // Closes the circle from shell to window to global object and back to the same shell.
  EXPECT_EQ(back.get(), shell_.get());
  voCOMPtr<voIScriptGlobalObject> docGlobal;
  content->GetScriptGlobalObject(docGlobal.OutParam());
  // The document names the same window as its global object, so shell, window and document agree
  // on one another.
  EXPECT_TRUE(VO_SameObject(docGlobal.get(), window.get()));
  shell_->SetDocLoaderObserver(nullptr);
}

TEST_F(FramesTest, LoadFailuresAreReported) {
  voCOMPtr<LoadRecorder> rec(new LoadRecorder());
  shell_->SetDocLoaderObserver(rec.get());
  // Addresses that climb out of the package directory, name an unregistered package or use skin
  // instead of content fail just like a missing file. The malformed XML is found but fails in
  // parsing.
  struct Case {
    const char* address;
    voresult expected;
  } cases[] = {
      {"chrome://vornix/content/missing.html", VO_ERROR_FILE_NOT_FOUND},
      {"chrome://vornix/content/../../etc/passwd", VO_ERROR_FILE_NOT_FOUND},
      {"chrome://other/content/vornix.html", VO_ERROR_FILE_NOT_FOUND},
      {"chrome://vornix/skin/vornix.html", VO_ERROR_FILE_NOT_FOUND},
      {"http://nowhere.invalid/", VO_ERROR_NOT_AVAILABLE},
      {"chrome://vornix/content/broken.xml", VO_ERROR_DOM_SYNTAX_ERR},
  };
  for (const auto& c : cases) {
    // Emptied for each case so that the last entry belongs to the current load.
    rec->log.clear();
    EXPECT_EQ(Load(c.address), c.expected) << c.address;
    ASSERT_FALSE(rec->log.empty());
    // The observer's final status matches the error returned to the caller.
    EXPECT_EQ(rec->log.back(), "end-document " + std::to_string(c.expected)) << c.address;
    // Something is always shown.
    voCOMPtr<voIDOMDocument> doc;
    shell_->GetDocument(doc.OutParam());
    EXPECT_TRUE(doc) << c.address;
  }
  voCOMPtr<voIURI> uri;
  // Refused when the URI is created, so this address never becomes a load.
  EXPECT_EQ(VO_NewURI("no scheme", uri.OutParam()), VO_ERROR_INVALID_ARG);
  EXPECT_EQ(shell_->LoadURI(nullptr, nullptr, 0), VO_ERROR_NULL_POINTER);
  shell_->SetDocLoaderObserver(nullptr);
}

TEST_F(FramesTest, FramesAreFoundByName) {
  ASSERT_EQ(Load("chrome://vornix/content/vornix.html"), VO_OK);
  auto window = Window();
  voCOMPtr<voIDOMWindowCollection> frames;
  ASSERT_EQ(window->GetFrames(frames.OutParam()), VO_OK);
  uint32_t n = 0;
  frames->GetLength(&n);
  // Both iframe elements of the page count, whatever they show.
  EXPECT_EQ(n, 2u);
  voCOMPtr<voIDOMWindow> side;
  ASSERT_EQ(frames->NamedItem(u"side", side.OutParam()), VO_OK);
  ASSERT_TRUE(side);
  voCOMPtr<voIDOMDocument> sideDoc;
  // The side frame is loaded together with its parent page, so its document is ready here without
  // a separate load.
  side->GetDocument(sideDoc.OutParam());
  voCOMPtr<voIDOMNodeList> pres;
  sideDoc->GetElementsByTagName(u"pre", pres.OutParam());
  voCOMPtr<voIDOMNode> pre;
  pres->Item(0, pre.OutParam());
  ASSERT_TRUE(pre);  // plain text shows preformatted
  voCOMPtr<voIDOMWindow> parent;
  side->GetParent(parent.OutParam());
  // The frame's parent is the window its collection came from.
  EXPECT_TRUE(VO_SameObject(parent.get(), window.get()));

  // A frame added by script appears, under its name, with its own document.
  voCOMPtr<voIDOMDocument> doc;
  window->GetDocument(doc.OutParam());
  voCOMPtr<voIDOMElement> iframe, body;
  doc->CreateElement(u"iframe", iframe.OutParam());
  // The name is set before insertion, so the frame can be found by it as soon as it is in the
  // document.
  iframe->SetAttribute(u"name", u"iframe3");
  VO_Query<voIDOMHTMLDocument>(doc)->GetBody(body.OutParam());
  body->AppendChild(iframe.get(), nullptr);
  window->GetFrames(frames.OutParam());
  voCOMPtr<voIDOMWindow> third;
  frames->NamedItem(u"iframe3", third.OutParam());
  ASSERT_TRUE(third);
  voCOMPtr<voIDOMDocument> thirdDoc;
  third->GetDocument(thirdDoc.OutParam());
  EXPECT_TRUE(thirdDoc);
  EXPECT_FALSE(VO_SameObject(thirdDoc.get(), doc.get()));
  // An unknown name clears the pointer, which still held the frame found before.
  frames->NamedItem(u"nothing", third.OutParam());
  EXPECT_FALSE(third);
}

TEST_F(FramesTest, PresentationReportsTheConfiguredMetrics) {
  voCOMPtr<voIPresContext> pc;
  ASSERT_EQ(shell_->GetPresContext(pc.OutParam()), VO_OK);
  // Starting from the current metrics keeps members such as the font name and scrollbar width,
  // which are compared further down.
  voPresMetrics m;
  pc->GetMetrics(m);
  // One pixel is 20 units, so lengths below are pixels times 20: a width of 660 pixels is 13200
  // units.
  m.unitsToPixels = 1.0f / 20.0f;
  m.visibleWidth = 660 * 20;
  m.visibleHeight = 16 * 20;
  m.fixedFontHeight = 14 * 20;
  m.fixedFontCharWidth = 8 * 20;
  ASSERT_EQ(pc->SetMetrics(m), VO_OK);
  voFont font;
  font.name = "dummyfont";
  font.size = 16;
  // The placeholder name is overwritten by the configured font name.
  ASSERT_EQ(pc->GetDefaultFixedFont(font), VO_OK);
  EXPECT_EQ(font.name, m.fixedFontName);
  voCOMPtr<voIFontMetrics> fm;
  ASSERT_EQ(pc->GetMetricsFor(font, fm.OutParam()), VO_OK);
  voscoord h = 0, w = 0;
  fm->GetHeight(&h);
  fm->GetAveCharWidth(&w);
  // Metrics are in units: 14 pixels times 20 is 280, and 8 pixels times 20 is 160.
  EXPECT_EQ(h, 280);
  EXPECT_EQ(w, 160);
  voRect area;
  pc->GetVisibleArea(area);
  float f = 0;
  pc->GetUnitsToPixels(&f);
  // Multiplying by the scale turns units back into pixels: 13200 / 20 is 660.
  EXPECT_EQ(static_cast<int>(area.width * f), 660);
  EXPECT_EQ(static_cast<int>(area.height * f), 16);
  m.unitsToPixels = 0;
  // A scale of zero is refused, since no length could be converted with it.
  EXPECT_EQ(pc->SetMetrics(m), VO_ERROR_INVALID_ARG);

  voCOMPtr<voIPresShell> ps;
  shell_->GetPresShell(ps.OutParam());
  voCOMPtr<voIViewManager> vm;
  ps->GetViewManager(vm.OutParam());
  voCOMPtr<voIDeviceContext> dc;
  vm->GetDeviceContext(dc.OutParam());
  float sbw = 0, sbh = 0;
  dc->GetScrollBarDimensions(&sbw, &sbh);
  // The device context, reached through the presentation shell and view manager, reports the same
  // configured value.
  EXPECT_EQ(sbw, static_cast<float>(m.scrollbarWidth));
  uint32_t flushes = 0;
  ps->FlushPendingNotifications();
  ps->GetFlushCount(&flushes);
  // One flush gives a count of one, so nothing before it in this test was counted.
  EXPECT_EQ(flushes, 1u);
}

TEST_F(FramesTest, ScrollingStaysInsideTheContent) {
  std::string page = "<body><pre>";
  for (int i = 0; i < 200; ++i) page += "line " + std::to_string(i) + "\n";
  page += "</pre></body>";
  Write("long.html", page);
  ASSERT_EQ(Load("chrome://vornix/content/long.html"), VO_OK);
  voCOMPtr<voIPresShell> ps;
  shell_->GetPresShell(ps.OutParam());
  voCOMPtr<voIViewManager> vm;
  ps->GetViewManager(vm.OutParam());
  voCOMPtr<voIScrollableView> view;
  vm->GetRootScrollableView(view.OutParam());
  voscoord cw = 0, ch = 0;
  view->GetContainerSize(&cw, &ch);
  voPresMetrics m = VO_GetDefaultPresMetrics();
  // The newline that ends the last line does not start another, so the height is 200 lines and not
  // 201.
  EXPECT_EQ(ch, 200 * m.fixedFontHeight);
  EXPECT_EQ(cw, 8 * m.fixedFontCharWidth);  // "line 199"
  auto window = Window();
  // Both distances are far too large. Scrolling stops at the left edge, and at the point where the
  // last line meets the bottom of the view.
  ASSERT_EQ(window->ScrollBy(-99999, 99999), VO_OK);
  int32_t x = -1, y = -1;
  window->GetScrollX(&x);
  window->GetScrollY(&y);
  EXPECT_EQ(x, 0);
  // The limit is the content height minus the visible height, each cut to whole pixels before the
  // subtraction.
  EXPECT_EQ(y, static_cast<int32_t>(ch * m.unitsToPixels) -
                   static_cast<int32_t>(m.visibleHeight * m.unitsToPixels));
  // Moving up by 10 counts from the limit actually reached and not from the 99999 asked for.
  window->ScrollBy(0, -10);
  window->GetScrollY(&y);
  EXPECT_EQ(y, static_cast<int32_t>(ch * m.unitsToPixels) -
                   static_cast<int32_t>(m.visibleHeight * m.unitsToPixels) - 10);
}

TEST_F(FramesTest, SelectionAndCaret) {
  ASSERT_EQ(Load("chrome://vornix/content/vornix.html"), VO_OK);
  voCOMPtr<voIPresShell> ps;
  shell_->GetPresShell(ps.OutParam());
  auto sc = VO_Query<voISelectionController>(ps);
  ASSERT_TRUE(sc);
  voCOMPtr<voISelection> sel;
  ASSERT_EQ(sc->GetSelection(voISelectionController::SELECTION_NORMAL, sel.OutParam()), VO_OK);
  EXPECT_EQ(sc->GetSelection(7, sel.OutParam()), VO_ERROR_INVALID_ARG);
  // The refused call above was given sel as its output, so the selection is fetched again before
  // it is used.
  sc->GetSelection(voISelectionController::SELECTION_NORMAL, sel.OutParam());

  voCOMPtr<voIDOMDocument> doc;
  shell_->GetDocument(doc.OutParam());
  voCOMPtr<voIDOMElement> session;
  doc->GetElementById(u"session", session.OutParam());
  voCOMPtr<voIDOMText> text;
  doc->CreateTextNode(u"$ ls", text.OutParam());
  session->AppendChild(text.get(), nullptr);

  // The text "$ ls" has four characters: offset 4 is the position after the last one and is
  // allowed, while 5 is out of range.
  ASSERT_EQ(sel->Collapse(text.get(), 4), VO_OK);
  voCOMPtr<voIDOMNode> focus;
  int32_t offset = -1;
  sel->GetFocusNode(focus.OutParam());
  sel->GetFocusOffset(&offset);
  EXPECT_EQ(focus.get(), static_cast<voIDOMNode*>(text.get()));
  EXPECT_EQ(offset, 4);
  bool collapsed = false;
  sel->GetIsCollapsed(&collapsed);
  EXPECT_TRUE(collapsed);
  EXPECT_EQ(sel->Collapse(text.get(), 5), VO_ERROR_DOM_INDEX_SIZE_ERR);
  EXPECT_EQ(sel->Collapse(nullptr, 0), VO_ERROR_NULL_POINTER);
  // The caret stays where it was after a refused move.
  sel->GetFocusOffset(&offset);
  EXPECT_EQ(offset, 4);
  // Collapsing to an element counts children.
  EXPECT_EQ(sel->Collapse(session.get(), 1), VO_OK);
  // The session has one child, so 1 is the position after it and 2 is refused. The caret stays at
  // the session with offset 1, which the checks below rely on.
  EXPECT_EQ(sel->Collapse(session.get(), 2), VO_ERROR_DOM_INDEX_SIZE_ERR);

  // The first range is live and parses markup where the caret is.
  voCOMPtr<voIDOMRange> range;
  ASSERT_EQ(sel->GetRangeAt(0, range.OutParam()), VO_OK);
  voCOMPtr<voIDOMNode> container;
  range->GetStartContainer(container.OutParam());
  // The range starts in the session because that was the last accepted position, not in the text
  // node used earlier.
  EXPECT_TRUE(VO_SameObject(container.get(), session.get()));
  // There is a single range, so index 1 is invalid.
  EXPECT_EQ(sel->GetRangeAt(1, range.OutParam()), VO_ERROR_INVALID_ARG);

  ASSERT_EQ(sc->ScrollSelectionIntoView(voISelectionController::SELECTION_NORMAL,
                                        voISelectionController::SELECTION_FOCUS_REGION),
            VO_OK);
  uint32_t count = 0;
  sc->GetScrollIntoViewCount(&count);
  EXPECT_EQ(count, 1u);
  voCOMPtr<voIDOMNode> scrolled;
  sc->GetLastScrolledNode(scrolled.OutParam());
  // The focus region leads to the node the selection was last collapsed to.
  EXPECT_TRUE(VO_SameObject(scrolled.get(), session.get()));

  voCOMPtr<voICaret> caret;
  ASSERT_EQ(ps->GetCaret(caret.OutParam()), VO_OK);
  sc->SetCaretEnabled(true);
  sc->SetCaretReadOnly(false);
  caret->SetCaretVisible(true);
  caret->SetCaretWidth(2);
  caret->SetCaretDOMSelection(sel.get());
  bool b = false;
  sc->GetCaretEnabled(&b);
  EXPECT_TRUE(b);
  // The flag was set through the selection controller and is read through the caret, so both work
  // on the same state.
  caret->GetCaretReadOnly(&b);
  EXPECT_FALSE(b);
  int32_t width = 0;
  caret->GetCaretWidth(&width);
  EXPECT_EQ(width, 2);
  voCOMPtr<voISelection> bound;
  caret->GetCaretDOMSelection(bound.OutParam());
  // The caret returns the very selection it was given.
  EXPECT_EQ(bound.get(), sel.get());
}

// Feeds a document into a frame through a content viewer, the way an output
// stream of the terminal does.
TEST_F(FramesTest, ContentViewerFeedsAFrameFromAStream) {
  ASSERT_EQ(Load("chrome://vornix/content/vornix.html"), VO_OK);
  auto window = Window();
  voCOMPtr<voIDOMDocument> doc;
  window->GetDocument(doc.OutParam());
  voCOMPtr<voIDOMElement> iframe, body;
  doc->CreateElement(u"iframe", iframe.OutParam());
  // The attributes are in place before the element is inserted: the name is needed for the lookup
  // and the size for the view checks.
  iframe->SetAttribute(u"name", u"iframe1");
  iframe->SetAttribute(u"width", u"100%");
  iframe->SetAttribute(u"height", u"10");
  VO_Query<voIDOMHTMLDocument>(doc)->GetBody(body.OutParam());
  body->AppendChild(iframe.get(), nullptr);

  voCOMPtr<voIDOMWindowCollection> frames;
  window->GetFrames(frames.OutParam());
  voCOMPtr<voIDOMWindow> frameWindow;
  frames->NamedItem(u"iframe1", frameWindow.OutParam());
  ASSERT_TRUE(frameWindow);
  voCOMPtr<voIDocShell> frameShell;
  // The window is asked for its global object interface to reach the frame's own shell, which the
  // viewer is then embedded in.
  VO_Query<voIScriptGlobalObject>(frameWindow)->GetDocShell(frameShell.OutParam());
  ASSERT_TRUE(frameShell);

  std::string page = "<html><body><p>caf\xc3\xa9</p>";
  // With the paragraph above, these rows make 41 blocks of one line each, which fixes the content
  // height checked below.
  for (int i = 0; i < 40; ++i) page += "<div>row</div>";
  page += "</body></html>";
  voCOMPtr<voIURI> uri;
  // Supplies only the document's address. No such file is written by the fixture; the content
  // comes from the stream.
  VO_NewURI("chrome://vornix/content/vrnxblank.html", uri.OutParam());
  voCOMPtr<voIInputStream> stream;
  VO_NewStringInputStream(page.data(), static_cast<uint32_t>(page.size()), stream.OutParam());
  auto group = VO_CreateInstance<voILoadGroup>(VO_LOADGROUP_CONTRACTID);
  ASSERT_TRUE(group);
  voCOMPtr<voIChannel> channel;
  ASSERT_EQ(
      VO_NewInputStreamChannel(uri.get(), stream.get(), "text/html", 1024, channel.OutParam()),
      VO_OK);
  // The channel is in the load group while data flows and is taken out after the stop.
  group->AddRequest(channel.get(), nullptr);
  auto factory = VO_CreateInstance<voIContentViewerFactory>(VO_CONTENT_VIEWER_FACTORY_PREFIX
                                                            "view;1?type=text/html");
  ASSERT_TRUE(factory);
  voCOMPtr<voIStreamListener> listener;
  voCOMPtr<voIContentViewer> viewer;
  // The factory returns a pair: the listener takes the bytes, and the viewer shows the document
  // made from them.
  ASSERT_EQ(
      factory->CreateInstance("view", channel.get(), group.get(), "text/html", frameShell.get(),
                              nullptr, listener.OutParam(), viewer.OutParam()),
      VO_OK);
  auto container = VO_Query<voIContentViewerContainer>(frameShell);
  // The viewer is embedded before any data is sent, so the frame already holds it when the
  // document is built.
  ASSERT_EQ(container->Embed(viewer.get(), "view", nullptr), VO_OK);
  ASSERT_EQ(listener->OnStartRequest(channel.get(), nullptr), VO_OK);
  uint32_t available = 0;
  // The available count is the whole page, so a single data call at offset 0 delivers everything
  // between start and stop.
  stream->Available(&available);
  ASSERT_EQ(listener->OnDataAvailable(channel.get(), nullptr, stream.get(), 0, available), VO_OK);
  ASSERT_EQ(listener->OnStopRequest(channel.get(), nullptr, VO_OK, u""), VO_OK);
  group->RemoveRequest(channel.get(), nullptr, VO_OK);

  voCOMPtr<voIDOMDocument> frameDoc;
  frameWindow->GetDocument(frameDoc.OutParam());
  voCOMPtr<voIDOMNodeList> ps;
  // Looking up the paragraph through the frame's window shows that the streamed document is now
  // the one in the frame.
  frameDoc->GetElementsByTagName(u"p", ps.OutParam());
  voCOMPtr<voIDOMNode> p, text;
  ps->Item(0, p.OutParam());
  ASSERT_TRUE(p);
  p->GetFirstChild(text.OutParam());
  voString data;
  VO_Query<voIDOMCharacterData>(text)->GetData(data);
  EXPECT_EQ(data, u"caf\u00e9");  // UTF-8 bytes arrive as text

  // The frame's view is as large as its element; its content is larger.
  voCOMPtr<voIPresContext> pc;
  frameShell->GetPresContext(pc.OutParam());
  voRect area;
  pc->GetVisibleArea(area);
  voPresMetrics m = VO_GetDefaultPresMetrics();
  // A width of 100% gives the frame the full default visible width of the outer page.
  EXPECT_EQ(area.width, m.visibleWidth);
  EXPECT_EQ(static_cast<int>(area.height * m.unitsToPixels), 10);
  voCOMPtr<voIPresShell> fps;
  frameShell->GetPresShell(fps.OutParam());
  voCOMPtr<voIViewManager> vm;
  fps->GetViewManager(vm.OutParam());
  voCOMPtr<voIScrollableView> view;
  vm->GetRootScrollableView(view.OutParam());
  voscoord cw = 0, ch = 0;
  view->GetContainerSize(&cw, &ch);
  // Content height comes from the 41 lines and is not limited by the 10-pixel view.
  EXPECT_EQ(ch, 41 * m.fixedFontHeight);
  // Growing the element grows the view.
  iframe->SetAttribute(u"height", u"800");
  // The context fetched before the change reports the new height, so a caller need not fetch it
  // again.
  pc->GetVisibleArea(area);
  EXPECT_EQ(static_cast<int>(area.height * m.unitsToPixels), 800);

  voCOMPtr<voIStreamListener> l2;
  voCOMPtr<voIContentViewer> v2;
  // The factory does not handle this content type and refuses it, even for the same command and
  // channel.
  EXPECT_EQ(factory->CreateInstance("view", channel.get(), nullptr, "image/png", nullptr, nullptr,
                                    l2.OutParam(), v2.OutParam()),
            VO_ERROR_INVALID_ARG);
}

}  // namespace
