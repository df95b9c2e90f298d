/*
 * Delivers an event synchronously along the path from the root to its target and back. The path is
 * fixed first; then listeners run in the capturing, target and bubbling phases, with inline "on"
 * handlers run after the listeners in the last two. Listeners registered by interface are routed
 * to the method that fits the event type. The event object carries the state between steps: the
 * loops stop on its stopped flag, and its canceled flag becomes the caller's answer.
 */
#include "voDOMEventDispatch.h"

#include "host/voIScriptContext.h"
#include "voDOMDocument.h"
#include "voDOMEvent.h"

namespace {

// Calls the method of a grouped listener that handles events of `type`;
// listeners of a group do not hear events of other groups.
voresult CallGrouped(voIDOMEventListener* listener, const voIID& iid, voDOMEvent* e) {
  voIDOMEvent* ev = e->AsEvent();
  // The reference stays valid while listeners run, because InitEvent refuses to change the type
  // during dispatch.
  const voString& t = e->Type();
  // A listener registered under the base interface hears every type.
  if (iid == voIDOMEventListener::GetIID()) return listener->HandleEvent(ev);
  if (iid == voIDOMKeyListener::GetIID()) {
    auto l = VO_Query<voIDOMKeyListener>(listener);
    // A listener that lacks the interface it was registered under is skipped without an error.
    if (!l) return VO_OK;
    if (t == u"keydown") return l->KeyDown(ev);
    if (t == u"keyup") return l->KeyUp(ev);
    if (t == u"keypress") return l->KeyPress(ev);
  } else if (iid == voIDOMMouseListener::GetIID()) {
    auto l = VO_Query<voIDOMMouseListener>(listener);
    if (!l) return VO_OK;
    if (t == u"mousedown") return l->MouseDown(ev);
    if (t == u"mouseup") return l->MouseUp(ev);
    if (t == u"click") return l->MouseClick(ev);
    if (t == u"dblclick") return l->MouseDblClick(ev);
    if (t == u"mouseover") return l->MouseOver(ev);
    if (t == u"mouseout") return l->MouseOut(ev);
  } else if (iid == voIDOMTextListener::GetIID()) {
    auto l = VO_Query<voIDOMTextListener>(listener);
    if (l && t == u"text") return l->HandleText(ev);
  } else if (iid == voIDOMDragListener::GetIID()) {
    auto l = VO_Query<voIDOMDragListener>(listener);
    if (!l) return VO_OK;
    if (t == u"dragenter") return l->DragEnter(ev);
    if (t == u"dragover") return l->DragOver(ev);
    // Two names lead to one method here and in the drag cases below.
    if (t == u"dragleave" || t == u"dragexit") return l->DragExit(ev);
    if (t == u"drop" || t == u"dragdrop") return l->DragDrop(ev);
    if (t == u"dragstart" || t == u"draggesture") return l->DragGesture(ev);
  }
  return VO_OK;
}

void InvokeListeners(voDOMNode* node, voDOMEvent* e, uint16_t phase) {
  e->SetCurrent(node->AsTarget(), phase);
  // A copy: listeners may add or remove listeners while they run.
  std::vector<voDOMNode::Listener> listeners = node->Listeners();
  for (const auto& l : listeners) {
    voresult rv = VO_OK;
    if (l.byIID) {
      // Grouped listeners have no capture flag to go by; they run at the target and while
      // bubbling.
      if (phase == voIDOMEvent::CAPTURING_PHASE) continue;
      rv = CallGrouped(l.listener.get(), l.iid, e);
    } else {
      if (l.type != e->Type()) continue;
      // These two tests sort listeners by phase. At the target neither applies, so capturing and
      // other listeners both run, in list order.
      if (phase == voIDOMEvent::CAPTURING_PHASE && !l.capture) continue;
      if (phase == voIDOMEvent::BUBBLING_PHASE && l.capture) continue;
      rv = l.listener->HandleEvent(e->AsEvent());
    }
    // The other results, failures included, are dropped, so one failing listener does not keep the
    // next from running.
    if (rv == VO_EVENT_CONSUMED) e->PreventDefault();
  }
}

// Runs the element's "on<type>" attribute through the document's script
// context, with the event as "event". A handler that returns false cancels
// the default action, as in a browser.
void RunInlineHandler(voDOMNode* node, voDOMEvent* e) {
  if (node->Type() != voIDOMNode::ELEMENT_NODE) return;
  // An event of type "click" looks up the attribute "onclick".
  voString name = u"on";
  name += e->Type();
  const voString* code = node->FindAttribute(name);
  if (!code || code->empty()) return;
  voDOMDocument* doc = node->OwnerDocument();
  if (!doc) return;
  // The handler may drop the last outside reference to the document, which is still needed for the
  // call.
  voCOMPtr<voDOMDocument> holdDoc(doc);
  voCOMPtr<voIScriptGlobalObject> global;
  doc->GetScriptGlobalObject(global.OutParam());
  if (!global) return;
  voCOMPtr<voIScriptContext> context;
  voCOMPtr<voIScriptEngine> engine;
  if (VO_FAILED(global->GetContext(context.OutParam())) || !context ||
      VO_FAILED(context->GetEngine(engine.OutParam())) || !engine)
    return;
  voCOMPtr<voIPrincipal> principal;
  doc->GetPrincipal(principal.OutParam());
  voString result;
  // Starts as true so that only a value the engine reports can cancel the event.
  bool undefined = true;
  voresult rv = engine->Evaluate(static_cast<voIDOMDocument*>(doc), *code, principal.get(),
                                 e->AsEvent(), doc->URL().c_str(), 0, result, &undefined);
  // The result comes as text: "return false" gives "false" and cancels, while a handler without a
  // return is undefined and does not.
  if (VO_SUCCEEDED(rv) && !undefined && result == u"false") e->PreventDefault();
}

}  // namespace

voresult VO_DispatchDOMEvent(voDOMNode* target, voIDOMEvent* event, bool* notCanceled) {
  voDOMEvent* e = voDOMEvent::From(event);
  if (!e) return event ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  // The same event cannot be sent again from one of its own listeners; a different event can.
  if (e->Dispatching()) return VO_ERROR_FAILURE;
  voCOMPtr<voDOMEvent> holdEvent(e);
  std::vector<voCOMPtr<voDOMNode>> path;
  // Holds a reference to each node, so listeners may move or remove nodes without changing the
  // route. path[0] is the target.
  for (voDOMNode* n = target; n; n = n->Parent()) path.emplace_back(n);

  e->BeginDispatch(target->AsTarget());
  // Runs from the root down to the target's parent: with three nodes i takes 2, then 1. A target
  // without a parent has no capturing phase.
  for (size_t i = path.size(); i-- > 1 && !e->Stopped();)
    InvokeListeners(path[i].get(), e, voIDOMEvent::CAPTURING_PHASE);
  if (!e->Stopped()) {
    InvokeListeners(target, e, voIDOMEvent::AT_TARGET);
    RunInlineHandler(target, e);
  }
  // A stop in an earlier phase still holds here, so the loop then ends before its first step.
  if (e->Bubbles()) {
    for (size_t i = 1; i < path.size() && !e->Stopped(); ++i) {
      InvokeListeners(path[i].get(), e, voIDOMEvent::BUBBLING_PHASE);
      RunInlineHandler(path[i].get(), e);
    }
  }
  e->EndDispatch();
  if (notCanceled) *notCanceled = !e->DefaultPrevented();
  return VO_OK;
}
