/*
 * Drives the DOM implementation through its interfaces: tree building and editing, attributes,
 * searches, cloning, character data, cookies, lifetime and parsing. The fixture gives each test a
 * new HTML document and its body, and its helpers create nodes, serialize a subtree or list
 * children. Tests change the tree and then often compare the serialized markup, which checks
 * structure, order and attributes in one string. One object can be reached through several
 * interface pointers, so identity is tested either with VO_SameObject or after a cast to a common
 * interface.
 */
#include "host/voDOMDocumentFactory.h"
#include "host/voHTMLSerializer.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocument.h"
#include "hostTest.h"

namespace {

class DomTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // A fatal failure in SetUp makes the test body be skipped, so tests use doc_ and body_ without
    // checking them again.
    ASSERT_EQ(VO_NewHTMLDocument("chrome://vornix/content/test.html", doc_.OutParam()), VO_OK);
    ASSERT_EQ(doc_->GetBody(body_.OutParam()), VO_OK);
    ASSERT_TRUE(body_);
  }
  void TearDown() override {
    // The node references go before the base fixture is torn down, so the fixture holds no DOM
    // object past that point.
    body_ = nullptr;
    doc_ = nullptr;
    HostTest::TearDown();
  }
  voCOMPtr<voIDOMElement> Element(const char* tag, const char* id = nullptr) {
    voCOMPtr<voIDOMElement> e;
    // ASSERT macros return without a value and so cannot be used here; the value-returning helpers
    // record a failure with EXPECT and carry on.
    EXPECT_EQ(doc_->CreateElement(U(tag), e.OutParam()), VO_OK);
    // Without an id no attribute is written at all, so Element("span") serializes as a bare span
    // tag.
    if (id) e->SetAttribute(u"id", U(id));
    return e;
  }
  voCOMPtr<voIDOMText> Text(const char* data) {
    voCOMPtr<voIDOMText> t;
    EXPECT_EQ(doc_->CreateTextNode(U(data), t.OutParam()), VO_OK);
    return t;
  }
  voString Html(voISupports* node) {
    voString s;
    // The parameter is voISupports so that elements, documents and plain nodes can be passed
    // alike. The queried pointer is a temporary that lives until the end of the whole call, which
    // keeps get() valid for the serializer.
    EXPECT_EQ(VO_SerializeToHTML(VO_Query<voIDOMNode>(node).get(), s), VO_OK);
    return s;
  }
  std::vector<voCOMPtr<voIDOMNode>> Children(voIDOMNode* node) {
    voCOMPtr<voIDOMNodeList> list;
    node->GetChildNodes(list.OutParam());
    uint32_t n = 0;
    list->GetLength(&n);
    // The result is a snapshot with its own references: later tree changes do not alter it, unlike
    // the live list it is read from.
    std::vector<voCOMPtr<voIDOMNode>> out(n);
    for (uint32_t i = 0; i < n; ++i) list->Item(i, out[i].OutParam());
    return out;
  }

  // These two are the fixture's owning references; NodesOutliveTheirDocumentSafely relies on the
  // document going away once they are cleared.
  voCOMPtr<voIDOMHTMLDocument> doc_;
  voCOMPtr<voIDOMElement> body_;
};

TEST_F(DomTest, BuildsASessionEntryTheWayTheTerminalDoes) {
  auto session = Element("div", "session");
  // A null second argument declines the returned node. The session is attached first, while the
  // entry is put together detached and joins the document in one step at the end.
  ASSERT_EQ(body_->AppendChild(session.get(), nullptr), VO_OK);
  auto entry = Element("div", "entry1");
  entry->SetAttribute(u"class", u"entry");
  auto prompt = Element("span", "prompt1");
  prompt->SetAttribute(u"onclick", u"return HandleEvent(event, 'click','prompt','1','');");
  auto command = Element("span");
  auto input = Text("ls -l");
  ASSERT_EQ(command->AppendChild(input.get(), nullptr), VO_OK);
  ASSERT_EQ(entry->AppendChild(command.get(), nullptr), VO_OK);
  // The prompt goes in front of the command.
  voCOMPtr<voIDOMNode> inserted;
  // The reference node must already be a child of the entry, which is why the command was appended
  // first. Otherwise the insertion is refused with VO_ERROR_DOM_NOT_FOUND_ERR.
  ASSERT_EQ(entry->InsertBefore(prompt.get(), command.get(), inserted.OutParam()), VO_OK);
  EXPECT_TRUE(VO_SameObject(inserted.get(), prompt.get()));
  ASSERT_EQ(session->AppendChild(entry.get(), nullptr), VO_OK);

  // Attributes come out in the order they were set: Element writes the id before the class is
  // added. Single quotes stay as they are inside the double-quoted value.
  EXPECT_EQ(Html(session.get()),
            u"<div id=\"session\"><div id=\"entry1\" class=\"entry\"><span id=\"prompt1\" "
            u"onclick=\"return HandleEvent(event, 'click','prompt','1','');\"></span>"
            u"<span>ls -l</span></div></div>");

  voCOMPtr<voIDOMElement> found;
  ASSERT_EQ(doc_->GetElementById(u"session", found.OutParam()), VO_OK);
  EXPECT_TRUE(VO_SameObject(found.get(), session.get()));
  // An unknown id is a success with a null result. The pointer still held the session, so this
  // also shows that the old value is replaced.
  ASSERT_EQ(doc_->GetElementById(u"nothing", found.OutParam()), VO_OK);
  EXPECT_FALSE(found);

  // The text node is the same object however it is reached.
  voCOMPtr<voIDOMNode> first;
  command->GetFirstChild(first.OutParam());
  EXPECT_EQ(first.get(), static_cast<voIDOMNode*>(input.get()));
  ASSERT_EQ(input->SetData(u"ls -la"), VO_OK);
  voString data;
  VO_Query<voIDOMCharacterData>(first)->GetData(data);
  EXPECT_EQ(data, u"ls -la");
}

TEST_F(DomTest, NavigationAndRemoval) {
  auto a = Element("p", "a"), b = Element("p", "b"), c = Element("p", "c");
  for (auto* e : {a.get(), b.get(), c.get()}) body_->AppendChild(e, nullptr);
  voCOMPtr<voIDOMNode> n;
  b->GetPreviousSibling(n.OutParam());
  EXPECT_EQ(n.get(), static_cast<voIDOMNode*>(a.get()));
  b->GetNextSibling(n.OutParam());
  EXPECT_EQ(n.get(), static_cast<voIDOMNode*>(c.get()));
  // The last child has no next sibling, and the pointer left over from the previous call must
  // become null.
  c->GetNextSibling(n.OutParam());
  EXPECT_FALSE(n);
  b->GetParentNode(n.OutParam());
  EXPECT_TRUE(VO_SameObject(n.get(), body_.get()));

  // A live child list sees the removal.
  voCOMPtr<voIDOMNodeList> list;
  body_->GetChildNodes(list.OutParam());
  uint32_t length = 0;
  list->GetLength(&length);
  EXPECT_EQ(length, 3u);
  voCOMPtr<voIDOMNode> removed;
  ASSERT_EQ(body_->RemoveChild(b.get(), removed.OutParam()), VO_OK);
  list->GetLength(&length);
  EXPECT_EQ(length, 2u);
  // Index 5 is past the two remaining children, so the result is null.
  list->Item(5, n.OutParam());
  EXPECT_FALSE(n);
  // The test still owns b after its removal, so the detached node can be asked for its parent and
  // can be inserted again below.
  b->GetParentNode(n.OutParam());
  EXPECT_FALSE(n);
  bool has = false;
  b->HasChildNodes(&has);
  EXPECT_FALSE(has);

  // Appending a node that has a parent moves it.
  ASSERT_EQ(c->AppendChild(a.get(), nullptr), VO_OK);
  // The body held a and c; moving a under c leaves one child.
  EXPECT_EQ(Children(body_.get()).size(), 1u);
  a->GetParentNode(n.OutParam());
  EXPECT_EQ(n.get(), static_cast<voIDOMNode*>(c.get()));

  // Replacing.
  ASSERT_EQ(body_->ReplaceChild(b.get(), c.get(), removed.OutParam()), VO_OK);
  EXPECT_EQ(removed.get(), static_cast<voIDOMNode*>(c.get()));
  EXPECT_EQ(Html(body_.get()), u"<body><p id=\"b\"></p></body>");
}

TEST_F(DomTest, TreeErrorsLeaveTheTreeAlone) {
  auto outer = Element("div"), inner = Element("span"), stray = Element("i");
  outer->AppendChild(inner.get(), nullptr);
  body_->AppendChild(outer.get(), nullptr);
  auto text = Text("t");
  voCOMPtr<voIDOMAttr> attr;
  doc_->CreateAttribute(u"x", attr.OutParam());
  // A null before means insertion at the end, and the first member labels a failed case in the
  // output.
  struct Case {
    const char* what;
    // The table borrows these pointers; the smart pointers declared above it keep the nodes alive
    // while it is used.
    voIDOMNode* parent;
    voIDOMNode* child;
    voIDOMNode* before;
    voresult expected;
  } cases[] = {
      {"ancestor into descendant", inner.get(), outer.get(), nullptr,
       VO_ERROR_DOM_HIERARCHY_REQUEST_ERR},
      {"node into itself", outer.get(), outer.get(), nullptr, VO_ERROR_DOM_HIERARCHY_REQUEST_ERR},
      {"child of a text node", text.get(), stray.get(), nullptr,
       VO_ERROR_DOM_HIERARCHY_REQUEST_ERR},
      {"attribute as a child", outer.get(), attr.get(), nullptr,
       VO_ERROR_DOM_HIERARCHY_REQUEST_ERR},
      {"second document element", doc_.get(), stray.get(), nullptr,
       VO_ERROR_DOM_HIERARCHY_REQUEST_ERR},
      {"text in the document", doc_.get(), text.get(), nullptr, VO_ERROR_DOM_HIERARCHY_REQUEST_ERR},
      {"reference not a child", outer.get(), stray.get(), body_.get(), VO_ERROR_DOM_NOT_FOUND_ERR},
      {"null child", outer.get(), nullptr, nullptr, VO_ERROR_NULL_POINTER},
  };
  // The whole document is serialized before the cases run and again afterwards. A refused
  // insertion that had already detached its child, such as outer in the first case, would show as
  // a difference.
  voString before = Html(doc_.get());
  for (const auto& c : cases)
    EXPECT_EQ(c.parent->InsertBefore(c.child, c.before, nullptr), c.expected) << c.what;
  EXPECT_EQ(Html(doc_.get()), before);
  EXPECT_EQ(outer->RemoveChild(stray.get(), nullptr), VO_ERROR_DOM_NOT_FOUND_ERR);
  voCOMPtr<voIDOMElement> bad;
  // Names are checked when an element or attribute is made: an empty name and a name with a space
  // are both refused.
  EXPECT_EQ(doc_->CreateElement(u"", bad.OutParam()), VO_ERROR_DOM_INVALID_CHARACTER_ERR);
  EXPECT_EQ(doc_->CreateElement(u"a b", bad.OutParam()), VO_ERROR_DOM_INVALID_CHARACTER_ERR);
  EXPECT_EQ(outer->SetAttribute(u"on click", u"x"), VO_ERROR_DOM_INVALID_CHARACTER_ERR);
}

TEST_F(DomTest, FragmentsInsertTheirChildren) {
  voCOMPtr<voIDOMDocumentFragment> frag;
  ASSERT_EQ(doc_->CreateDocumentFragment(frag.OutParam()), VO_OK);
  // The temporary pointer ends with the statement; from then on the fragment keeps the new node
  // alive.
  frag->AppendChild(Element("b").get(), nullptr);
  frag->AppendChild(Text("x").get(), nullptr);
  auto last = Element("hr");
  body_->AppendChild(last.get(), nullptr);
  // The fragment itself does not enter the tree. Its children move in front of the reference in
  // their own order, giving b, x, hr.
  ASSERT_EQ(body_->InsertBefore(frag.get(), last.get(), nullptr), VO_OK);
  EXPECT_EQ(Html(body_.get()), u"<body><b></b>x<hr></body>");
  // Starting from true means that an output left unwritten would fail the check.
  bool has = true;
  frag->HasChildNodes(&has);
  EXPECT_FALSE(has);
}

TEST_F(DomTest, AttributesInHTMLIgnoreCaseAndTagsAreUpperCase) {
  auto e = Element("DiV");
  voString tag;
  e->GetTagName(tag);
  EXPECT_EQ(tag, u"DIV");
  e->SetAttribute(u"Class", u"one");
  // This overwrites the value stored under "Class" instead of adding a second attribute, hence the
  // count of one below.
  e->SetAttribute(u"CLASS", u"two");
  voString v;
  e->GetAttribute(u"class", v);
  EXPECT_EQ(v, u"two");
  voCOMPtr<voIDOMNamedNodeMap> attrs;
  e->GetAttributes(attrs.OutParam());
  uint32_t n = 0;
  attrs->GetLength(&n);
  EXPECT_EQ(n, 1u);
  voCOMPtr<voIDOMNode> item;
  attrs->Item(0, item.OutParam());
  auto attr = VO_Query<voIDOMAttr>(item);
  ASSERT_TRUE(attr);
  // The stored name is lower case although neither write used that spelling.
  attr->GetName(v);
  EXPECT_EQ(v, u"class");
  voCOMPtr<voIDOMElement> owner;
  attr->GetOwnerElement(owner.OutParam());
  EXPECT_EQ(owner.get(), e.get());
  e->RemoveAttribute(u"CLASS");
  bool has = true;
  e->HasAttribute(u"class", &has);
  EXPECT_FALSE(has);
  // A missing attribute reads as an empty string, and the earlier contents of v must be cleared.
  e->GetAttribute(u"missing", v);
  EXPECT_TRUE(v.empty());
  // A text node offers no element interfaces, and an element no text ones.
  EXPECT_FALSE(VO_Query<voIDOMElement>(Text("t").get()));
  EXPECT_FALSE(VO_Query<voIDOMCharacterData>(e.get()));
  EXPECT_FALSE(VO_Query<voIDOMDocument>(e.get()));
}

TEST_F(DomTest, SearchesByTagAndName) {
  auto form = Element("form");
  auto i1 = Element("input"), i2 = Element("input"), s = Element("span");
  i1->SetAttribute(u"name", u"q");
  // The span shares the name with the first input, so the search by name must not be limited to
  // form controls.
  s->SetAttribute(u"name", u"q");
  form->AppendChild(i1.get(), nullptr);
  form->AppendChild(s.get(), nullptr);
  form->AppendChild(i2.get(), nullptr);
  body_->AppendChild(form.get(), nullptr);
  voCOMPtr<voIDOMNodeList> list;
  uint32_t n = 0;
  doc_->GetElementsByTagName(u"INPUT", list.OutParam());
  list->GetLength(&n);
  EXPECT_EQ(n, 2u);
  doc_->GetElementsByName(u"q", list.OutParam());
  list->GetLength(&n);
  EXPECT_EQ(n, 2u);
  voCOMPtr<voIDOMNode> second;
  // Results follow document order: i1 is at index 0 and the span at index 1.
  list->Item(1, second.OutParam());
  EXPECT_EQ(second.get(), static_cast<voIDOMNode*>(s.get()));
  // The wildcard matches the descendants and not the form it is called on, so the count is 3.
  form->GetElementsByTagName(u"*", list.OutParam());
  list->GetLength(&n);
  EXPECT_EQ(n, 3u);
  doc_->GetElementsByTagName(u"body", list.OutParam());
  voCOMPtr<voIDOMNode> body;
  list->Item(0, body.OutParam());
  EXPECT_TRUE(VO_SameObject(body.get(), body_.get()));
}

TEST_F(DomTest, CloneCopiesAttributesAndOptionallyChildren) {
  auto e = Element("pre", "row");
  e->AppendChild(Text("abc").get(), nullptr);
  voCOMPtr<voIDOMNode> shallow, deep;
  ASSERT_EQ(e->CloneNode(false, shallow.OutParam()), VO_OK);
  ASSERT_EQ(e->CloneNode(true, deep.OutParam()), VO_OK);
  // A shallow copy keeps the attributes but leaves the text child behind.
  EXPECT_EQ(Html(shallow.get()), u"<pre id=\"row\"></pre>");
  EXPECT_EQ(Html(deep.get()), u"<pre id=\"row\">abc</pre>");
  voCOMPtr<voIDOMNode> parent;
  deep->GetParentNode(parent.OutParam());
  EXPECT_FALSE(parent);
  // Changing the copy leaves the original.
  VO_Query<voIDOMElement>(deep)->SetAttribute(u"id", u"copy");
  voString id;
  e->GetAttribute(u"id", id);
  EXPECT_EQ(id, u"row");
  voCOMPtr<voIDOMNode> docCopy;
  // Documents themselves cannot be cloned, even though they are nodes.
  EXPECT_EQ(doc_->CloneNode(true, docCopy.OutParam()), VO_ERROR_DOM_NOT_SUPPORTED_ERR);
}

TEST_F(DomTest, CharacterDataOperations) {
  auto t = Text("Hello world");
  uint32_t length = 0;
  t->GetLength(&length);
  EXPECT_EQ(length, 11u);
  voString s;
  // A count that runs past the end is cut short: from offset 6 only five characters remain. An
  // offset beyond the length of 11 is an error instead.
  EXPECT_EQ(t->SubstringData(6, 100, s), VO_OK);
  EXPECT_EQ(s, u"world");
  EXPECT_EQ(t->SubstringData(12, 1, s), VO_ERROR_DOM_INDEX_SIZE_ERR);
  // The steps give "Hello, world", then "Hello, world!", then "Howdy, world!"; deleting one
  // character at offset 6 takes out the space.
  t->InsertData(5, u",");
  t->AppendData(u"!");
  t->ReplaceData(0, 5, u"Howdy");
  t->DeleteData(6, 1);
  t->GetData(s);
  EXPECT_EQ(s, u"Howdy,world!");
  // The node needs a parent before the split so that the tail can become its next sibling.
  body_->AppendChild(t.get(), nullptr);
  voCOMPtr<voIDOMText> tail;
  ASSERT_EQ(t->SplitText(6, tail.OutParam()), VO_OK);
  EXPECT_EQ(Html(body_.get()), u"<body>Howdy,world!</body>");
  // The markup cannot show the split, because adjacent text nodes serialize without a gap; only
  // the child count reveals it.
  EXPECT_EQ(Children(body_.get()).size(), 2u);
  tail->GetData(s);
  EXPECT_EQ(s, u"world!");
  EXPECT_EQ(t->SplitText(99, tail.OutParam()), VO_ERROR_DOM_INDEX_SIZE_ERR);
}

TEST_F(DomTest, CookieBehavesLikeABrowsers) {
  // The steps build on one another, and expected is the whole cookie string after each. Attributes
  // such as path are not returned, spaces around name and value are trimmed, and setting a name
  // again keeps its position. A zero max-age or a past expiry removes or withholds the cookie, and
  // an empty string changes nothing.
  struct Step {
    const char* set;
    const char* expected;
  } steps[] = {
      {"vornix=0123456789a", "vornix=0123456789a"},
      {"theme=dark; path=/; secure", "vornix=0123456789a; theme=dark"},
      {" vornix = fedcba98765 ", "vornix=fedcba98765; theme=dark"},
      {"theme=; max-age=0", "vornix=fedcba98765"},
      {"gone=1; expires=Thu, 01 Jan 1970 00:00:00 GMT", "vornix=fedcba98765"},
      {"later=1; expires=Fri, 01 Jan 2100 00:00:00 GMT", "vornix=fedcba98765; later=1"},
      {"", "vornix=fedcba98765; later=1"},
      {"flag", "vornix=fedcba98765; later=1; flag"},
  };
  for (const auto& s : steps) {
    // A failed call ends the test, since the later steps expect the cookies set by the earlier
    // ones.
    ASSERT_EQ(doc_->SetCookie(U(s.set)), VO_OK);
    voString cookie;
    ASSERT_EQ(doc_->GetCookie(cookie), VO_OK);
    EXPECT_EQ(cookie, U(s.expected)) << s.set;
  }
}

TEST_F(DomTest, NodesOutliveTheirDocumentSafely) {
  auto e = Element("div");
  voCOMPtr<voIDOMDocument> owner;
  e->GetOwnerDocument(owner.OutParam());
  EXPECT_TRUE(VO_SameObject(owner.get(), doc_.get()));
  // This reference would keep the document alive and has to go before the weak reference is
  // tested.
  owner = nullptr;
  auto weakDoc = VO_GetWeakReference(doc_.get());
  ASSERT_TRUE(weakDoc);
  body_ = nullptr;
  doc_ = nullptr;
  EXPECT_FALSE(VO_QueryReferent<voIDOMDocument>(weakDoc));
  // The element outlives its document and then reports a null owner, while its attributes can
  // still be changed.
  e->GetOwnerDocument(owner.OutParam());
  EXPECT_FALSE(owner);
  EXPECT_EQ(e->SetAttribute(u"id", u"still"), VO_OK);
}

TEST_F(DomTest, DocumentKnowsItsAddressAndTitle) {
  voCOMPtr<voIDOMDocument> parsed;
  // The title has its outer spaces removed and the run of space, newline and space reduced to one.
  // The input has no html tag, yet the parsed document has an HTML root.
  ASSERT_EQ(VO_ParseDocument("<title>  Vornix \n terminal </title><p>x", "text/html",
                             "file:///tmp/t.html", parsed.OutParam()),
            VO_OK);
  auto html = VO_Query<voIDOMHTMLDocument>(parsed);
  ASSERT_TRUE(html);
  voString s;
  html->GetTitle(s);
  EXPECT_EQ(s, u"Vornix terminal");
  html->GetURL(s);
  EXPECT_EQ(s, u"file:///tmp/t.html");
  voCOMPtr<voIDOMElement> root;
  parsed->GetDocumentElement(root.OutParam());
  root->GetTagName(s);
  EXPECT_EQ(s, u"HTML");
}

}  // namespace
