// Markup in a command's output, through the real path: bash on a real
// pseudo-terminal prints a stream announcement (with the session's cookie
// from its environment, or a wrong one) or markup-looking lines, and the
// session shows them in the terminal's own page.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/voDOMEvents.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocument.h"
#include "host/voIPresContext.h"
#include "host/voIPresShell.h"
#include "host/voIPrincipal.h"
#include "host/voIScriptContext.h"
#include "host/voHost.h"
#include "kexMarkupSanitizer.h"
#include "sessionHarness.h"
#include "vornix/kexVornixUtils.h"

namespace {

using namespace vornixtest;

// The line terminal is started once for the whole program (sessionTest.cc).

const char kWrongCookie[] = "vornix=0123456789a";

// Every element below `node`, in document order.
void CollectElements(voIDOMNode* node, std::vector<voCOMPtr<voIDOMNode>>* list) {
  // `node` itself is left out, and the list is appended to, not cleared. Each child goes in before
  // its own descendants, which gives the document order.
  for (auto& child : ElementChildren(node)) {
    list->push_back(child);
    CollectElements(child.get(), list);
  }
}

// The cast to unsigned char matters: tolower is undefined for negative values other than EOF, and
// UTF-8 bytes from 0x80 up are negative where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Runs commands in the session's shell and inspects the nodes they leave in the terminal's page.
// Those nodes carry the entry number in their id or name ("output" or "iframe" plus n), so a test
// that looks at a command's result reads EntryNumber() before running it; afterwards the number
// has moved on to the next prompt.
class MarkupTest : public SessionTest {
 protected:
  // Runs a command that announces a stream of `kind` with the session's
  // cookie (or `cookie`), writes `body` and ends the stream. Commands stay
  // short: a line longer than the terminal is wide comes back wrapped.
  bool Stream(const std::string& kind, const std::string& body, const std::string& cookie = "") {
    // The announcement is ESC ] 7700 ; kind ; cookie BEL, then comes the file's content, and a NUL
    // byte ends the stream. ${C-$VIVAR_COOKIE} takes C when it is set and the session's cookie
    // otherwise. The backslashes are doubled so that the shell's printf, not the C++ compiler,
    // turns \033, \007 and \000 into bytes. The script stays in the home directory after the call,
    // and a later command of the same test may use it again.
    WriteHomeFile("st",
                  "printf '\\033]7700;%s;%s\\007' \"$1\" \"${C-$VIVAR_COOKIE}\"; "
                  "cat \"$HOME/$2\"; printf '\\000'\n");
    std::string file = "s" + std::to_string(++streams_);
    WriteHomeFile(file, body);
    // With a cookie the line reads "C=vornix=0123456789a sh ~/st js s1", which sets C for that one
    // sh and not for later commands. The shell splits and expands the line, so `kind` must hold no
    // blanks or shell characters.
    return RunCommand((cookie.empty() ? "" : "C=" + cookie + " ") + "sh ~/st " + kind + " " + file);
  }
  void WriteHomeFile(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // command reads it. Commands find it through ~ or $HOME, which therefore have to name
    // packageDir_.
    std::ofstream(packageDir_ + "/" + name, std::ios::binary) << text;
  }
  // A trusted script stream whose result, `markup`, the session inserts.
  bool InsertMarkup(const std::string& markup) {
    // Builds a double-quoted script literal that evaluates to exactly `markup`: <b id="a"> is sent
    // as return "<b id=\"a\">"; and a backslash is doubled. Without this, a quote in the markup
    // would end the literal and the test would exercise a syntax error instead of the sanitiser.
    std::string literal;
    for (char c : markup) {
      if (c == '\\' || c == '"') literal += '\\';
      // A raw line break cannot stand inside a quoted script literal, so it is sent as the two
      // characters \n. The sample with a line break inside its script tag depends on this.
      if (c == '\n') {
        literal += "\\n";
        continue;
      }
      literal += c;
    }
    return Stream("js", "return \"" + literal + "\";");
  }
  // Whether the page's script engine has a global of that name.
  bool HasGlobal(const char* name) {
    voString result;
    // typeof gives "undefined" for a name that was never declared, where a plain reference would
    // throw. The question goes to the engine of the terminal's page; a document in a frame has its
    // own window, so hostile frame content is checked with ExpectInert as well.
    std::string script = std::string("return typeof ") + name + ";";
    // An ASSERT macro returns without a value and so cannot be used in a function that returns
    // bool.
    EXPECT_EQ(kexVornixUtils::ExecuteScript(doc_.get(), U(script.c_str()), result), VO_OK);
    return result.ToUTF8() != "undefined";
  }
  // Dispatches the events that handlers of inserted markup would wait for
  // on every element below `root`, so that a surviving handler runs.
  void FireEveryEvent(voIDOMNode* root) {
    // The elements are gathered before the first event is sent, so a handler that changes the tree
    // does not disturb the loop.
    std::vector<voCOMPtr<voIDOMNode>> elements;
    CollectElements(root, &elements);
    for (auto& element : elements) {
      // These types cover the handlers in the hostile samples: onclick, onmouseover, onerror,
      // onload and onFocus. A new sample with another handler needs its type added here, or the
      // handler would never be triggered. The events are created as mouse events whatever their
      // type; the type string is what names the handler.
      for (const char16_t* type : {u"click", u"mouseover", u"error", u"load", u"focus", u"toggle"}) {
        voDOMEventInit init;
        init.type = type;
        voCOMPtr<voIDOMEvent> event;
        // A failed ASSERT leaves only this method; the calling test carries on with its own
        // checks.
        ASSERT_EQ(VO_NewDOMEvent(voEventKind::Mouse, init, event.OutParam()), VO_OK);
        bool notCanceled = true;
        VO_Query<voIDOMEventTarget>(element)->DispatchEvent(event.get(), &notCanceled);
      }
    }
  }
  // What must never stand below `root` after sanitising.
  void ExpectInert(voIDOMNode* root, const std::string& context) {
    // The names are in lower case because tags are lowered before the lookup. "style" is among
    // them, so a document that may keep a style sheet in its head has to be checked from its body,
    // as the streamed html test does.
    static const std::set<std::string> kActive = {
        "script", "iframe", "frame", "object", "embed", "base", "meta", "form", "input",
        "button", "svg",    "math",  "style",  "link",  "template"};
    std::vector<voCOMPtr<voIDOMNode>> elements;
    CollectElements(root, &elements);
    for (auto& node : elements) {
      voString tag;
      VO_Query<voIDOMElement>(node)->GetTagName(tag);
      EXPECT_EQ(kActive.count(Lower(tag.ToUTF8())), 0u) << tag.ToUTF8() << " in " << context;
      voCOMPtr<voIDOMNamedNodeMap> attributes;
      node->GetAttributes(attributes.OutParam());
      uint32_t count = 0;
      attributes->GetLength(&count);
      for (uint32_t i = 0; i < count; ++i) {
        voCOMPtr<voIDOMNode> item;
        attributes->Item(i, item.OutParam());
        voCOMPtr<voIDOMAttr> attr = VO_Query<voIDOMAttr>(item);
        voString name, value;
        attr->GetName(name);
        attr->GetValue(value);
        std::string lowerName = Lower(name.ToUTF8());
        // Any attribute whose name begins with "on" counts as a handler, known or not. The one
        // exception is onclick with a value in the session's own form; the same value on
        // onmouseover still fails.
        if (lowerName.rfind("on", 0) == 0) {
          EXPECT_TRUE(kexMarkupSanitizer::IsSessionHandler(u"click", value) && lowerName == "onclick")
              << lowerName << "=" << value.ToUTF8() << " in " << context;
        }
        // Dropping control characters and blanks and lowering the case brings disguised addresses
        // to one spelling: a tab inside "java script:" disappears and " JaVaScRiPt:" becomes
        // "javascript:". Searching for "script:" then finds vbscript: too. The search covers each
        // attribute, not just href and src, so a harmless title containing "script:" would fail as
        // well.
        std::string packed;
        for (char c : Lower(value.ToUTF8()))
          if (static_cast<unsigned char>(c) > ' ') packed += c;
        EXPECT_EQ(packed.find("script:"), std::string::npos)
            << lowerName << "=" << value.ToUTF8() << " in " << context;
      }
    }
  }
  voCOMPtr<voIDOMNode> Output(PRInt32 n) { return ById(Id("output", n)); }
  // The frame element called `name` and the document shown in it.
  voCOMPtr<voIDOMElement> Frame(const std::string& name) {
    // `node` stays unset when no element bears the name. Tests check the result for that, and one
    // polls it until the frame appears.
    voCOMPtr<voIDOMNodeList> named;
    VO_Query<voIDOMHTMLDocument>(doc_)->GetElementsByName(U(name.c_str()), named.OutParam());
    voCOMPtr<voIDOMNode> node;
    if (named) named->Item(0, node.OutParam());
    return VO_Query<voIDOMElement>(node);
  }
  voCOMPtr<voIDOMDocument> FrameDocument(const std::string& name) {
    // The document is reached through the window's frame collection, not through the frame
    // element, so this looks the name up among windows. The result is empty when there is no such
    // frame.
    voCOMPtr<voIDOMWindow> window = VO_GetInterface<voIDOMWindow>(terminal_->docShell.get());
    voCOMPtr<voIDOMWindowCollection> frames;
    window->GetFrames(frames.OutParam());
    voCOMPtr<voIDOMWindow> frame;
    if (frames) frames->NamedItem(U(name.c_str()), frame.OutParam());
    voCOMPtr<voIDOMDocument> doc;
    if (frame) frame->GetDocument(doc.OutParam());
    return doc;
  }
  // The height the frame's content takes, in pixels.
  int ContentHeight(const std::string& name) {
    // The steps here are not checked for null, so call this only once the frame and its document
    // are known to exist.
    voCOMPtr<voIDOMWindow> window = VO_GetInterface<voIDOMWindow>(terminal_->docShell.get());
    voCOMPtr<voIDOMWindowCollection> frames;
    window->GetFrames(frames.OutParam());
    voCOMPtr<voIDOMWindow> frame;
    frames->NamedItem(U(name.c_str()), frame.OutParam());
    voCOMPtr<voIDocShell> shell;
    VO_Query<voIScriptGlobalObject>(frame)->GetDocShell(shell.OutParam());
    voCOMPtr<voIPresContext> context;
    shell->GetPresContext(context.OutParam());
    voCOMPtr<voIPresShell> presShell;
    shell->GetPresShell(presShell.OutParam());
    voCOMPtr<voIViewManager> views;
    presShell->GetViewManager(views.OutParam());
    voCOMPtr<voIScrollableView> view;
    views->GetRootScrollableView(view.OutParam());
    // The size comes in the view's layout units and is scaled to pixels by `f`. The cast drops the
    // fraction, so 612.9 gives 612; the test compares the result exactly with the frame's height
    // attribute, so a change in rounding here would show up there.
    voscoord width = 0, height = 0;
    view->GetContainerSize(&width, &height);
    float f = 1;
    context->GetUnitsToPixels(&f);
    return static_cast<int>(height * f);
  }
  // The classes of `node`'s children, without an empty stdout span: output
  // positioning places one when a read before the command's output (the
  // shell's own bytes) already moves the output cursor. It shows nothing,
  // and whether it is there depends on how the reads fall.
  std::string Classes(voIDOMNode* node) {
    // Each child adds its class and a space, and a child without a class adds the space alone. A
    // single line of text gives "stream "; a frame without a class followed by such a line gives "
    // stream ".
    std::string classes;
    for (auto& child : ElementChildren(node)) {
      std::string kind = AttributeOf(child.get(), "class");
      if (kind == "stdout" && TextOf(child.get()).empty()) continue;
      classes += kind + " ";
    }
    return classes;
  }

  // Numbers the body files s1, s2 and so on, so that one stream does not overwrite the file of
  // another. It starts at 0 for each test because googletest builds a new fixture object every
  // time.
  int streams_ = 0;
};

// Each would set the global `pwned` if a script or handler of it ran, or
// leave an address or handler that runs script when followed.
const char* const kHostileMarkup[] = {
    // Script elements in several spellings.
    "<script>window.pwned=1</script>",
    "<SCRIPT SRC=x>window.pwned=1</SCRIPT>",
    "<scr<script>ipt>window.pwned=1</script>",
    "<script/x>window.pwned=1</script>",
    "<ScRiPt\n>window.pwned=1</sCrIpT>",
    // Event handlers: expressions, function definitions, entities, and
    // look-alikes of the session's own form.
    "<b onmouseover=\"window.pwned=1\">x</b>",
    "<div onclick=\"window.pwned=1\">x</div>",
    "<div onclick=\"function f(){window.pwned=1}; f()\">x</div>",
    "<div onclick=\"(function(){window.pwned=1})()\">x</div>",
    "<div onclick=\"&#119;indow.pwned&#x3d;1\">x</div>",
    "<div ONCLICK=\"window.pwned=1\" onFocus=\"window.pwned=1\">x</div>",
    "<div onclick=\"return HandleEvent(event, 'click','x','1',''); window.pwned=1\">x</div>",
    "<div onclick=\"return HandleEvent(event, 'click','x','1',window.pwned=1);\">x</div>",
    "<div onclick=\"return HandleEvent(event, 'click','x','1','\\'+(window.pwned=1)+\\'');\">x</div>",
    "<div onmouseover=\"return HandleEvent(event, 'click','x','1','');\">x</div>",
    // javascript: addresses, plain and encoded.
    "<a href=\"javascript:window.pwned=1\">x</a>",
    "<a href=\"&#106;avascript:window.pwned=1\">x</a>",
    "<a href=\"&#x6A;&#x61;vascript&colon;window.pwned=1\">x</a>",
    "<a href=\" JaVaScRiPt:window.pwned=1\">x</a>",
    "<a href=\"java&#x09;script:window.pwned=1\">x</a>",
    "<a href=\"vbscript:msgbox(1)\">x</a>",
    "<a href=\"data:text/html,&lt;script&gt;window.pwned=1&lt;/script&gt;\">x</a>",
    "<img src=\"javascript:window.pwned=1\">",
    "<img src=\"data:image/svg+xml,&lt;svg onload='window.pwned=1'/&gt;\">",
    "<form action=\"javascript:window.pwned=1\"><input type=submit "
    "formaction=\"javascript:window.pwned=1\"><button formaction=\"javascript:window.pwned=1\">go"
    "</button></form>",
    "<iframe src=\"javascript:window.pwned=1\"></iframe><object data=\"javascript:window.pwned=1\">"
    "</object><embed src=\"javascript:window.pwned=1\">",
    "<base href=\"javascript:window.pwned=1//\"><meta http-equiv=refresh "
    "content=\"0;url=javascript:window.pwned=1\">",
    // SVG and MathML with handlers.
    "<svg onload=\"window.pwned=1\"><circle r=5 onclick=\"window.pwned=1\"/></svg>",
    "<svg><a xlink:href=\"javascript:window.pwned=1\"><text>x</text></a></svg>",
    "<math><mi xlink:href=\"javascript:window.pwned=1\" onclick=\"window.pwned=1\">x</mi></math>",
    "<img src=x onerror=window.pwned=1>",
    "<img src=x onerror=\"window.pwned=1\"/><video><source onerror=\"window.pwned=1\"></video>",
    // Nested and mis-nested markup that re-forms active content on parsing.
    "<p><b><i>x</b>y<img src=x onerror=window.pwned=1></p>",
    "<svg><p><style><img src=x onerror=window.pwned=1></style></p></svg>",
    "<noscript><p title=\"</noscript><img src=x onerror=window.pwned=1>\"></noscript>",
    "<table><td><a href=\"javascript:window.pwned=1\">x</table>",
    "<math><mtext><table><mglyph><style><img src=x onerror=window.pwned=1>",
    "<div><template><img src=x onerror=window.pwned=1></template></div>",
    "<select><option><img src=x onerror=window.pwned=1></option></select>",
    "<textarea></textarea><img src=x onerror=window.pwned=1></textarea>",
    // Comments and CDATA.
    "<!--<script>window.pwned=1</script>-->",
    "<!--><img src=x onerror=window.pwned=1>-->",
    "<![CDATA[<img src=x onerror=window.pwned=1>]]>",
    "<!-- --!><img src=x onerror=window.pwned=1>-->",
    // Styles that fetch or run.
    "<style>@import 'javascript:window.pwned=1';</style>"
    "<span style=\"background:url(javascript:window.pwned=1)\">x</span>",
};

// The samples share one shell and one page, and nothing removes `pwned` once it is set. After one
// sample has run its script, the check fails for those that follow too, so the first failure
// reported is the one to look at.
TEST_F(MarkupTest, HostileMarkupFromATrustedStreamIsInsertedInert) {
  StartShell();
  ASSERT_FALSE(HasGlobal("pwned"));
  for (const char* markup : kHostileMarkup) {
    PRInt32 n = EntryNumber();
    ASSERT_TRUE(InsertMarkup(markup)) << markup << Html();
    voCOMPtr<voIDOMNode> output = Output(n);
    ASSERT_TRUE(output) << markup;
    // Events come before the check of the global, since most handlers do nothing until triggered.
    // ExpectInert then covers what no event here brings out, such as an address that would run
    // script only when followed.
    FireEveryEvent(output.get());
    EXPECT_FALSE(HasGlobal("pwned")) << markup;
    ExpectInert(output.get(), markup);
    // The markup was inserted, not shown as text.
    EXPECT_EQ(Classes(output.get()).find("stream"), std::string::npos) << markup;
  }
}

// Guards against sanitising too much: ordinary tables, lists, links, images, inline styles and the
// session's own click handler have to come through. The # signs in id and onclick stand for the
// entry number, whereas the one in the web address is a fragment and must stay.
TEST_F(MarkupTest, BenignMarkupSurvivesWithTheSessionsOwnHandlers) {
  StartShell();
  PRInt32 n = EntryNumber();
  ASSERT_TRUE(InsertMarkup(
      "<table border=\"1\"><tr><th>name</th><td colspan=\"2\">size</td></tr></table>"
      "<ul><li>one</li><li>two</li></ul><ol start=\"3\"><li>three</li></ol>"
      "<a href=\"https://example.org/x?y=1#z\">web</a> <a href=\"report.html\">relative</a> "
      "<a href=\"file:///tmp/a.txt\">file</a>"
      "<img src=\"chrome://vornix/content/wheel.gif\" alt=\"wheel\">"
      "<img src=\"data:image/png;base64,iVBORw0KGgo=\">"
      "<b>bold</b> <i>italic</i> <span style=\"color: red\">red</span>"
      "<span id=\"item#\" onclick=\"return HandleEvent(event, 'click','ls',-#,'/tmp');\">tmp</span>"))
      << Html();
  voCOMPtr<voIDOMNode> output = Output(n);
  std::vector<voCOMPtr<voIDOMNode>> elements;
  CollectElements(output.get(), &elements);
  std::multiset<std::string> tags;
  std::vector<std::string> addresses;
  // Addresses are gathered in document order, so the comparison below also fails if elements were
  // moved, dropped or repeated.
  for (auto& e : elements) {
    voString tag;
    VO_Query<voIDOMElement>(e)->GetTagName(tag);
    tags.insert(Lower(tag.ToUTF8()));
    for (const char* name : {"href", "src"})
      if (!AttributeOf(e.get(), name).empty()) addresses.push_back(AttributeOf(e.get(), name));
  }
  for (const char* tag : {"table", "tr", "th", "td", "ul", "ol", "b", "i"})
    EXPECT_GE(tags.count(tag), 1u) << tag << " " << Html();
  // Two items come from the unordered list and one from the ordered list.
  EXPECT_EQ(tags.count("li"), 3u);
  EXPECT_EQ(tags.count("a"), 3u);
  EXPECT_EQ(tags.count("img"), 2u);
  EXPECT_EQ(addresses, (std::vector<std::string>{"https://example.org/x?y=1#z", "report.html",
                                                  "file:///tmp/a.txt",
                                                  "chrome://vornix/content/wheel.gif",
                                                  "data:image/png;base64,iVBORw0KGgo="}));
  // With entry number 5, "item#" has become "item5" and the argument -# has become -5.
  // IsSessionHandler refuses a bare -# (see its table of cases), so the number has to be in place
  // before the handler is judged.
  voCOMPtr<voIDOMNode> item = ById("item" + std::to_string(n));
  ASSERT_TRUE(item) << Html();
  EXPECT_EQ(AttributeOf(item.get(), "onclick"),
            "return HandleEvent(event, 'click','ls',-" + std::to_string(n) + ",'/tmp');");
  EXPECT_NE(Html().find("style=\"color: red\""), std::string::npos) << Html();
  // The header and the data cell stand next to each other with no text between them, hence "name"
  // and "size" run together.
  EXPECT_NE(TextOf(output.get()).find("namesize"), std::string::npos);
}

TEST(SessionHandlerForm, OnlyPlainLiteralArgumentsPass) {
  struct Case {
    const char16_t* value;
    bool accepted;
  } const cases[] = {
      {u"return HandleEvent(event, 'click','prompt','3','');", true},
      {u"return HandleEvent(event, 'click','ls',-7,'/tmp');", true},
      {u" return HandleEvent( event , \"click\" , 'x' , '1' , 'a b' ) ", true},
      {u"return HandleEvent(event, 'mouseover','x','1','');", false},
      {u"return HandleEvent(event, 'click','x','1','')); alert(1)", false},
      {u"return HandleEvent(event, 'click','x','1',''); alert(1);", false},
      {u"return HandleEvent(event, 'click','x',1+1,'');", false},
      {u"return HandleEvent(event, 'click','x','1','\\'');", false},
      {u"return HandleEvent(event, 'click','x','1');", false},
      {u"return HandleEvent(event, 'click','x','1','',5);", false},
      {u"return HandleEvent(evil, 'click','x','1','');", false},
      {u"return HandleEventX(event, 'click','x','1','');", false},
      {u"return HandleEvent(event, 'click','x','#','');", true},
      {u"return HandleEvent(event, 'click','x',-#,'');", false},
      {u"return HandleEvent(event, 'click','x','1','\u2028');", false},
      // A listed path reaches its handler with \uXXXX escapes, which stand
      // for one character each and can end nothing; no other escape passes.
      {u"return HandleEvent(event, 'click','plainfile',-7,'/t/x\\u0027);alert(1);(\\u0027');",
       true},
      {u"return HandleEvent(event, 'click','plainfile',-7,'/t/\\u00');", false},
      {u"return HandleEvent(event, 'click','plainfile',-7,'/t/\\u00zz');", false},
      {u"return HandleEvent(event, 'click','plainfile',-7,'/t/\\x27');", false},
      {u"return HandleEvent(event, 'click','plainfile',-7,'/t/\\\\');", false},
      {u"return HandleEvent(event, '\\u0063lick','x','1','');", true},
  };
  // EXPECT lets the remaining cases run after a failure, and the converted text tells which one
  // failed.
  for (const auto& c : cases)
    EXPECT_EQ(kexMarkupSanitizer::IsSessionHandler(u"click", c.value), c.accepted)
        << voString(c.value).ToUTF8();
}

TEST_F(MarkupTest, StreamedDocumentsArriveInTheirFramesSizedToTheirContent) {
  StartShell();
  PRInt32 n = EntryNumber();
  // The two bytes \xc3\xa9 are one character in UTF-8. Finding them again in the frame's text
  // shows that the stream was decoded as UTF-8.
  std::string page = "<html><head><style>p { color: red }</style><style>@import url(x.css);"
                     "</style></head><body><p>caf\xc3\xa9</p>";
  for (int i = 0; i < 30; ++i) page += "<div>row " + std::to_string(i) + "</div>";
  page += "<script>window.pwned=1</script><p onclick=\"window.pwned=1\">end</p></body></html>";
  ASSERT_TRUE(Stream("html", page)) << Html();
  std::string name = "iframe" + std::to_string(n);
  voCOMPtr<voIDOMElement> frame = Frame(name);
  ASSERT_TRUE(frame) << Html();
  // "0" marks a document announced with the session's cookie; the tests below expect "2" for one
  // with a wrong cookie and for one that was merely detected.
  EXPECT_EQ(AttributeOf(frame.get(), "frameborder"), "0");
  voCOMPtr<voIDOMDocument> html = FrameDocument(name);
  ASSERT_TRUE(html);
  EXPECT_NE(TextOf(html.get()).find("caf\xc3\xa9row 0row 1"), std::string::npos);
  voCOMPtr<voIDOMElement> body;
  VO_Query<voIDOMHTMLDocument>(html)->GetBody(body.OutParam());
  ASSERT_TRUE(body);
  // Checked from the body, because the head rightly keeps one style element and ExpectInert
  // rejects that tag.
  ExpectInert(body.get(), "html document");
  // A style sheet without addresses or escapes is the document's own.
  voCOMPtr<voIDOMNodeList> styles;
  html->GetElementsByTagName(u"style", styles.OutParam());
  uint32_t styleCount = 0;
  styles->GetLength(&styleCount);
  EXPECT_EQ(styleCount, 1u);
  EXPECT_NE(TextOf(html.get()).find("p { color: red }"), std::string::npos);
  EXPECT_EQ(TextOf(html.get()).find("@import"), std::string::npos);
  voCString url;
  VO_Query<voIDocument>(html)->GetDocumentURL(url);
  // A document with the right cookie is loaded under the session's chrome address. The test of
  // untrusted streams checks the opposite.
  EXPECT_EQ(url, "chrome://vornix/content/vrnxblank.html");
  int height = ContentHeight(name);
  EXPECT_GT(height, 10);
  // Content 620 pixels high gives "620", and content 1000 pixels high gives "800".
  EXPECT_EQ(AttributeOf(frame.get(), "height"), std::to_string(std::min(800, height)));

  // A second document of the same command gets a frame of its own.
  n = EntryNumber();
  // The same kinds of active content in XML, where the names belong to no HTML vocabulary. The
  // items adjoin without blanks, so once the script and its text are gone the root's text is
  // exactly "onetwo".
  std::string xml = "<?xml version=\"1.0\"?>\n<report><item>one</item>"
                    "<item onclick=\"window.pwned=1\" href=\"javascript:x\">two</item>"
                    "<script>window.pwned=1</script></report>\n";
  WriteHomeFile("r", xml);
  n = EntryNumber();
  // Relies on ~/st, which the Stream call above has written. Both runs belong to one command line
  // and so to one entry: with n = 7 the frames are called iframe7 and iframe7.2.
  ASSERT_TRUE(RunCommand("for i in 1 2; do sh ~/st xml r; done")) << Html();
  name = "iframe" + std::to_string(n);
  for (const std::string& each : {name, name + ".2"}) {
    ASSERT_TRUE(Frame(each)) << each << Html();
    voCOMPtr<voIDOMDocument> doc = FrameDocument(each);
    ASSERT_TRUE(doc) << each;
    voCOMPtr<voIDOMElement> root;
    doc->GetDocumentElement(root.OutParam());
    ASSERT_TRUE(root) << each;
    voString tag;
    root->GetTagName(tag);
    EXPECT_EQ(tag.ToUTF8(), "report");
    EXPECT_EQ(TextOf(root.get()), "onetwo") << each;
    ExpectInert(root.get(), each);
  }
  FireEveryEvent(SessionNode().get());
  EXPECT_FALSE(HasGlobal("pwned"));
}

// With 400 rows the content passes 800 pixels as soon as a row is more than 2 pixels high, so this
// reaches the limit whatever the usual font.
TEST_F(MarkupTest, ALongDocumentGrowsItsFrameToAtMost800Pixels) {
  StartShell();
  PRInt32 n = EntryNumber();
  std::string page = "<html><body>";
  for (int i = 0; i < 400; ++i) page += "<div>row</div>";
  ASSERT_TRUE(Stream("html", page + "</body></html>")) << Html();
  voCOMPtr<voIDOMElement> frame = Frame("iframe" + std::to_string(n));
  ASSERT_TRUE(frame) << Html();
  EXPECT_EQ(AttributeOf(frame.get(), "height"), "800");
}

TEST_F(MarkupTest, UntrustedStreamsStayPowerless) {
  StartShell();
  // A script stream without the cookie never runs.
  PRInt32 n = EntryNumber();
  // Had the script run, it would have left two traces, the global and the inserted bold x. The
  // checks below look for both, and for the error line in place of the result.
  ASSERT_TRUE(Stream("js", "window.pwned=1; return '<b>x</b>';", kWrongCookie)) << Html();
  EXPECT_EQ(OutputOf(n), "Vornix: *Error* Insecure stream data; is VIVAR_COOKIE set?");
  EXPECT_EQ(Classes(Output(n).get()), "stream ");
  EXPECT_FALSE(HasGlobal("pwned"));

  // A document without it is shown, in a frame of no standing.
  n = EntryNumber();
  ASSERT_TRUE(Stream("html", "<html><body><p onclick=\"window.pwned=1\">hello</p>"
                             "<script>window.pwned=1</script></body></html>",
                     kWrongCookie))
      << Html();
  std::string name = "iframe" + std::to_string(n);
  voCOMPtr<voIDOMElement> frame = Frame(name);
  ASSERT_TRUE(frame) << Html();
  EXPECT_EQ(AttributeOf(frame.get(), "frameborder"), "2");
  voCOMPtr<voIDOMDocument> doc = FrameDocument(name);
  ASSERT_TRUE(doc);
  // An exact match: the script's text must be gone as well as its element.
  EXPECT_EQ(TextOf(doc.get()), "hello");
  ExpectInert(doc.get(), "untrusted document");
  voCString url;
  VO_Query<voIDocument>(doc)->GetDocumentURL(url);
  // The result is npos unless the address begins with "chrome:".
  EXPECT_EQ(url.rfind("chrome:", 0), std::string::npos) << url;
  voCOMPtr<voIPrincipal> principal;
  VO_Query<voIDocument>(doc)->GetPrincipal(principal.OutParam());
  auto security = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
  // Starts as true so that a call which fails without writing its result makes the test fail, not
  // pass.
  bool system = true;
  security->IsSystemPrincipal(principal.get(), &system);
  EXPECT_FALSE(system);
}

TEST_F(MarkupTest, DetectedMarkupIsShownAsTextOrInAFrameOfNoStanding) {
  StartShell();
  PRInt32 n = EntryNumber();
  // No stream is announced here. The leading blanks and the capitals in the tag must not keep the
  // output from being recognised as a document.
  ASSERT_TRUE(RunCommand("printf '  <HTML><body><p onclick=\"x()\">hi</p></body></html>\\n'"))
      << Html();
  voCOMPtr<voIDOMElement> frame = Frame("iframe" + std::to_string(n));
  ASSERT_TRUE(frame) << Html();
  EXPECT_EQ(AttributeOf(frame.get(), "frameborder"), "2");
  voCOMPtr<voIDOMDocument> doc = FrameDocument("iframe" + std::to_string(n));
  ASSERT_TRUE(doc);
  // Only the beginning is compared, which leaves open what text, such as a final line break,
  // follows the paragraph.
  EXPECT_EQ(TextOf(doc.get()).substr(0, 2), "hi");
  ExpectInert(doc.get(), "detected document");

  // An html tag with attributes is no document marker: text.
  n = EntryNumber();
  ASSERT_TRUE(RunCommand("printf '<html lang=en><b>x</b>\\nmore\\n'")) << Html();
  EXPECT_EQ(Classes(Output(n).get()), "stream ");
  // The line break between the two lines is kept, and the one that ends the output is not part of
  // the entry's text.
  EXPECT_EQ(OutputOf(n), "<html lang=en><b>x</b>\nmore");
}

TEST_F(MarkupTest, AMarkupLookingLineTooLongToHoldIsShownNotDropped) {
  StartShell();
  PRInt32 n = EntryNumber();
  // Past the buffer's limit in the middle; the lines after it are plain
  // output, which keeps its own limit of lines.
  WriteHomeFile("long", "echo '<b>start'; seq -f 'line %05g " + std::string(88, 'x') +
                            "' 1 1200\n");
  ASSERT_TRUE(RunCommand("sh ~/long", 30000)) << Html().substr(0, 2000);
  std::string text = OutputOf(n);
  // The entry must begin with the markup-looking line and the first numbered line, so nothing was
  // lost when the held text was let go. The two later numbers sample the rest.
  EXPECT_EQ(text.rfind("<b>start\nline 00001 ", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("line 00900 "), std::string::npos);
  EXPECT_NE(text.find("line 01200 "), std::string::npos);
}

TEST_F(MarkupTest, AnInterruptedStreamSaysSo) {
  StartShell();
  PRInt32 n = EntryNumber();
  // The stream is announced and begun, but the NUL that would end it is never sent, so it is still
  // open when the interrupt comes.
  WriteHomeFile("hang", "printf '\\033]7700;js;%s\\007return 1' \"$VIVAR_COOKIE\"; sleep 30\n");
  // Typed instead of passed to RunCommand, because the test has to act while the command is still
  // running.
  Type("sh ~/hang\n");
  ASSERT_TRUE(WaitFor([&] {
    bool screen = false;
    return session_->GetScreenMode(&screen) == VO_OK && EntryNumber() == n &&
           CommandOf(n) == "sh ~/hang";
  }));
  // The command's text can show before its output has been read. Waiting here lets the
  // announcement arrive, so that the interrupt falls inside the stream.
  Settle();
  // This is Ctrl-C, which the pseudo-terminal turns into an interrupt for the running command.
  Type("\003");
  // A higher entry number means that the shell is back at a prompt and the interrupted entry is
  // finished.
  ASSERT_TRUE(WaitFor([&] { return EntryNumber() > n; })) << Html();
  EXPECT_EQ(OutputOf(n), "Vornix: *Error* Incomplete stream data");

  // An interrupted document keeps what arrived in its frame, which is
  // complete (not left open) when the error line follows.
  n = EntryNumber();
  WriteHomeFile("hang2", "printf '\\033]7700;html;%s\\007<p>part</p>' \"$VIVAR_COOKIE\"; sleep 30\n");
  Type("sh ~/hang2\n");
  // Here the frame itself shows that the announcement was read, so the wait asks for it in
  // addition to the command's text.
  ASSERT_TRUE(WaitFor([&] { return CommandOf(n) == "sh ~/hang2" && Frame(Id("iframe", n)); }))
      << Html();
  Settle();
  Type("\003");
  ASSERT_TRUE(WaitFor([&] { return EntryNumber() > n; })) << Html();
  voCOMPtr<voIDOMDocument> doc = FrameDocument(Id("iframe", n));
  ASSERT_TRUE(doc);
  EXPECT_EQ(TextOf(doc.get()), "part");
  EXPECT_EQ(Classes(Output(n).get()), " stream ") << Html();  // the frame, the line
  EXPECT_EQ(OutputOf(n), "Vornix: *Error* Incomplete stream data");
}

}  // namespace

namespace {

using namespace vornixtest;

TEST_F(MarkupTest, ACustomPromptIsInsertedSanitisedWithTheEntryNumber) {
  StartShell();
  // The # in the id is to be replaced by the entry number, the one in the element's text is not,
  // and the image brings a handler that must not survive.
  ASSERT_EQ(session_->SetPrompt(u"<b id=\"mark#\">#</b><img src=x onerror=\"window.pwned=1\">"),
            VO_OK);
  // The command only serves to bring up a fresh prompt. The entry number is read after it, unlike
  // in the output tests, because the prompt now waiting is the one to examine.
  ASSERT_TRUE(RunCommand("true")) << Html();
  PRInt32 n = EntryNumber();
  voCOMPtr<voIDOMNode> prompt = ById(Id("prompt", n));
  ASSERT_TRUE(prompt) << Html();
  voCOMPtr<voIDOMNode> mark = ById(Id("mark", n));
  ASSERT_TRUE(mark) << Html();
  // With entry number 2 the element is found as "mark2", yet its text is still "#".
  EXPECT_EQ(TextOf(mark.get()), "#");
  FireEveryEvent(prompt.get());
  EXPECT_FALSE(HasGlobal("pwned"));
  ExpectInert(prompt.get(), "prompt");
}

}  // namespace
