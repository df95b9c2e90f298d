// The document's mutation sinks: every way of changing the tree through the
// DOM interfaces is heard, attribute and text changes before they happen.
#include <string>
#include <vector>

#include "dom/voDOMDocument.h"
#include "host/voDOMDocumentFactory.h"
#include "host/voIDOMDocument.h"
#include "hostTest.h"

namespace {

// Writes each notification as one line, with what the node holds at the time.
class RecordingSink : public voDOMMutationSink {
 public:
  std::vector<std::string> heard;
  void ChildInserted(voDOMNode* parent, voDOMNode* child) override {
    heard.push_back("insert " + Name(child) + " into " + Name(parent));
  }
  void ChildRemoved(voDOMNode* parent, voDOMNode* child) override {
    heard.push_back("remove " + Name(child) + " from " + Name(parent));
  }
  void AttributeWillChange(voDOMNode* element, const voString& name) override {
    // The notice comes before the change, so this lookup still finds the old value, or null when
    // the attribute is about to be added.
    const voString* old = element->FindAttribute(name);
    heard.push_back("attr " + Name(element) + " " + name.ToUTF8() + " was " +
                    (old ? old->ToUTF8() : "absent"));
  }
  void CharacterDataWillChange(voDOMNode* node) override {
    heard.push_back("text was " + node->Data().ToUTF8());
  }
  static std::string Name(voDOMNode* n) {
    if (n->Type() == voIDOMNode::TEXT_NODE) return "#text";
    if (n->Type() == voIDOMNode::DOCUMENT_FRAGMENT_NODE) return "#fragment";
    return n->LocalName().ToUTF8();
  }
};

class MutationSinkTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_EQ(VO_NewHTMLDocument("about:blank", doc_.OutParam()), VO_OK);
    ASSERT_EQ(doc_->GetBody(body_.OutParam()), VO_OK);
    // The sink calls belong to the implementation class, not to the DOM interface. The plain
    // pointer holds no reference and stays valid only while doc_ keeps the document alive.
    document_ = voDOMDocument::FromDocument(doc_.get());
    ASSERT_TRUE(document_);
    // Added last, so nothing done while the document was being built is recorded.
    document_->AddMutationSink(&sink_);
  }
  void TearDown() override {
    // The sink has to come off while doc_ still holds the document, since document_ dangles once
    // the last reference is gone. The references then go before the base class counts live
    // objects.
    document_->RemoveMutationSink(&sink_);
    body_ = nullptr;
    doc_ = nullptr;
    HostTest::TearDown();
  }
  // Makes an element that belongs to the document but has no parent yet, so creating it puts
  // nothing in the record.
  voCOMPtr<voIDOMElement> Element(const char* tag) {
    voCOMPtr<voIDOMElement> e;
    EXPECT_EQ(doc_->CreateElement(U(tag), e.OutParam()), VO_OK);
    return e;
  }

  voCOMPtr<voIDOMHTMLDocument> doc_;
  voCOMPtr<voIDOMElement> body_;
  voDOMDocument* document_ = nullptr;
  RecordingSink sink_;
};

TEST_F(MutationSinkTest, TreeChangesAreHeardInOrder) {
  auto div = Element("div");
  auto span = Element("span");
  voCOMPtr<voIDOMText> text;
  ASSERT_EQ(doc_->CreateTextNode(u"a", text.OutParam()), VO_OK);
  ASSERT_EQ(div->AppendChild(span.get(), nullptr), VO_OK);  // outside the tree: heard too
  ASSERT_EQ(body_->AppendChild(div.get(), nullptr), VO_OK);
  ASSERT_EQ(body_->InsertBefore(text.get(), div.get(), nullptr), VO_OK);
  ASSERT_EQ(body_->AppendChild(span.get(), nullptr), VO_OK);  // a move: out, then in
  auto p = Element("p");
  // The body holds text, div and span here. Replacing reports the old child's removal first and
  // the new child's insertion second, and leaves text, p and span.
  ASSERT_EQ(body_->ReplaceChild(p.get(), div.get(), nullptr), VO_OK);
  ASSERT_EQ(body_->RemoveChild(text.get(), nullptr), VO_OK);
  EXPECT_EQ(sink_.heard, (std::vector<std::string>{
                             "insert span into div",
                             "insert div into body",
                             "insert #text into body",
                             "remove span from div",
                             "insert span into body",
                             "remove div from body",
                             "insert p into body",
                             "remove #text from body",
                         }));
}

TEST_F(MutationSinkTest, FragmentChildrenMoveOneByOne) {
  voCOMPtr<voIDOMDocumentFragment> fragment;
  ASSERT_EQ(doc_->CreateDocumentFragment(fragment.OutParam()), VO_OK);
  ASSERT_EQ(fragment->AppendChild(Element("b").get(), nullptr), VO_OK);
  ASSERT_EQ(fragment->AppendChild(Element("i").get(), nullptr), VO_OK);
  // Filling the fragment was itself heard as two insertions, which are dropped here so that only
  // the move is compared.
  sink_.heard.clear();
  ASSERT_EQ(body_->AppendChild(fragment.get(), nullptr), VO_OK);
  // The fragment is emptied from its last child to its first before anything enters the body. The
  // insertions then run in document order, so the body ends up with b before i.
  EXPECT_EQ(sink_.heard, (std::vector<std::string>{
                             "remove i from #fragment",
                             "remove b from #fragment",
                             "insert b into body",
                             "insert i into body",
                         }));
}

TEST_F(MutationSinkTest, AttributeAndTextChangesAreHeardBeforeTheyHappen) {
  ASSERT_EQ(body_->SetAttribute(u"class", u"one"), VO_OK);
  ASSERT_EQ(body_->SetAttribute(u"CLASS", u"two"), VO_OK);  // HTML names ignore case
  voCOMPtr<voIDOMAttr> attr;
  ASSERT_EQ(body_->GetAttributeNode(u"class", attr.OutParam()), VO_OK);
  // Writing through the attribute node changes the element's attribute, so both setters are
  // reported just as SetAttribute is.
  ASSERT_EQ(attr->SetValue(u"three"), VO_OK);
  ASSERT_EQ(attr->SetNodeValue(u"four"), VO_OK);
  ASSERT_EQ(body_->RemoveAttribute(u"class"), VO_OK);
  ASSERT_EQ(body_->RemoveAttribute(u"class"), VO_OK);  // absent: nothing changes
  voCOMPtr<voIDOMText> text;
  ASSERT_EQ(doc_->CreateTextNode(u"a", text.OutParam()), VO_OK);
  ASSERT_EQ(text->AppendData(u"b"), VO_OK);
  ASSERT_EQ(text->SetData(u"c"), VO_OK);
  ASSERT_EQ(text->DeleteData(0, 1), VO_OK);
  // Each line holds the value from before its step: the first SetAttribute finds nothing, the
  // second finds "one", and so on until the removal finds "four". The name given as CLASS is
  // reported as class. For the text, appending "b" sees "a", SetData sees "ab" and DeleteData sees
  // "c".
  EXPECT_EQ(sink_.heard, (std::vector<std::string>{
                             "attr body class was absent",
                             "attr body class was one",
                             "attr body class was two",
                             "attr body class was three",
                             "attr body class was four",
                             "text was a",
                             "text was ab",
                             "text was c",
                         }));
  // An attribute node let go by its element no longer speaks for it.
  sink_.heard.clear();
  // The test's own reference keeps the attribute node alive after its removal. Setting its value
  // still succeeds, but no element changes.
  ASSERT_EQ(attr->SetValue(u"five"), VO_OK);
  EXPECT_TRUE(sink_.heard.empty());
}

TEST_F(MutationSinkTest, RemovedSinkHearsNothingAndParsingAnotherDocumentIsNotHeard) {
  document_->RemoveMutationSink(&sink_);
  ASSERT_EQ(body_->AppendChild(Element("div").get(), nullptr), VO_OK);
  voCOMPtr<voIDOMDocument> other;
  // Sinks belong to one document, so the nodes built here would go unheard even with the sink
  // still in place on the first.
  ASSERT_EQ(VO_ParseDocument("<p id=x>y</p>", "text/html", "about:blank", other.OutParam()), VO_OK);
  EXPECT_TRUE(sink_.heard.empty());
  document_->AddMutationSink(&sink_);
  document_->AddMutationSink(&sink_);  // once only
  ASSERT_EQ(body_->SetAttribute(u"id", u"b"), VO_OK);
  // The record was empty up to the SetAttribute call, so a sink held twice would show as 2 here.
  // Holding it once also means that the single removal in TearDown is enough.
  EXPECT_EQ(sink_.heard.size(), 1u);
}

}  // namespace
