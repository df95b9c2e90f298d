/*
 * Parses HTML and XML text into trees and compares what comes out with expected strings. The
 * fixture starts the host and makes a blank HTML document. Tests of fragments attach an element to
 * its body, parse markup in that element's context through a range, and serialize the children;
 * others parse whole documents and query or serialize them. References to document objects have to
 * be dropped before the host shuts down, because the base fixture counts live objects at that
 * point.
 */
#include "host/voDOMDocumentFactory.h"
#include "host/voHTMLSerializer.h"
#include "host/voIDOMRange.h"
#include "hostTest.h"

namespace {

class MarkupTest : public HostTest {
 protected:
  void SetUp() override {
    // The host has to be running before a document can be made, so the base class goes first.
    HostTest::SetUp();
    ASSERT_EQ(VO_NewHTMLDocument("about:blank", doc_.OutParam()), VO_OK);
    doc_->GetBody(body_.OutParam());
  }
  // Runs in the reverse order of SetUp. The members would otherwise live until the fixture's
  // destructor, after the base class has compared the live object count with its baseline, and
  // would be reported as leaks.
  void TearDown() override {
    body_ = nullptr;
    doc_ = nullptr;
    HostTest::TearDown();
  }
  // Parses markup in the context of `parent` and appends the result there,
  // as the terminal inserts command output.
  voresult Insert(voIDOMNode* parent, const char* markup) {
    voCOMPtr<voIDOMRange> range;
    voresult rv = doc_->CreateRange(range.OutParam());
    if (VO_FAILED(rv)) return rv;
    // The child count is also the offset just past the last child: with two children the range
    // starts at 2, in an empty parent at 0. The range's container is then the parent itself, which
    // makes it the parsing context.
    uint32_t n = 0;
    voCOMPtr<voIDOMNodeList> kids;
    parent->GetChildNodes(kids.OutParam());
    kids->GetLength(&n);
    if (VO_FAILED(rv = range->SetStart(parent, static_cast<int32_t>(n)))) return rv;
    voCOMPtr<voIDOMDocumentFragment> frag;
    if (VO_FAILED(rv = range->CreateContextualFragment(U(markup), frag.OutParam()))) return rv;
    // Appending a fragment moves its children into the parent; the fragment itself does not become
    // part of the tree.
    return parent->AppendChild(frag.get(), nullptr);
  }
  // Serializes the children only, so the tag of the node passed in is not part of the expected
  // strings.
  voString Inner(voIDOMNode* node) {
    voString s;
    EXPECT_EQ(VO_SerializeChildrenToHTML(node, s), VO_OK);
    return s;
  }

  voCOMPtr<voIDOMHTMLDocument> doc_;
  voCOMPtr<voIDOMElement> body_;
};

TEST_F(MarkupTest, MessyMarkupIsRepairedLikeABrowserDoes) {
  // Each case pairs markup with its serialized repair. In the first, b ends while i is still open,
  // so i is closed along with it and opened again for " italic", giving two i elements. In the
  // fifth, CLASS=z repeats class=x under a name that ignores case, and the first value stays.
  struct Case {
    const char* markup;
    const char* html;
  } cases[] = {
      {"<b>bold <i>both</b> italic</i>", "<b>bold <i>both</i></b><i> italic</i>"},
      {"<p>one<p>two", "<p>one</p><p>two</p>"},
      {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
      {"<table><td>cell</table>", "<table><tbody><tr><td>cell</td></tr></tbody></table>"},
      {"<div class=x id=y CLASS=z>unquoted</div>", "<div class=\"x\" id=\"y\">unquoted</div>"},
      {"a &amp; b &lt;c&gt; &copy; &#x41;", "a &amp; b &lt;c&gt; \xc2\xa9 A"},
      {"<span title='say \"hi\"'>q</span>", "<span title=\"say &quot;hi&quot;\">q</span>"},
      {"</p>stray end tag<br/>", "<p></p>stray end tag<br>"},
      {"<img src=wheel.gif align=middle>", "<img src=\"wheel.gif\" align=\"middle\">"},
      {"<script>if (a < b && c) x();</script>", "<script>if (a < b && c) x();</script>"},
      {"<!-- note --><em>e</em>", "<!-- note --><em>e</em>"},
      {"<div>unclosed<span>deep", "<div>unclosed<span>deep</span></div>"},
      {"text with\xc2\xa0nbsp", "text with&nbsp;nbsp"},
  };
  for (const auto& c : cases) {
    // A fresh div for each case keeps the output of earlier cases out of the comparison.
    auto div = voCOMPtr<voIDOMElement>();
    doc_->CreateElement(u"div", div.OutParam());
    body_->AppendChild(div.get(), nullptr);
    ASSERT_EQ(Insert(div.get(), c.markup), VO_OK) << c.markup;
    EXPECT_EQ(Inner(div.get()), U(c.html)) << c.markup;
  }
}

TEST_F(MarkupTest, FragmentTakesItsContextElement) {
  voCOMPtr<voIDOMElement> table;
  doc_->CreateElement(u"table", table.OutParam());
  body_->AppendChild(table.get(), nullptr);
  // In a table, rows are valid content; in a div the same markup loses them.
  ASSERT_EQ(Insert(table.get(), "<tr><td>1</td></tr>"), VO_OK);
  // The markup has no tbody; the parser supplies one around a row placed directly in a table.
  EXPECT_EQ(Inner(table.get()), u"<tbody><tr><td>1</td></tr></tbody>");
  voCOMPtr<voIDOMElement> div;
  doc_->CreateElement(u"div", div.OutParam());
  body_->AppendChild(div.get(), nullptr);
  ASSERT_EQ(Insert(div.get(), "<tr><td>1</td></tr>"), VO_OK);
  EXPECT_EQ(Inner(div.get()), u"1");
  // Inside a text node, the text's parent is the context.
  voCOMPtr<voIDOMElement> pre;
  doc_->CreateElement(u"pre", pre.OutParam());
  voCOMPtr<voIDOMText> text;
  doc_->CreateTextNode(u"listing\n", text.OutParam());
  pre->AppendChild(text.get(), nullptr);
  body_->AppendChild(pre.get(), nullptr);
  voCOMPtr<voIDOMRange> range;
  doc_->CreateRange(range.OutParam());
  // Offset 3 counts characters and falls inside the eight of "listing\n". It affects neither the
  // parsing context nor where the result goes, since the fragment is inserted separately below.
  ASSERT_EQ(range->SetStart(text.get(), 3), VO_OK);
  voCOMPtr<voIDOMDocumentFragment> frag;
  ASSERT_EQ(range->CreateContextualFragment(
                u"<span class=\"directory\" onclick=\"return HandleEvent(event, "
                u"'click','directory',-#,'/tmp');\">tmp/</span>",
                frag.OutParam()),
            VO_OK);
  // Inserting before the text node leaves its text in one piece, so "listing\n" follows the span
  // whole.
  pre->InsertBefore(frag.get(), text.get(), nullptr);
  EXPECT_EQ(Inner(pre.get()),
            u"<span class=\"directory\" onclick=\"return HandleEvent(event, "
            u"'click','directory',-#,'/tmp');\">tmp/</span>listing\n");
  // A range position past the end is refused.
  EXPECT_EQ(range->SetStart(text.get(), 99), VO_ERROR_DOM_INDEX_SIZE_ERR);
}

TEST_F(MarkupTest, DocumentsSerializeBackToEquivalentHTML) {
  const char* page =
      "<!DOCTYPE html><html><head><title>t</title><style>p > b { }</style></head>"
      "<body onload=\"init()\"><div id=session><pre>\n\nblank line kept\n</pre>"
      "<textarea>x</textarea><br><p>a &amp; b</p></div></body></html>";
  voCOMPtr<voIDOMDocument> doc;
  ASSERT_EQ(VO_ParseDocument(page, "text/html", "chrome://vornix/content/t.html", doc.OutParam()),
            VO_OK);
  voString once;
  ASSERT_EQ(VO_SerializeToHTML(doc.get(), once), VO_OK);
  // Two things differ from the input: a newline follows the doctype, and the id value gains
  // quotes. HTML parsing drops one newline right after a pre start tag, so two have to be written
  // there for the blank line to survive another parse.
  EXPECT_EQ(once,
            u"<!DOCTYPE html>\n<html><head><title>t</title><style>p > b { }</style></head>"
            u"<body onload=\"init()\"><div id=\"session\"><pre>\n\nblank line kept\n</pre>"
            u"<textarea>x</textarea><br><p>a &amp; b</p></div></body></html>");
  // Parsing the output again gives the same document.
  voCOMPtr<voIDOMDocument> again;
  ASSERT_EQ(VO_ParseDocument(once.ToUTF8(), "text/html", "", again.OutParam()), VO_OK);
  voString twice;
  VO_SerializeToHTML(again.get(), twice);
  EXPECT_EQ(twice, once);
}

TEST_F(MarkupTest, XMLDocumentsUseAnXMLParser) {
  voCOMPtr<voIDOMDocument> doc;
  ASSERT_EQ(VO_ParseDocument("<?xml version=\"1.0\"?><list xmlns:v=\"urn:v\"><Item v:k=\"1\">"
                             "<![CDATA[a<b]]></Item><!--c--></list>",
                             "text/xml", "", doc.OutParam()),
            VO_OK);
  // An XML document does not answer the HTML document interface.
  EXPECT_FALSE(VO_Query<voIDOMHTMLDocument>(doc));
  voCOMPtr<voIDOMElement> root;
  doc->GetDocumentElement(root.OutParam());
  voString s;
  root->GetTagName(s);
  EXPECT_EQ(s, u"list");  // case kept in XML
  voCOMPtr<voIDOMNodeList> items;
  doc->GetElementsByTagName(u"item", items.OutParam());
  // Starting from 9 shows that the 0 expected below was really written by GetLength.
  uint32_t n = 9;
  items->GetLength(&n);
  EXPECT_EQ(n, 0u);
  doc->GetElementsByTagName(u"Item", items.OutParam());
  voCOMPtr<voIDOMNode> item;
  items->Item(0, item.OutParam());
  ASSERT_TRUE(item);
  // The attribute is looked up by its full name, prefix included.
  VO_Query<voIDOMElement>(item)->GetAttribute(u"v:k", s);
  EXPECT_EQ(s, u"1");

  voCOMPtr<voIDOMDocument> bad;
  // An XML parser does not repair: b is still open when a ends, so the call fails and no document
  // is handed out.
  EXPECT_EQ(VO_ParseDocument("<a><b></a>", "text/xml", "", bad.OutParam()),
            VO_ERROR_DOM_SYNTAX_ERR);
  EXPECT_FALSE(bad);

  // Fragments in an XML document are XML too.
  voCOMPtr<voIDOMRange> range;
  doc->CreateRange(range.OutParam());
  range->SetStart(root.get(), 0);
  voCOMPtr<voIDOMDocumentFragment> frag;
  // A fragment may have several top-level elements, where a document has a single root, but each
  // of them still has to be closed.
  EXPECT_EQ(range->CreateContextualFragment(u"<x/><y>t</y>", frag.OutParam()), VO_OK);
  EXPECT_EQ(range->CreateContextualFragment(u"<x>", frag.OutParam()), VO_ERROR_DOM_SYNTAX_ERR);
}

TEST_F(MarkupTest, DeeplyNestedMarkupDoesNotExhaustTheParser) {
  std::string markup;
  // None of the 5000 spans is closed, so each one nests inside the one before.
  for (int i = 0; i < 5000; ++i) markup += "<span>";
  markup += "core";
  voCOMPtr<voIDOMElement> div;
  doc_->CreateElement(u"div", div.OutParam());
  body_->AppendChild(div.get(), nullptr);
  ASSERT_EQ(Insert(div.get(), markup.c_str()), VO_OK);
  voCOMPtr<voIDOMNodeList> spans;
  div->GetElementsByTagName(u"span", spans.OutParam());
  uint32_t n = 0;
  spans->GetLength(&n);
  // The exact number is left open: a parser that limits its depth may keep fewer than 5000 spans,
  // as long as it succeeds and keeps some.
  EXPECT_GT(n, 0u);
}

}  // namespace
