/*
 * Checks how DOM events are created, routed to listeners and resolved into a default action that
 * is kept or canceled. The fixture builds a small tree of body, span and text inside a document
 * shell, and Dispatch sends a newly created event to one of its nodes. Recorder writes a line for
 * each listener call, so routing and event contents are compared as lists of strings. Other tests
 * use plain listeners to follow the capture, target and bubble phases, or inline attributes that
 * call a function defined in the script engine.
 */
#include <string>
#include <vector>

#include "host/voDOMDocumentFactory.h"
#include "host/voDOMEvents.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDocShell.h"
#include "hostTest.h"

namespace {

// Records every call; answers with `result`.
class Recorder final : public voSupportsImpl<Recorder, voIDOMKeyListener, voIDOMMouseListener,
                                             voIDOMTextListener, voIDOMDragListener> {
 public:
  // One entry per call, in delivery order; the tests compare whole lists, so an extra or misplaced
  // call fails as well.
  std::vector<std::string> log;
  // Every listener method returns this through Note. Set to VO_EVENT_CONSUMED, it makes the
  // dispatch report a canceled default.
  voresult result = VO_OK;

  // Each method passes its own name to Note, so the log shows which method an event type was
  // mapped to.
  voresult HandleEvent(voIDOMEvent* e) override { return Note("HandleEvent", e); }
  voresult KeyDown(voIDOMEvent* e) override { return Note("KeyDown", e); }
  voresult KeyUp(voIDOMEvent* e) override { return Note("KeyUp", e); }
  voresult KeyPress(voIDOMEvent* e) override { return Note("KeyPress", e); }
  voresult MouseDown(voIDOMEvent* e) override { return Note("MouseDown", e); }
  voresult MouseUp(voIDOMEvent* e) override { return Note("MouseUp", e); }
  voresult MouseClick(voIDOMEvent* e) override { return Note("MouseClick", e); }
  voresult MouseDblClick(voIDOMEvent* e) override { return Note("MouseDblClick", e); }
  voresult MouseOver(voIDOMEvent* e) override { return Note("MouseOver", e); }
  voresult MouseOut(voIDOMEvent* e) override { return Note("MouseOut", e); }
  voresult HandleText(voIDOMEvent* e) override { return Note("HandleText", e); }
  voresult DragEnter(voIDOMEvent* e) override { return Note("DragEnter", e); }
  voresult DragOver(voIDOMEvent* e) override { return Note("DragOver", e); }
  voresult DragExit(voIDOMEvent* e) override { return Note("DragExit", e); }
  voresult DragDrop(voIDOMEvent* e) override { return Note("DragDrop", e); }
  voresult DragGesture(voIDOMEvent* e) override { return Note("DragGesture", e); }

 private:
  // Asks the event for several interfaces in turn and appends the fields of those it offers,
  // always in the order key, mouse, range, text. A control-c press gives "KeyPress key=0 char=99
  // ctrl", while an event with none of them logs the bare method name.
  voresult Note(const char* what, voIDOMEvent* e) {
    std::string entry = what;
    if (auto key = VO_Query<voIDOMKeyEvent>(e)) {
      uint32_t code = 0, ch = 0;
      bool shift = false, ctrl = false, alt = false;
      key->GetKeyCode(&code);
      key->GetCharCode(&ch);
      key->GetShiftKey(&shift);
      key->GetCtrlKey(&ctrl);
      key->GetAltKey(&alt);
      entry += " key=" + std::to_string(code) + " char=" + std::to_string(ch) +
               (shift ? " shift" : "") + (ctrl ? " ctrl" : "") + (alt ? " alt" : "");
    }
    if (auto mouse = VO_Query<voIDOMMouseEvent>(e)) {
      uint16_t button = 0;
      mouse->GetButton(&button);
      entry += " button=" + std::to_string(button);
    }
    // The offset is logged only if a range parent is set, so events without one get no "at=" part
    // even when they offer this interface.
    if (auto ui = VO_Query<voIDOMRangeUIEvent>(e)) {
      voCOMPtr<voIDOMNode> parent;
      int32_t offset = -1;
      ui->GetRangeParent(parent.OutParam());
      ui->GetRangeOffset(&offset);
      if (parent) entry += " at=" + std::to_string(offset);
    }
    if (auto text = VO_Query<voIPrivateTextEvent>(e)) {
      voString t;
      text->GetText(t);
      // The log holds narrow strings, so the text is converted to UTF-8.
      entry += " text=" + t.ToUTF8();
    }
    log.push_back(entry);
    return result;
  }
};

// A recorder offers several listener interfaces; register it through one.
voIDOMEventListener* L(Recorder* r) {
  // The four interfaces each lead to voIDOMEventListener, so a direct conversion would be
  // ambiguous. Using the same route for adding and removing also hands over the same pointer both
  // times.
  return static_cast<voIDOMKeyListener*>(r);
}

class EventsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_EQ(VO_NewDocShell(shell_.OutParam()), VO_OK);
    voCOMPtr<voIDOMDocument> doc;
    // A new shell already has a document, so no load is needed before the tree is built.
    shell_->GetDocument(doc.OutParam());
    doc_ = VO_Query<voIDOMHTMLDocument>(doc);
    ASSERT_TRUE(doc_);
    voCOMPtr<voIDOMElement> body;
    doc_->GetBody(body.OutParam());
    // The tree becomes body, span, text. An event sent to the text therefore passes the span and
    // the document on its way.
    doc_->CreateElement(u"span", span_.OutParam());
    body->AppendChild(span_.get(), nullptr);
    doc_->CreateTextNode(u"text", text_.OutParam());
    span_->AppendChild(text_.get(), nullptr);
  }
  void TearDown() override {
    text_ = nullptr;
    span_ = nullptr;
    doc_ = nullptr;
    shell_ = nullptr;
    // The engine's record of calls is not part of the fixture and would carry over into a later
    // test that counts them.
    VO_GetDefaultScriptEngine()->ClearCalls();
    HostTest::TearDown();
  }
  // Returns true if the default action stands. It turns false when a listener consumes the event
  // or an inline handler returns false.
  bool Dispatch(voEventKind kind, const voDOMEventInit& init, voIDOMNode* target) {
    voCOMPtr<voIDOMEvent> e;
    EXPECT_EQ(VO_NewDOMEvent(kind, init, e.OutParam()), VO_OK);
    auto t = VO_Query<voIDOMEventTarget>(target);
    bool notCanceled = true;
    EXPECT_EQ(t->DispatchEvent(e.get(), &notCanceled), VO_OK);
    return notCanceled;
  }
  static voDOMEventInit Init(const char* type) {
    // Only the type is set; the other members keep their defaults, under which events bubble.
    voDOMEventInit init;
    init.type = U(type);
    return init;
  }

  voCOMPtr<voIDocShell> shell_;
  voCOMPtr<voIDOMHTMLDocument> doc_;
  voCOMPtr<voIDOMElement> span_;
  voCOMPtr<voIDOMText> text_;
};

TEST_F(EventsTest, GroupedListenersHearTheirOwnEvents) {
  auto receiver = VO_Query<voIDOMEventReceiver>(doc_);
  ASSERT_TRUE(receiver);
  // A separate recorder for each group makes an event delivered to the wrong group visible as an
  // extra entry.
  voCOMPtr<Recorder> keys(new Recorder()), mice(new Recorder()), texts(new Recorder()),
      drags(new Recorder());
  // The interface ID selects the group of event types this registration hears.
  ASSERT_EQ(receiver->AddEventListenerByIID(L(keys.get()), voIDOMKeyListener::GetIID()), VO_OK);
  ASSERT_EQ(receiver->AddEventListenerByIID(L(mice.get()), voIDOMMouseListener::GetIID()), VO_OK);
  ASSERT_EQ(receiver->AddEventListenerByIID(L(texts.get()), voIDOMTextListener::GetIID()), VO_OK);
  ASSERT_EQ(receiver->AddEventListenerByIID(L(drags.get()), voIDOMDragListener::GetIID()), VO_OK);

  auto key = Init("keypress");
  key.keyCode = 0;
  key.charCode = 'c';
  key.ctrlKey = true;
  // The listeners sit on the document, so this event reaches them by bubbling up from the text
  // node.
  Dispatch(voEventKind::Key, key, text_.get());
  auto down = Init("keydown");
  down.keyCode = 38;
  Dispatch(voEventKind::Key, down, span_.get());
  auto up = Init("keyup");
  Dispatch(voEventKind::Key, up, doc_.get());
  auto click = Init("click");
  click.button = 2;
  // With a parent set, the offset of 3 shows up in the log as "at=3".
  click.rangeParent = text_.get();
  click.rangeOffset = 3;
  Dispatch(voEventKind::Mouse, click, span_.get());
  auto composed = Init("text");
  // These two characters are the six UTF-8 bytes in the expected entry.
  composed.text = u"\u65e5\u672c";
  Dispatch(voEventKind::Text, composed, span_.get());
  // The DOM's drag names, on drag events that are mouse events as well.
  for (const char* type : {"dragstart", "dragenter", "dragover", "dragleave", "drop"}) {
    auto drag = Init(type);
    drag.button = 1;
    Dispatch(voEventKind::Drag, drag, span_.get());
  }
  // This type reaches the same DragGesture method as dragstart, but a UI event offers no mouse
  // interface, so its entry has no button.
  Dispatch(voEventKind::UI, Init("draggesture"), span_.get());

  EXPECT_EQ(keys->log, (std::vector<std::string>{"KeyPress key=0 char=99 ctrl",
                                                 "KeyDown key=38 char=0", "KeyUp key=0 char=0"}));
  // Drag events also offer the mouse interface, yet they must not reach mouse listeners: the click
  // stays the only entry.
  EXPECT_EQ(mice->log, (std::vector<std::string>{"MouseClick button=2 at=3"}));
  EXPECT_EQ(texts->log, (std::vector<std::string>{"HandleText text=\xe6\x97\xa5\xe6\x9c\xac"}));
  // The names differ from the event types in places: dragstart arrives as DragGesture, dragleave
  // as DragExit and drop as DragDrop.
  EXPECT_EQ(drags->log,
            (std::vector<std::string>{"DragGesture button=1", "DragEnter button=1",
                                      "DragOver button=1", "DragExit button=1",
                                      "DragDrop button=1", "DragGesture"}));

  // Removing stops delivery; removing twice is an error.
  ASSERT_EQ(receiver->RemoveEventListenerByIID(L(keys.get()), voIDOMKeyListener::GetIID()), VO_OK);
  EXPECT_EQ(receiver->RemoveEventListenerByIID(L(keys.get()), voIDOMKeyListener::GetIID()),
            VO_ERROR_FAILURE);
  Dispatch(voEventKind::Key, key, text_.get());
  // The count stays at the three entries logged before the removal.
  EXPECT_EQ(keys->log.size(), 3u);
  // Each recorder is tried with each of the three IDs. Only the one it was registered under
  // applies, so the results are ignored.
  for (auto* r : {mice.get(), texts.get(), drags.get()}) {
    const voIID* iids[] = {&voIDOMMouseListener::GetIID(), &voIDOMTextListener::GetIID(),
                           &voIDOMDragListener::GetIID()};
    for (const voIID* iid : iids) receiver->RemoveEventListenerByIID(L(r), *iid);
  }
}

TEST_F(EventsTest, ConsumingAListenerCancelsTheDefault) {
  auto receiver = VO_Query<voIDOMEventReceiver>(doc_);
  voCOMPtr<Recorder> keys(new Recorder());
  keys->result = VO_EVENT_CONSUMED;
  receiver->AddEventListenerByIID(L(keys.get()), voIDOMKeyListener::GetIID());
  EXPECT_FALSE(Dispatch(voEventKind::Key, Init("keypress"), text_.get()));
  // The registration stays the same and only the return value changes, so the different outcome
  // comes from that value alone.
  keys->result = VO_OK;
  EXPECT_TRUE(Dispatch(voEventKind::Key, Init("keypress"), text_.get()));
  receiver->RemoveEventListenerByIID(L(keys.get()), voIDOMKeyListener::GetIID());
}

TEST_F(EventsTest, RegistrationNeedsTheListenerInterface) {
  // Implements the base listener interface and none of the grouped ones.
  class OnlyEvents final : public voSupportsImpl<OnlyEvents, voIDOMEventListener> {
   public:
    voresult HandleEvent(voIDOMEvent*) override { return VO_OK; }
  };
  auto receiver = VO_Query<voIDOMEventReceiver>(doc_);
  voCOMPtr<OnlyEvents> plain(new OnlyEvents());
  // The listener is checked against the requested interface at registration, so a mismatch fails
  // here and not when an event arrives.
  EXPECT_EQ(receiver->AddEventListenerByIID(plain.get(), voIDOMKeyListener::GetIID()),
            VO_ERROR_NO_INTERFACE);
  EXPECT_EQ(receiver->AddEventListenerByIID(nullptr, voIDOMKeyListener::GetIID()),
            VO_ERROR_NULL_POINTER);
  // Elements are event targets but not receivers.
  EXPECT_TRUE(VO_Query<voIDOMEventTarget>(span_));
  EXPECT_FALSE(VO_Query<voIDOMEventReceiver>(span_));
}

TEST_F(EventsTest, CaptureTargetAndBubbleRunInOrder) {
  std::vector<std::string> order;
  // Logs its tag followed by the phase number: 1 for capture, 2 at the target, 3 for bubbling.
  // "span3" is thus the span listener called while the event bubbles.
  class Tagged final : public voSupportsImpl<Tagged, voIDOMEventListener> {
   public:
    Tagged(std::vector<std::string>* log, std::string tag, bool stop)
        : log_(log), tag_(std::move(tag)), stop_(stop) {}
    voresult HandleEvent(voIDOMEvent* e) override {
      uint16_t phase = 0;
      e->GetEventPhase(&phase);
      log_->push_back(tag_ + std::to_string(phase));
      if (stop_) e->StopPropagation();
      return VO_OK;
    }

   private:
    // Borrowed: the vector is declared before the listeners and therefore outlives them.
    std::vector<std::string>* log_;
    std::string tag_;
    bool stop_;
  };
  voCOMPtr<Tagged> docCapture(new Tagged(&order, "doc", false));
  voCOMPtr<Tagged> spanBubble(new Tagged(&order, "span", false));
  voCOMPtr<Tagged> textTarget(new Tagged(&order, "text", false));
  // Stops propagation at the document, the last listener reached, so it does not change the first
  // expected order.
  voCOMPtr<Tagged> docBubble(new Tagged(&order, "docb", true));
  auto docTarget = VO_Query<voIDOMEventTarget>(doc_);
  auto spanTarget = VO_Query<voIDOMEventTarget>(span_);
  auto textTargetT = VO_Query<voIDOMEventTarget>(text_);
  docTarget->AddEventListener(u"custom", docCapture.get(), true);
  docTarget->AddEventListener(u"custom", docBubble.get(), false);
  spanTarget->AddEventListener(u"custom", spanBubble.get(), false);
  spanTarget->AddEventListener(u"custom", spanBubble.get(), false);  // kept once
  textTargetT->AddEventListener(u"custom", textTarget.get(), false);
  // The same listener under another type must not be called for "custom", so "text2" appears once.
  textTargetT->AddEventListener(u"other", textTarget.get(), false);
  Dispatch(voEventKind::Generic, Init("custom"), text_.get());
  // The document's capturing listener runs first although it is farthest from the target; then
  // come the target, the span and the document again.
  EXPECT_EQ(order, (std::vector<std::string>{"doc1", "text2", "span3", "docb3"}));

  // A listener that stops propagation ends the walk.
  order.clear();
  voCOMPtr<Tagged> stopper(new Tagged(&order, "stop", true));
  // The stopper takes the place of the span's listener. The document's bubbling listener is still
  // registered, so its absence below is due to the stop.
  spanTarget->RemoveEventListener(u"custom", spanBubble.get(), false);
  spanTarget->AddEventListener(u"custom", stopper.get(), false);
  Dispatch(voEventKind::Generic, Init("custom"), text_.get());
  EXPECT_EQ(order, (std::vector<std::string>{"doc1", "text2", "stop3"}));

  // Events that do not bubble stop at the target.
  order.clear();
  auto still = Init("custom");
  // Turning bubbling off does not affect capture, so "doc1" is still logged.
  still.bubbles = false;
  Dispatch(voEventKind::Generic, still, text_.get());
  EXPECT_EQ(order, (std::vector<std::string>{"doc1", "text2"}));
  // A removal names the same type, listener and capture flag as the registration. The span's first
  // listener was already removed above and is not listed.
  for (auto& [t, l, c] : std::vector<std::tuple<voIDOMEventTarget*, voIDOMEventListener*, bool>>{
           {docTarget.get(), docCapture.get(), true},
           {docTarget.get(), docBubble.get(), false},
           {spanTarget.get(), stopper.get(), false},
           {textTargetT.get(), textTarget.get(), false}})
    t->RemoveEventListener(u"custom", l, c);
  textTargetT->RemoveEventListener(u"other", textTarget.get(), false);
}

TEST_F(EventsTest, InlineHandlersRunThroughTheScriptEngine) {
  auto engine = VO_GetDefaultScriptEngine();
  std::vector<voScriptValue> seen;
  engine->DefineFunction("HandleEvent",
                         [&](const std::vector<voScriptValue>& args, voScriptValue* result) {
                           // The arguments are copied out so that they can be examined after the
                           // dispatch has returned.
                           seen = args;
                           *result = voScriptValue::FromBool(false);
                           return VO_OK;
                         });
  span_->SetAttribute(u"onclick", u"return HandleEvent(event, 'click','prompt','3','');");
  // The click is sent to the text and bubbles to the span, whose handler returns the function's
  // false and so cancels the default.
  EXPECT_FALSE(Dispatch(voEventKind::Mouse, Init("click"), text_.get()));
  ASSERT_EQ(seen.size(), 5u);
  // The word event in the handler text is passed as the event object itself; the quoted arguments
  // arrive as strings.
  EXPECT_EQ(seen[0].type, voScriptValue::Type::Object);
  EXPECT_TRUE(VO_Query<voIDOMMouseEvent>(seen[0].object));
  EXPECT_EQ(seen[1].ToString(), u"click");
  EXPECT_EQ(seen[3].ToString(), u"3");
  EXPECT_EQ(seen[4].ToString(), u"");
  ASSERT_EQ(engine->Calls().size(), 1u);
  EXPECT_EQ(engine->Calls()[0].function, "HandleEvent");
  // Cleared so that any further call would fill it again and be noticed.
  seen.clear();
  // Other event types leave the click handler alone; an emptied handler is
  // not run.
  Dispatch(voEventKind::Mouse, Init("mousedown"), text_.get());
  span_->SetAttribute(u"onclick", u"");
  EXPECT_TRUE(Dispatch(voEventKind::Mouse, Init("click"), text_.get()));
  EXPECT_TRUE(seen.empty());
  // The function captures seen by reference and must not stay registered after that variable is
  // gone.
  engine->RemoveFunction("HandleEvent");
}

TEST_F(EventsTest, EventsOfferTheInterfacesOfTheirKind) {
  voCOMPtr<voIDOMEvent> key, mouse, plain;
  // The kind given at creation decides which interfaces the event answers to; the type string
  // alone does not.
  VO_NewDOMEvent(voEventKind::Key, Init("keypress"), key.OutParam());
  VO_NewDOMEvent(voEventKind::Mouse, Init("click"), mouse.OutParam());
  VO_NewDOMEvent(voEventKind::Generic, Init("x"), plain.OutParam());
  EXPECT_TRUE(VO_Query<voIDOMKeyEvent>(key));
  EXPECT_FALSE(VO_Query<voIDOMMouseEvent>(key));
  EXPECT_TRUE(VO_Query<voIDOMMouseEvent>(mouse));
  EXPECT_FALSE(VO_Query<voIDOMKeyEvent>(mouse));
  EXPECT_FALSE(VO_Query<voIDOMUIEvent>(plain));
  EXPECT_FALSE(VO_Query<voIPrivateTextEvent>(key));
  voCOMPtr<voIDOMEvent> none;
  // A default init names no event type, and creation refuses it even for a valid kind.
  EXPECT_EQ(VO_NewDOMEvent(voEventKind::Key, voDOMEventInit(), none.OutParam()),
            VO_ERROR_INVALID_ARG);
}

}  // namespace
