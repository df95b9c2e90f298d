/*
 * Turns one JSON message from the browser into DOM events on the host document. Handle parses the
 * text, wraps the parsed object with the shell and the mirror in a short-lived Input, and picks a
 * method by the message's "t". The methods read members through lenient helpers, so a missing or
 * mistyped value becomes a fallback and an integer out of range its nearest bound. Node ids are
 * looked up in the mirror. Resize and scroll change the host's own state first and dispatch their
 * event afterwards, so that listeners see the new state.
 */
#include "voDisplayInput.h"

#include <json-glib/json-glib.h>

#include <cmath>

#include "host/voDOMEvents.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDOMWindow.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPresContext.h"
#include "host/voIDocShell.h"
#include "voDisplayMirror.h"

namespace {

// Members of a message, with a fallback for a missing member or one of the
// wrong type: the message comes from outside.
double Number(JsonObject* o, const char* name, double fallback = 0) {
  JsonNode* n = json_object_get_member(o, name);
  // JSON null, an object or an array holds no plain value, so it takes the fallback just as a
  // missing member does.
  if (!n || !JSON_NODE_HOLDS_VALUE(n)) return fallback;
  GType t = json_node_get_value_type(n);
  if (t == G_TYPE_INT64) return static_cast<double>(json_node_get_int(n));
  if (t == G_TYPE_DOUBLE) {
    double d = json_node_get_double(n);
    // An overflowing literal such as 1e999 can parse to infinity; callers get finite numbers only.
    return std::isfinite(d) ? d : fallback;
  }
  return fallback;
}

// An integer within [lo, hi].
int64_t Integer(JsonObject* o, const char* name, int64_t lo, int64_t hi, int64_t fallback = 0) {
  // The bounds are compared as doubles before the cast, because casting a double outside the
  // target's range is undefined. With bounds 0 and 2, 7 gives 2, -1 gives 0 and 1.9 gives 1.
  double d = Number(o, name, static_cast<double>(fallback));
  if (d < static_cast<double>(lo)) return lo;
  if (d > static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(d);
}

bool Flag(JsonObject* o, const char* name) {
  // Only a JSON true counts: the number 1 or the string "true" reads as false.
  JsonNode* n = json_object_get_member(o, name);
  return n && JSON_NODE_HOLDS_VALUE(n) && json_node_get_value_type(n) == G_TYPE_BOOLEAN &&
         json_node_get_boolean(n);
}

std::string Text(JsonObject* o, const char* name) {
  JsonNode* n = json_object_get_member(o, name);
  // The type is checked first because a std::string must not be built from the null pointer that a
  // node without a string can give.
  if (!n || !JSON_NODE_HOLDS_VALUE(n) || json_node_get_value_type(n) != G_TYPE_STRING)
    return std::string();
  return json_node_get_string(n);
}

// Keys that only change others: the host sends no keypress for them.
bool IsModifierKey(uint32_t keyCode) {
  return keyCode == 16 || keyCode == 17 || keyCode == 18 || keyCode == 20 || keyCode == 91 ||
         keyCode == 92 || keyCode == 93 || keyCode == 224;
}

// Returns false only when a listener cancelled the event; without a target, or when the event
// cannot be made, the answer is true.
bool Dispatch(voDOMNode* target, voEventKind kind, const voDOMEventInit& init) {
  if (!target) return true;
  voCOMPtr<voIDOMEvent> event;
  if (VO_FAILED(VO_NewDOMEvent(kind, init, event.OutParam()))) return true;
  // Listeners may take the target out of the document, so this reference keeps it alive until the
  // dispatch has returned.
  voCOMPtr<voDOMNode> hold(target);
  bool notCanceled = true;
  target->DispatchEvent(event.get(), &notCanceled);
  return notCanceled;
}

}  // namespace

namespace {

// Borrows its pointers for one message: the JSON object belongs to the parser in Handle, so an
// Input must not outlive that call.
struct Input {
  voIDocShell* shell;
  voDisplayMirror* mirror;
  JsonObject* message;

  voDOMDocument* Document() const { return mirror->Document(); }

  // A window event of the document ("focus", "resize", "scroll"): it
  // neither bubbles nor can be cancelled.
  void DispatchAtDocument(const char16_t* type) const {
    voDOMEventInit init;
    init.type = type;
    init.bubbles = false;
    init.cancelable = false;
    Dispatch(Document(), voEventKind::UI, init);
  }

  // The node the client named, if it still shows it; else the body (or
  // the document).
  voDOMNode* Target(const char* member) const {
    uint32_t id = static_cast<uint32_t>(Integer(message, member, 0, UINT32_MAX));
    // The client may name a node that the host has since removed and the mirror forgotten; the
    // lookup then gives null and the fallback below applies.
    voDOMNode* node = mirror->NodeById(id);
    if (node && node->OwnerDocument()) return node;
    voDOMDocument* doc = Document();
    // Null is returned only when there is no document at all, which Dispatch accepts.
    if (!doc) return nullptr;
    voDOMNode* body = doc->Body();
    return body ? body : doc;
  }
  void Modifiers(voDOMEventInit& init) const {
    init.shiftKey = Flag(message, "shift");
    init.ctrlKey = Flag(message, "ctrl");
    init.altKey = Flag(message, "alt");
    init.metaKey = Flag(message, "meta");
  }

  bool Key() const {
    std::string phase = Text(message, "phase");
    voDOMEventInit init;
    Modifiers(init);
    uint32_t keyCode = static_cast<uint32_t>(Integer(message, "keyCode", 0, 0xFFFF));
    uint32_t charCode = static_cast<uint32_t>(Integer(message, "charCode", 0, 0x10FFFF));
    // Looked up once, so the keypress goes to the same node as its keydown.
    voDOMNode* target = Target("target");
    if (phase == "up") {
      init.type = u"keyup";
      init.keyCode = keyCode;
      Dispatch(target, voEventKind::Key, init);
      return true;
    }
    if (phase != "down") return false;
    init.type = u"keydown";
    init.keyCode = keyCode;
    Dispatch(target, voEventKind::Key, init);
    // A code from the modifier list that comes with a character still gets its keypress.
    if (IsModifierKey(keyCode) && charCode == 0) return true;
    // The host's keypress: the character for printable keys, else the key
    // code. It follows the keydown even when that was cancelled, which is
    // what the terminal's listeners expect.
    init.type = u"keypress";
    // Only one of the two codes is set: a typed "a" gives keyCode 0 and charCode 97, while Enter
    // gives keyCode 13 and charCode 0.
    init.keyCode = charCode ? 0 : keyCode;
    init.charCode = charCode;
    Dispatch(target, voEventKind::Key, init);
    return true;
  }

  bool Mouse() const {
    std::string type = Text(message, "type");
    static const char* const kTypes[] = {"mousedown", "mouseup", "click", "dblclick",
                                         "mouseover", "mouseout", "contextmenu"};
    bool known = false;
    for (const char* t : kTypes) known = known || type == t;
    // The type becomes the event's name as it stands, so a name outside the list is refused before
    // an event is built.
    if (!known) return false;
    voDOMEventInit init;
    init.type = voString::FromASCII(type.c_str());
    Modifiers(init);
    // The browser counts buttons from 0, the host from 1.
    init.button = static_cast<uint16_t>(Integer(message, "button", 0, 2) + 1);
    init.detail = static_cast<int32_t>(Integer(message, "detail", 0, 100));
    init.clientX = static_cast<int32_t>(Integer(message, "x", -1000000, 1000000));
    init.clientY = static_cast<int32_t>(Integer(message, "y", -1000000, 1000000));
    init.screenX = static_cast<int32_t>(Integer(message, "screenX", -1000000, 1000000));
    init.screenY = static_cast<int32_t>(Integer(message, "screenY", -1000000, 1000000));
    uint32_t rangeId = static_cast<uint32_t>(Integer(message, "rangeNode", 0, UINT32_MAX));
    voDOMNode* rangeNode = mirror->NodeById(rangeId);
    if (rangeNode) {
      // The node may have shrunk since the client measured, so the offset is held to its present
      // length: 12 in a node of length 9 becomes 9.
      int64_t limit = rangeNode->BoundaryLength();
      init.rangeParent = voCOMPtr<voIDOMNode>(rangeNode->AsNode());
      init.rangeOffset = static_cast<int32_t>(Integer(message, "rangeOffset", 0, limit));
    }
    Dispatch(Target("target"), voEventKind::Mouse, init);
    return true;
  }

  bool Focus() const {
    DispatchAtDocument(Flag(message, "focused") ? u"focus" : u"blur");
    return true;
  }

  bool Resize() const {
    double width = Number(message, "width"), height = Number(message, "height");
    double cellWidth = Number(message, "cellWidth"), cellHeight = Number(message, "cellHeight");
    // A missing member reads as 0 and fails the lower bound, so an incomplete message is refused
    // before anything is changed.
    auto sane = [](double v, double max) { return v >= 1 && v <= max; };
    if (!sane(width, 100000) || !sane(height, 100000) || !sane(cellWidth, 1000) ||
        !sane(cellHeight, 1000))
      return false;
    voCOMPtr<voIPresContext> context;
    if (shell) shell->GetPresContext(context.OutParam());
    if (!context) return false;
    voPresMetrics metrics;
    // Read first, so that the fields not set below go back unchanged.
    context->GetMetrics(metrics);
    // With unitsToPixels at 1/15, toUnits is 15 and a width of 800 pixels becomes 12000 units.
    float toUnits = metrics.unitsToPixels > 0 ? 1.0f / metrics.unitsToPixels : 15.0f;
    metrics.visibleWidth = static_cast<voscoord>(std::lround(width * toUnits));
    metrics.visibleHeight = static_cast<voscoord>(std::lround(height * toUnits));
    metrics.fixedFontCharWidth = static_cast<voscoord>(std::lround(cellWidth * toUnits));
    metrics.fixedFontHeight = static_cast<voscoord>(std::lround(cellHeight * toUnits));
    context->SetMetrics(metrics);
    // Documents loaded from now on start with what the user sees.
    VO_SetDefaultPresMetrics(metrics);
    DispatchAtDocument(u"resize");
    return true;
  }

  bool Scroll() const {
    auto window = VO_GetInterface<voIDOMWindow>(shell);
    if (!window) return false;
    int32_t x = static_cast<int32_t>(Integer(message, "x", 0, INT32_MAX));
    // The largest value asks for the end; where the window really lands is read back below.
    int32_t y = Flag(message, "end") ? INT32_MAX
                                     : static_cast<int32_t>(Integer(message, "y", 0, INT32_MAX));
    int32_t oldX = 0, oldY = 0, newX = 0, newY = 0;
    window->GetScrollX(&oldX);
    window->GetScrollY(&oldY);
    window->ScrollTo(x, y);
    window->GetScrollX(&newX);
    window->GetScrollY(&newY);
    // The browser is there already: telling it again would fight the
    // user's next scroll.
    mirror->ClientScrolled();
    if (newX == oldX && newY == oldY) return true;
    // Dispatched after the mirror has taken the position, so a scroll made by a listener differs
    // from it and still reaches the client.
    DispatchAtDocument(u"scroll");
    return true;
  }
};

}  // namespace

// Text that does not parse, a root that is not an object and an unknown type all end with false
// and no event.
bool voDisplayInput::Handle(const std::string& json) {
  JsonParser* parser = json_parser_new();
  bool handled = false;
  if (json_parser_load_from_data(parser, json.data(), static_cast<gssize>(json.size()), nullptr)) {
    JsonNode* root = json_parser_get_root(parser);
    if (root && JSON_NODE_HOLDS_OBJECT(root)) {
      JsonObject* message = json_node_get_object(root);
      Input input{shell_, mirror_, message};
      std::string type = Text(message, "t");
      if (type == "key") {
        handled = input.Key();
      } else if (type == "mouse") {
        handled = input.Mouse();
      } else if (type == "focus") {
        handled = input.Focus();
      } else if (type == "resize") {
        handled = input.Resize();
      } else if (type == "scroll") {
        handled = input.Scroll();
      } else if (type == "paste" && json_object_has_member(message, "text")) {
        // A paste counts as handled even without a handler, and a "text" that is not a string is
        // passed on as an empty one.
        if (paste_) paste_(Text(message, "text"));
        handled = true;
      }
    }
  }
  // The message object belongs to the parser, so it is released only after the handler has
  // returned.
  g_object_unref(parser);
  return handled;
}
