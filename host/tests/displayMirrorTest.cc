// The display's mirror without a browser: what a snapshot holds, and what a
// batch says after the document changed (changes that cancel out within a
// batch are never sent).
#include "dom/voDOMNode.h"
#include "displayTestSupport.h"
#include "host/voIDOMWindow.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "voDisplayMirror.h"

namespace {

using displaytest::Message;

class DisplayMirrorTest : public displaytest::ShownDocumentTest {
 protected:
  void SetUp() override {
    ShownDocumentTest::SetUp();
    AddFile("style.css", "p { color: red; }");
    AddFile("secret.txt", "not a stylesheet");
    Show("<html><head><title>Doc</title><link rel=stylesheet href=style.css>"
         "<link rel=stylesheet href=secret.txt><link rel=icon href=style.css>"
         "<style>b { color: blue; }</style></head>"
         "<body class=page><p id=a class=c>one<!--note--></p><p id=b>two</p></body></html>");
    mirror_ = std::make_unique<voDisplayMirror>(shell_.get());
  }
  void TearDown() override {
    mirror_.reset();
    ShownDocumentTest::TearDown();
  }
  // Takes the snapshot and the batch that follows it (the presentation as
  // it stands), so that later batches hold only what a test changed.
  void StartMirror() {
    Message snapshot(mirror_->Snapshot(""));
    ASSERT_EQ(snapshot.Type(), "snapshot");
    mirror_->TakeBatch();
    ASSERT_FALSE(mirror_->NeedsFlush());
  }
  std::vector<std::string> Batch() {
    std::string text = mirror_->TakeBatch();
    if (text.empty()) return {};
    Message m(text);
    EXPECT_EQ(m.Type(), "batch") << text;
    return m.Ops();
  }
  std::string Id(voISupports* node) {
    return std::to_string(mirror_->IdOf(voDOMNode::From(node)));
  }

  std::unique_ptr<voDisplayMirror> mirror_;
};

TEST_F(DisplayMirrorTest, SnapshotHoldsTheBodyWithIdsClassesTextAndTheStyleSheets) {
  Message m(mirror_->Snapshot(""));
  ASSERT_TRUE(m.Valid());
  EXPECT_EQ(m.Type(), "snapshot");
  EXPECT_EQ(m.Body(), "<body.page>[<p#a.c>[\"one\",<!--note-->],<p#b>[\"two\"]]");
  EXPECT_STREQ(json_object_get_string_member(m.Object(), "title"), "Doc");
  EXPECT_EQ(json_object_get_int_member(m.Object(), "styles"), 2);
  EXPECT_EQ(mirror_->StyleSheets(), (std::vector<std::string>{"p { color: red; }", "b { color: blue; }"}));
  // Every node has an id that leads back to it.
  auto a = ById("a");
  EXPECT_EQ(mirror_->NodeById(mirror_->IdOf(voDOMNode::From(a.get()))), voDOMNode::From(a.get()));
  voCOMPtr<voIDOMElement> body;
  static_cast<voIDOMHTMLDocument*>(doc_.get())->GetBody(body.OutParam());
  EXPECT_EQ(std::to_string(m.BodyId()), Id(body.get()));
  // A title of the caller's replaces the document's.
  Message titled(mirror_->Snapshot("Mine"));
  EXPECT_STREQ(json_object_get_string_member(titled.Object(), "title"), "Mine");
}

TEST_F(DisplayMirrorTest, ChangesThatCancelOutAreNeverSent) {
  StartMirror();
  auto a = ById("a");
  voCOMPtr<voIDOMNode> text;
  a->GetFirstChild(text.OutParam());
  auto data = VO_Query<voIDOMCharacterData>(text);

  // Made and dropped again.
  auto temp = NewElement("div", "temp");
  ASSERT_EQ(a->AppendChild(temp.get(), nullptr), VO_OK);
  temp->AppendChild(NewText("gone").get(), nullptr);
  ASSERT_EQ(a->RemoveChild(temp.get(), nullptr), VO_OK);
  // Set several times: the last value goes.
  a->SetAttribute(u"class", u"x");
  a->SetAttribute(u"class", u"y");
  a->SetAttribute(u"class", u"z");
  // Set and put back: nothing.
  a->SetAttribute(u"title", u"t");
  a->RemoveAttribute(u"title");
  ById("b")->SetAttribute(u"id", u"bb");
  ById("bb")->SetAttribute(u"id", u"b");
  // Text changed repeatedly: the last text goes.
  data->AppendData(u" more");
  data->SetData(u"last");
  // Changes of a new node after it was inserted travel inside it.
  auto span = NewElement("span", "new");
  ASSERT_EQ(a->AppendChild(span.get(), nullptr), VO_OK);
  span->AppendChild(NewText("child").get(), nullptr);
  span->SetAttribute(u"class", u"late");

  EXPECT_TRUE(mirror_->NeedsFlush());
  EXPECT_EQ(Batch(), (std::vector<std::string>{
                         "i " + Id(a.get()) + " 0 <span#new.late>[\"child\"]",
                         "a " + Id(a.get()) + " class=z",
                         "x " + Id(text.get()) + " \"last\"",
                     }));
  EXPECT_NE(mirror_->IdOf(voDOMNode::From(span.get())), 0u);
  EXPECT_EQ(mirror_->IdOf(voDOMNode::From(temp.get())), 0u);
  EXPECT_FALSE(mirror_->NeedsFlush());
  EXPECT_EQ(Batch(), std::vector<std::string>{});

  // Text that only grew at the end: only what was added goes.
  data->AppendData(u" and");
  data->AppendData(u" more");
  EXPECT_EQ(Batch(), (std::vector<std::string>{"t " + Id(text.get()) + " \" and more\""}));
  data->SetData(u"last");
  EXPECT_EQ(Batch(), (std::vector<std::string>{"x " + Id(text.get()) + " \"last\""}));

  // A text changed and changed back, an attribute removed and set again.
  data->SetData(u"other");
  data->SetData(u"last");
  a->RemoveAttribute(u"class");
  a->SetAttribute(u"class", u"z");
  EXPECT_EQ(Batch(), std::vector<std::string>{});
}

TEST_F(DisplayMirrorTest, RemovalsMovesAndInsertionsBeforeSiblings) {
  StartMirror();
  auto a = ById("a"), b = ById("b");
  voCOMPtr<voIDOMElement> body;
  static_cast<voIDOMHTMLDocument*>(doc_.get())->GetBody(body.OutParam());
  std::string aId = Id(a.get()), bId = Id(b.get()), bodyId = Id(body.get());
  voCOMPtr<voIDOMNode> comment;
  a->GetLastChild(comment.OutParam());
  std::string commentId = Id(comment.get());

  // b moves into a, before the comment; two new nodes go before b's old
  // place's successor (the end) and at the front of the body.
  ASSERT_EQ(a->InsertBefore(b.get(), comment.get(), nullptr), VO_OK);
  auto x = NewElement("i", "x"), y = NewElement("i", "y");
  body->AppendChild(x.get(), nullptr);
  body->InsertBefore(y.get(), a.get(), nullptr);
  ASSERT_EQ(a->RemoveChild(comment.get(), nullptr), VO_OK);
  auto ops = Batch();
  EXPECT_EQ(ops, (std::vector<std::string>{
                     "r " + bId,
                     "r " + commentId,
                     "i " + aId + " 0 " + bId,
                     "i " + bodyId + " 0 <i#x>",
                     "i " + bodyId + " " + aId + " <i#y>",
                 }));
  // The removed comment is forgotten; b kept its id.
  EXPECT_EQ(mirror_->NodeById(std::stoul(commentId)), nullptr);
  EXPECT_EQ(Id(b.get()), bId);

  // Out and back in where it was: taken out and put back, nothing lost.
  ASSERT_EQ(body->RemoveChild(a.get(), nullptr), VO_OK);
  ASSERT_EQ(body->AppendChild(a.get(), nullptr), VO_OK);
  EXPECT_EQ(Batch(), (std::vector<std::string>{"r " + aId, "i " + bodyId + " 0 " + aId}));
  // Removed for good: forgotten with everything below.
  ASSERT_EQ(body->RemoveChild(a.get(), nullptr), VO_OK);
  EXPECT_EQ(Batch(), (std::vector<std::string>{"r " + aId}));
  EXPECT_EQ(mirror_->IdOf(voDOMNode::From(a.get())), 0u);
  EXPECT_EQ(mirror_->IdOf(voDOMNode::From(b.get())), 0u);
  // Changes of nodes the client no longer has are not sent.
  b->SetAttribute(u"class", u"q");
  a->AppendChild(NewText("t").get(), nullptr);
  EXPECT_EQ(Batch(), std::vector<std::string>{});
}

TEST_F(DisplayMirrorTest, AnotherDocumentGetsAFreshSnapshot) {
  StartMirror();
  Show("<body><p id=next>next page</p></body>", "next.html");
  EXPECT_TRUE(mirror_->NeedsFlush());
  Message m(mirror_->TakeBatch());
  EXPECT_EQ(m.Type(), "snapshot");
  EXPECT_EQ(m.Body(), "<body>[<p#next>[\"next page\"]]");
  EXPECT_EQ(mirror_->StyleSheets().size(), 0u);
}

TEST_F(DisplayMirrorTest, PresentationTravels) {
  Message snapshot(mirror_->Snapshot(""));
  // The first batch tells the presentation as it stands.
  auto first = Batch();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].substr(0, 2), "p ");
  EXPECT_EQ(first[1], "c 0 0");
  EXPECT_EQ(first[2], "v 800 600");

  voCOMPtr<voIPresShell> presShell;
  ASSERT_EQ(shell_->GetPresShell(presShell.OutParam()), VO_OK);
  auto controller = VO_Query<voISelectionController>(presShell);
  ASSERT_TRUE(controller);
  voCOMPtr<voISelection> selection;
  controller->GetSelection(voISelectionController::SELECTION_NORMAL, selection.OutParam());
  auto b = ById("b");
  voCOMPtr<voIDOMNode> text;
  b->GetFirstChild(text.OutParam());
  selection->Collapse(text.get(), 2);
  controller->SetCaretEnabled(true);
  controller->ScrollSelectionIntoView(voISelectionController::SELECTION_NORMAL,
                                      voISelectionController::SELECTION_FOCUS_REGION);
  EXPECT_TRUE(mirror_->NeedsFlush());
  EXPECT_EQ(Batch(), (std::vector<std::string>{"s " + Id(text.get()), "c " + Id(text.get()) + " 2"}));

  voPresMetrics metrics;
  voCOMPtr<voIPresContext> context;
  presShell->GetPresContext(context.OutParam());
  context->GetMetrics(metrics);
  metrics.visibleWidth = 300 * 15;
  metrics.visibleHeight = 200 * 15;
  metrics.contentHeightOverride = 5000 * 15;
  context->SetMetrics(metrics);
  auto window = VO_GetInterface<voIDOMWindow>(shell_.get());
  ASSERT_TRUE(window);
  window->ScrollTo(0, 120);
  EXPECT_EQ(Batch(), (std::vector<std::string>{"p 0 120 0 4800", "v 300 200"}));
}

TEST_F(DisplayMirrorTest, FramesShowTheirDocumentAndItsChanges) {
  AddFile("frame.html", "<body><p id=inframe>framed</p><script>var x = 1;</script></body>");
  Show("<body><iframe id=f src=\"file://" + dir_ + "/frame.html\"></iframe></body>", "framed.html");
  // The host makes a frame's document shell when the frames are asked for.
  auto window = VO_GetInterface<voIDOMWindow>(shell_.get());
  voCOMPtr<voIDOMWindowCollection> frames;
  ASSERT_EQ(window->GetFrames(frames.OutParam()), VO_OK);
  Message m(mirror_->Snapshot(""));
  EXPECT_EQ(m.Body(),
            "<body>[<iframe#f src=file://" + dir_ + "/frame.html>{<body>[<p#inframe>[\"framed\"],<script>[\"var x = 1;\"]]}]");
  mirror_->TakeBatch();

  auto frameShell = VO_Query<voIDocShell>(voDOMNode::From(ById("f").get())->FrameData());
  ASSERT_TRUE(frameShell);
  voCOMPtr<voIDOMDocument> frameDoc;
  frameShell->GetDocument(frameDoc.OutParam());
  voCOMPtr<voIDOMElement> p;
  frameDoc->GetElementById(u"inframe", p.OutParam());
  voCOMPtr<voIDOMNode> text;
  p->GetFirstChild(text.OutParam());
  VO_Query<voIDOMCharacterData>(text)->SetData(u"changed");
  EXPECT_EQ(Batch(), (std::vector<std::string>{"x " + Id(text.get()) + " \"changed\""}));

  // The frame loads another document: the frame's content is sent anew.
  AddFile("frame2.html", "<body><p id=second>second</p></body>");
  voCOMPtr<voIURI> uri;
  VO_NewURI(("file://" + dir_ + "/frame2.html").c_str(), uri.OutParam());
  ASSERT_EQ(frameShell->LoadURI(uri.get(), nullptr, 0), VO_OK);
  EXPECT_EQ(Batch(), (std::vector<std::string>{"f " + Id(ById("f").get()) + " <body>[<p#second>[\"second\"]]"}));
  EXPECT_EQ(mirror_->IdOf(voDOMNode::From(text.get())), 0u);
}

}  // namespace
