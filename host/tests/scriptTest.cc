// Page scripts on the host's JavaScript engine: page loading, DOM bindings,
// handlers, timers on the main loop, the time limit, heaps per document.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/voChromeRegistry.h"
#include "host/voDOMEvents.h"
#include "host/voDOMDocumentFactory.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voIAppShellService.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIScriptContext.h"
#include "host/voIURI.h"
#include "host/voMainLoop.h"
#include "scriptTest.h"
#include "tlog/tlog.h"

// Scripts run in document order, but over a tree that already reaches past them: the second inline
// script finds and removes an element that stands after it. A script is therefore skipped if it
// has left the tree before its turn.
TEST_F(ScriptTest, PageScriptsRunInDocumentOrderAndBuildTheTree) {
  // The file must exist before the load, which fetches and runs it between the two inline scripts
  // around it.
  Write("first.js", "log.push('src'); var fromFile = document.createElement('p');\n"
                    "fromFile.id = 'made'; fromFile.className = 'out';\n"
                    "fromFile.appendChild(document.createTextNode('from file'));\n"
                    "document.body.appendChild(fromFile);");
  Load("page.html",
       "<html><body><div id='a'>A</div>"
       "<script>var log = ['inline1'];</script>"
       "<script src='first.js'></script>"
       "<script>log.push('inline2'); document.getElementById('skipped').parentNode"
       "  .removeChild(document.getElementById('skipped'));</script>"
       "<script id='skipped'>log.push('removed one ran');</script>"
       "<script>throw new Error('a failing script');</script>"
       "<script type='text/plain'>log.push('not a script');</script>"
       "<script>log.push('after the failure');</script>"
       "</body></html>");
  // The removed script and the text/plain one leave no entry, and the thrown error ends only the
  // script that threw it.
  EXPECT_EQ(Eval("log.join(',')"), "inline1,src,inline2,after the failure");
  // What the scripts built is in the host's tree.
  auto p = Element("made");
  ASSERT_TRUE(p);
  voString cls, text;
  // The script set className, and the host reads it back as the class attribute.
  p->GetAttribute(u"class", cls);
  EXPECT_EQ(cls, u"out");
  EXPECT_EQ(Eval("document.getElementById('made').textContent"), "from file");
}

TEST_F(ScriptTest, DomBindingsReadAndChangeTheTree) {
  // The cases below share this one page and its globals and run in order, so later ones depend on
  // what earlier ones did to the tree.
  Load("dom.html", "<html><body><div id='box' style='color: red'><b>bold</b> text</div></body></html>");
  struct Case {
    const char* script;
    const char* result;
  } cases[] = {
      {"document.getElementById('box').tagName", "DIV"},
      {"document.getElementById('box').style", "color: red"},
      {"document.getElementById('box').childNodes.length", "2"},
      {"document.getElementById('box').firstChild.nextSibling.data", " text"},
      {"document.getElementById('box').firstChild.parentNode.id", "box"},
      {"document.getElementsByTagName('b')[0].textContent", "bold"},
      {"document.body.nodeType", "1"},
      {"var t = document.createTextNode('x'); t.nodeType + ':' + t.data", "3:x"},
      {"var e = document.createElement('span'); e.setAttribute('title', 'T');"
       " e.getAttribute('title') + e.hasAttribute('title')",
       "Ttrue"},
      {"var e = document.createElement('span'); e.setAttribute('title', 'T');"
       " e.removeAttribute('title'); e.hasAttribute('title')",
       "false"},
      {"var box = document.getElementById('box'); var i = document.createElement('i');"
       " box.insertBefore(i, box.firstChild); box.firstChild.tagName",
       "I"},
      {"var box = document.getElementById('box'); box.removeChild(box.firstChild).tagName", "I"},
      {"var box = document.getElementById('box'); box.textContent = 'plain';"
       " box.childNodes.length + box.textContent",
       "1plain"},
      {"typeof window.document === 'object' && window === self", "true"},
      // The same node is always the same object, and keeps what scripts put on it.
      {"document.body.mark = 7; document.getElementsByTagName('body')[0].mark", "7"},
      {"document.getElementById('box') === document.body.firstChild", "true"},
      {"document.documentElement.ownerDocument === document", "true"},
  };
  // The box starts with two children, the b element and the text. One case inserts an i element in
  // front, the next removes it again, and setting textContent then leaves a single text node,
  // hence "1plain". Reordering the cases would break these results.
  for (const auto& c : cases) EXPECT_EQ(Eval(c.script), c.result) << c.script;
  // A DOM failure is a script error, and the page goes on.
  EXPECT_EQ(Eval("try { document.body.appendChild(document); 'no' } catch (e) { 'thrown' }"),
            "thrown");
  // A failed lookup gives null, not undefined or an error.
  EXPECT_EQ(Eval("document.getElementById('nothing')"), "null");
}

// An onclick attribute is compiled into a handler that sees the event under the name "event" and
// can call the page's functions. Its return value decides whether the default action goes ahead.
TEST_F(ScriptTest, InlineHandlerCallsThePageWithTheGivenArguments) {
  Load("handler.html",
       "<html><body><span id='entry'"
       " onclick=\"return HandleEvent(event, 'click','prompt','3','');\">$</span>"
       "<script>var seen = [];"
       "function HandleEvent(ev, type, kind, number, extra) {"
       "  seen.push([ev.type, ev.target.id, this === undefined ? 'u' : 'w', type, kind, number,"
       "             '[' + extra + ']', arguments.length].join('|'));"
       "  return false; }</script></body></html>");
  bool notCanceled = true;
  ASSERT_EQ(Click(Element("entry"), &notCanceled), VO_OK);
  // The handler passes five arguments, and the empty string counts as one, shown as "[]". The "w"
  // says that "this" was defined inside the plain function call.
  EXPECT_EQ(Eval("seen.join(';')"), "click|entry|w|click|prompt|3|[]|5");
  // "return false" cancels the default action.
  EXPECT_FALSE(notCanceled);
  // A handler that returns nothing leaves the default alone.
  Eval("HandleEvent = function () {}");
  // The attribute's code looks up HandleEvent when it runs, so the replacement takes effect
  // without the attribute being changed.
  ASSERT_EQ(Click(Element("entry"), &notCanceled), VO_OK);
  // The flag was left false by the first click, so true here has to come from this dispatch.
  EXPECT_TRUE(notCanceled);
}

TEST_F(ScriptTest, ListenersAddedByScriptHearEventsUntilRemoved) {
  Load("listen.html",
       "<html><body><div id='outer'><span id='inner'>x</span></div><script>"
       "var heard = [];"
       "function note(e) { heard.push(e.type + '@' + e.currentTarget.id + ':' + e.eventPhase); }"
       "var outer = document.getElementById('outer');"
       "outer.addEventListener('click', note, true);"
       "outer.addEventListener('click', note, true);"  // the same registration once
       "document.getElementById('inner').addEventListener('click', note, false);"
       "outer.addEventListener('click', function (e) { e.preventDefault(); }, false);"
       "</script></body></html>");
  bool notCanceled = true;
  ASSERT_EQ(Click(Element("inner"), &notCanceled), VO_OK);
  // The capturing listener on the outer element comes first, in phase 1, then the target's own in
  // phase 2. Registering the same function twice with the same phase adds only one entry.
  EXPECT_EQ(Eval("heard.join(',')"), "click@outer:1,click@inner:2");
  // The cancel comes from the anonymous listener on the outer element, reached as the click
  // bubbles up from the inner one.
  EXPECT_FALSE(notCanceled);
  // Removal has to name the same function and the same capture flag as the registration; the
  // listener on the inner element stays.
  Eval("heard = []; outer.removeEventListener('click', note, true);");
  ASSERT_EQ(Click(Element("inner"), &notCanceled), VO_OK);
  EXPECT_EQ(Eval("heard.join(',')"), "click@inner:2");
}

TEST_F(ScriptTest, TimersFireOnTheMainLoop) {
  auto engine = VO_GetDefaultScriptEngine();
  // Lets the page end the loop by itself. It has to be defined before the loop runs, because the
  // third tick passes it straight to setTimeout as the callback.
  engine->DefineFunction("QuitLoop", [](const std::vector<voScriptValue>&, voScriptValue*) {
    VO_QuitMainLoop();
    return VO_OK;
  });
  Load("timers.html",
       "<html><body><script>"
       "var order = [];"
       "var cleared = setTimeout(function () { order.push('cleared'); }, 0);"
       "clearTimeout(cleared);"
       "setTimeout(function () { order.push('timeout'); }, 1);"
       "setTimeout(\"order.push('text')\", 2);"
       "var ticks = 0;"
       "var interval = setInterval(function () {"
       "  order.push('tick' + (++ticks));"
       "  if (ticks == 3) { clearInterval(interval); setTimeout(QuitLoop, 5); }"
       "}, 3);"
       "</script></body></html>");
  // Nothing runs before the loop does.
  EXPECT_EQ(Eval("order.join(',')"), "");
  // Returns once the page's last timeout has called QuitLoop; without that call the loop would
  // have no end.
  ASSERT_EQ(VO_RunDocument(shell_.get()), VO_OK);
  // Delays of 1, 2 and 3 put the function, the text script and the first tick in that order, and
  // the cleared timer stays silent despite its delay of 0. The loop quits 5 after the third tick,
  // longer than the interval of 3, so an interval that was not really cleared would show a fourth
  // tick.
  EXPECT_EQ(Eval("order.join(',')"), "timeout,text,tick1,tick2,tick3");
  engine->RemoveFunction("QuitLoop");
}

TEST_F(ScriptTest, RunawayScriptIsStoppedAndThePageGoesOn) {
  // A low limit keeps the two endless loops below short.
  VO_SetScriptTimeLimit(200);
  Load("runaway.html",
       "<html><body><script>var before = 1; while (1) {}</script>"
       "<script>var after = 2;</script></body></html>");
  // Stopping a script doesn't undo what it did: "before" keeps its 1, the next script still sets
  // "after" to 2, and the sum is 3.
  EXPECT_EQ(Eval("before + after"), "3");
  // A script stopped by the limit is reported as a failure to the caller that evaluated it, and
  // the document can evaluate the next one.
  EXPECT_EQ(EvalStatus("for (;;) {}"), VO_ERROR_FAILURE);
  EXPECT_EQ(Eval("'still working'"), "still working");
  // The limit isn't tied to this page, so it is raised again for the scripts of later tests.
  VO_SetScriptTimeLimit(5000);
}

TEST_F(ScriptTest, EachDocumentHasItsOwnGlobals) {
  // The frame's page must be on disk before the outer page loads and asks for it.
  Write("inner.html", "<html><body><script>var innerVar = 'inner';</script></body></html>");
  Load("outer.html",
       "<html><body><script>var outerVar = 'outer';</script>"
       "<iframe name='f' src='chrome://page/content/inner.html'></iframe></body></html>");
  auto window = VO_GetInterface<voIDOMWindow>(shell_.get());
  voCOMPtr<voIDOMWindowCollection> frames;
  ASSERT_EQ(window->GetFrames(frames.OutParam()), VO_OK);
  voCOMPtr<voIDOMWindow> frame;
  ASSERT_EQ(frames->Item(0, frame.OutParam()), VO_OK);
  ASSERT_TRUE(frame);
  // typeof gives "undefined" for an undeclared name where a plain read would throw, so each
  // document can be probed for the other's variable.
  EXPECT_EQ(EvalIn(frame.get(), "typeof outerVar + ',' + innerVar"), "undefined,inner");
  EXPECT_EQ(Eval("typeof innerVar + ',' + outerVar"), "undefined,outer");
}

TEST_F(ScriptTest, ScriptsInsertedThroughARangeNeverRun) {
  // The backslash in the inner closing tag keeps the HTML parser from ending the page's script
  // there; JavaScript then reads it as a plain slash, so the fragment gets a complete script
  // element.
  Load("range.html",
       "<html><body><div id='target'></div><script>"
       "var range = document.createRange();"
       "range.selectNodeContents(document.body);"
       "var fragment = range.createContextualFragment("
       "  '<script>window.ran = true;<\\/script><b onclick=\"x\">shown</b>');"
       "document.getElementById('target').appendChild(fragment);"
       "</script></body></html>");
  // Had the inserted script run, window.ran would be visible here as a global.
  EXPECT_EQ(Eval("typeof ran"), "undefined");
  // The markup itself is inserted: only its script stays inert.
  EXPECT_EQ(Eval("document.getElementById('target').getElementsByTagName('b')[0].textContent"),
            "shown");
  // The script element is in the tree like the rest of the markup, so serializing or counting
  // nodes still finds it.
  EXPECT_EQ(Eval("document.getElementById('target').getElementsByTagName('script').length"), "1");
}

TEST_F(ScriptTest, ConsoleLogGoesToTheTraceLog) {
  char path[] = "/tmp/vo-console-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // The stream takes over the descriptor and is opened for both writing and reading, so the test
  // can read back what was logged through the same stream.
  FILE* out = fdopen(fd, "w+");
  tlog_init(out);
  tlog_set_level(3, 1, "");
  Load("console.html", "<html><body><script>console.log('hello', 42, {a: 1});</script></body></html>");
  // Logging is turned down and its output detached before the stream is closed, so nothing logged
  // later can write to a closed file.
  tlog_set_level(3, 0, "");
  tlog_init(nullptr);
  std::fflush(out);
  std::rewind(out);
  char buf[256] = {0};
  size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  std::fclose(out);
  unlink(path);
  // Arguments are joined by single spaces after the prefix, an object appears in its plain string
  // form, and the line ends with a newline.
  EXPECT_EQ(std::string(buf, n), "console.log: hello 42 [object Object]\n");
}

TEST_F(ScriptTest, ACookieIsVisibleOnlyToItsOwnOrigin) {
  // Documents of two origins that a page script is handed.
  voCOMPtr<voIDOMHTMLDocument> same, other;
  // This document shares scheme and host with the page made below and differs only in its path,
  // which isn't part of an origin. The other document has a different host.
  ASSERT_EQ(VO_NewHTMLDocument("http://example.org/b.html", same.OutParam()), VO_OK);
  ASSERT_EQ(VO_NewHTMLDocument("http://elsewhere.example/", other.OutParam()), VO_OK);
  same->SetCookie(u"same=1");
  other->SetCookie(u"secret=1");
  auto engine = VO_GetDefaultScriptEngine();
  // The function captures the two documents by reference, so it must be removed from the engine
  // before these locals go out of scope.
  engine->DefineFunction("Documents", [&](const std::vector<voScriptValue>& args,
                                          voScriptValue* result) {
    *result = voScriptValue::FromObject(args.at(0).ToString() == u"same" ? same.get() : other.get());
    return VO_OK;
  });
  voCOMPtr<voIDOMHTMLDocument> page;
  ASSERT_EQ(VO_NewHTMLDocument("http://example.org/a.html", page.OutParam()), VO_OK);
  // Evaluates code as a script of the page document. The status is dropped because the scripts
  // catch the errors they expect and return the error's name as their result.
  auto run = [&](const char* code) {
    voString result;
    bool undefined = true;
    engine->Evaluate(page.get(), voString::FromUTF8(code), nullptr, nullptr, "test", 1, result,
                     &undefined);
    return result.ToUTF8();
  };
  EXPECT_EQ(run("Documents('same').cookie"), "same=1");
  EXPECT_EQ(run("try { Documents('other').cookie } catch (e) { e.name }"), "SecurityError");
  // Writing is refused like reading, and the script never gets as far as 'set'.
  EXPECT_EQ(run("try { Documents('other').cookie = 'x=1'; 'set' } catch (e) { e.name }"),
            "SecurityError");
  voString cookie;
  other->GetCookie(cookie);
  // Read directly from the host, the cookie is unchanged, so the write was stopped and not just
  // reported.
  EXPECT_EQ(cookie, u"secret=1");
  engine->RemoveFunction("Documents");
  // The page's heap holds the documents it was handed until it goes.
  page = nullptr;
}

TEST_F(ScriptTest, RunningADocumentEndsWhenTheApplicationQuits) {
  auto engine = VO_GetDefaultScriptEngine();
  // Quits through the application service, unlike QuitLoop in the timer test, which ends only the
  // main loop.
  engine->DefineFunction("Quit", [](const std::vector<voScriptValue>&, voScriptValue*) {
    auto app = VO_GetService<voIAppShellService>(VO_APPSHELLSERVICE_CONTRACTID);
    return app ? app->Quit() : VO_ERROR_FAILURE;
  });
  // The interval is never cleared, so the count would go on rising for as long as the loop ran.
  Load("quit.html", "<html><body><script>var ticks = 0;"
                    "setInterval(function () { if (++ticks == 2) Quit(); }, 1);"
                    "</script></body></html>");
  ASSERT_EQ(VO_RunDocument(shell_.get()), VO_OK);
  // The second tick calls Quit, and no further tick gets in before the loop ends.
  EXPECT_EQ(Eval("ticks"), "2");
  // Once the application quits, running again returns at once.
  ASSERT_EQ(VO_RunDocument(shell_.get()), VO_OK);
  // The interval is still set, so an unchanged count shows that the second run handled no timers.
  EXPECT_EQ(Eval("ticks"), "2");
  engine->RemoveFunction("Quit");
}
