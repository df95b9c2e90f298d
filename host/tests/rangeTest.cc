// Live ranges and the selection follow the tree's changes.
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "scriptTest.h"

namespace {

const char kPage[] =
    "<html><body><p id='a'>hello</p><p id='b'>world</p><script>"
    // Where a boundary is: the container's id, or its text, and the offset.
    "function at(node, offset) {"
    "  return (node.nodeType == 3 ? '\"' + node.data + '\"' : node.id || node.nodeName) + ':' + offset;"
    "}"
    "function show(r) { return at(r.startContainer, r.startOffset) + '-' + at(r.endContainer, r.endOffset); }"
    "function range(sn, so, en, eo) { var r = document.createRange(); r.setStart(sn, so);"
    "  r.setEnd(en, eo); return r; }"
    "var a = document.getElementById('a'), b = document.getElementById('b');"
    "var ta = a.firstChild, tb = b.firstChild;"
    "document.body.id = 'body';"
    "</script></body></html>";

}  // namespace

TEST_F(ScriptTest, RangesFollowTheTreesChanges) {
  struct Case {
    const char* script;
    const char* result;
  } cases[] = {
      // A boundary inside a removed node moves to where the node stood.
      {"var r = range(ta, 2, tb, 3); document.body.removeChild(a); show(r)", "body:0-\"world\":3"},
      {"var r = range(ta, 2, ta, 4); a.removeChild(ta); show(r)", "a:0-a:0"},
      // Offsets in the parent shift with removals and insertions before them.
      {"var r = range(document.body, 1, document.body, 2); document.body.removeChild(a); show(r)",
       "body:0-body:1"},
      {"var r = range(document.body, 1, document.body, 2);"
       " document.body.insertBefore(document.createElement('hr'), a); show(r)",
       "body:2-body:3"},
      {"var r = range(document.body, 1, document.body, 1);"
       " document.body.insertBefore(document.createElement('hr'), b); show(r)",
       "body:1-body:1"},
      // Text edits move offsets behind the edit and clamp those inside it.
      {"var r = range(ta, 1, ta, 4); ta.deleteData(0, 2); show(r)", "\"llo\":0-\"llo\":2"},
      {"var r = range(ta, 1, ta, 4); ta.insertData(1, 'XY'); show(r)", "\"hXYello\":1-\"hXYello\":6"},
      {"var r = range(ta, 1, ta, 4); ta.data = 'new'; show(r)", "\"new\":0-\"new\":0"},
      {"var r = range(ta, 1, ta, 4); ta.replaceData(2, 1, 'LLL'); show(r)",
       "\"heLLLlo\":1-\"heLLLlo\":6"},
      // Splitting text carries the boundaries behind the split along.
      {"var r = range(ta, 1, ta, 4); ta.splitText(2); show(r)", "\"he\":1-\"llo\":2"},
  };
  for (const auto& c : cases) {
    Load("range.html", kPage);
    EXPECT_EQ(Eval(c.script), c.result) << c.script;
  }
}

TEST_F(ScriptTest, RemovingTheCaretsNodeLeavesTheCaretInPlace) {
  Load("caret.html", kPage);
  voCOMPtr<voIPresShell> ps;
  ASSERT_EQ(shell_->GetPresShell(ps.OutParam()), VO_OK);
  auto sc = VO_Query<voISelectionController>(ps);
  ASSERT_TRUE(sc);
  voCOMPtr<voISelection> selection;
  ASSERT_EQ(sc->GetSelection(voISelectionController::SELECTION_NORMAL, selection.OutParam()),
            VO_OK);
  auto b = Element("b");
  voCOMPtr<voIDOMNode> text;
  b->GetFirstChild(text.OutParam());
  ASSERT_EQ(selection->Collapse(text.get(), 3), VO_OK);

  Eval("document.body.removeChild(b)");

  voCOMPtr<voIDOMNode> focus;
  int32_t offset = -1;
  selection->GetFocusNode(focus.OutParam());
  selection->GetFocusOffset(&offset);
  auto body = Element("body");
  EXPECT_TRUE(VO_SameObject(focus.get(), body.get()));
  EXPECT_EQ(offset, 1);
  bool collapsed = false;
  selection->GetIsCollapsed(&collapsed);
  EXPECT_TRUE(collapsed);
  // The session scrolls the selection into view next: the caret's node is
  // in the document, so that is what comes into view.
  EXPECT_EQ(sc->ScrollSelectionIntoView(voISelectionController::SELECTION_NORMAL,
                                        voISelectionController::SELECTION_FOCUS_REGION),
            VO_OK);
  voCOMPtr<voIDOMNode> scrolled;
  sc->GetLastScrolledNode(scrolled.OutParam());
  EXPECT_TRUE(VO_SameObject(scrolled.get(), body.get()));
}
