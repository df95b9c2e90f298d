/*
 * Gives DOM nodes, ranges and events their script side. Constant tables pair each script name with
 * an interface method or a hand-written function, and the builders at the end turn them into
 * Duktape prototype objects. For a node, its type selects a kind and the kind selects the tables;
 * for an event, the interfaces it offers select a name, and the name selects the tables. The
 * hand-written functions find their node through ThisNode, read arguments from the voScriptFrame
 * and push results or raise errors through it.
 */
#include "voScriptDOMBindings.h"

#include <cstring>

#include "dom/voDOMDocument.h"
#include "host/voIDOMCharacterData.h"
#include "host/voIDOMElement.h"
#include "host/voIDOMRange.h"
#include "host/voScriptInterface.h"
#include "services/voSecurityManager.h"
#include "voScriptHeap.h"
#include "voScriptListener.h"
#include "voScriptMembers.h"

namespace {

// Gives the Duktape context behind the frame, which the duk_ calls and the listener functions
// need.
duk_context* Ctx(voScriptFrame& f) {
  return static_cast<duk_context*>(f.EngineContext());
}

// duk_error does not return, so callers use the result without a null check. A script can get here
// by applying a member to some other object, as with call or apply.
voDOMNode* ThisNode(voScriptFrame& f) {
  voDOMNode* node = voDOMNode::From(f.This());
  if (!node) duk_error(Ctx(f), DUK_ERR_TYPE_ERROR, "not a node");
  return node;
}

// ---- hand-written members: what the interfaces do not carry as such ----

void GetTextContent(voScriptFrame& f, const char*) {
  voDOMNode* node = ThisNode(f);
  uint16_t type = node->Type();
  // A document answers null, as the DOM standard has it.
  if (type == voIDOMNode::DOCUMENT_NODE) {
    f.PushNull();
    return;
  }
  // A node without children answers with its own data, which is how text and comments give their
  // text; one with children gives the text that TextContent collects.
  f.PushString(node->Children().empty() ? node->Data() : node->TextContent());
}

// Text, comment and attribute nodes get a new value, a document ignores the call, and other nodes
// lose their children and get one text node. A paragraph holding a text and then a bold element,
// set to "x", loses the bold element, then the text, and ends with the single text "x".
void SetTextContent(voScriptFrame& f, const char* name) {
  voDOMNode* node = ThisNode(f);
  // Null and undefined mean empty text, not the words "null" and "undefined".
  voString text = f.ArgIsNullish(0) ? voString() : f.ArgString(0);
  uint16_t type = node->Type();
  if (type == voIDOMNode::TEXT_NODE || type == voIDOMNode::COMMENT_NODE ||
      type == voIDOMNode::ATTRIBUTE_NODE) {
    node->SetNodeValue(text);
    return;
  }
  if (type == voIDOMNode::DOCUMENT_NODE) return;
  voresult rv = VO_OK;
  {
    // Keeps the node alive while its children are taken out. The block ends before Fail is called,
    // so the references taken inside it are released by then.
    voCOMPtr<voDOMNode> hold(node);
    // Removes from the back until no child is left. A refused removal ends the loop and skips the
    // insertion, and the children not yet reached stay in place.
    while (!node->Children().empty() && VO_SUCCEEDED(rv)) {
      voCOMPtr<voIDOMNode> removed;
      rv = node->RemoveChild(node->Children().back()->AsNode(), removed.OutParam());
    }
    voDOMDocument* doc = node->OwnerDocument();
    // Empty text adds no node, so the element ends up without children.
    if (VO_SUCCEEDED(rv) && !text.empty() && doc) {
      auto child = doc->NewNode(voIDOMNode::TEXT_NODE, voString(), text);
      voCOMPtr<voIDOMNode> added;
      rv = node->AppendChild(child->AsNode(), added.OutParam());
    }
  }
  if (VO_FAILED(rv)) f.Fail(name, rv);
}

// Properties that mirror an attribute: id, className (class), style.
const char* ReflectedAttribute(const char* property) {
  // Only className differs from the name of its attribute; other names map to themselves.
  return std::strcmp(property, "className") == 0 ? "class" : property;
}

// The member name passed in tells which property was read, so id, className and style can share
// this function.
void GetReflected(voScriptFrame& f, const char* name) {
  f.PushString(ThisNode(f)->AttributeOr(ReflectedAttribute(name)));
}

// Writes the attribute itself, so className set to "a b" is what getAttribute("class") then finds.
void SetReflected(voScriptFrame& f, const char* name) {
  voresult rv = ThisNode(f)->SetAttribute(voString::FromASCII(ReflectedAttribute(name)),
                                          f.ArgString(0));
  if (VO_FAILED(rv)) f.Fail(name, rv);
}

// A document's cookie is for its own origin only: a script reaching the
// document of another origin (a frame's) gets a security error instead,
// whatever its principal.
void CheckCookieOrigin(voScriptFrame& f, voDOMNode* node) {
  voDOMDocument* target = voDOMDocument::FromDocument(node->AsNode());
  voDOMDocument* running = voScriptHeap::From(Ctx(f))->Document();
  // A script's own document needs no comparison, so it passes even when its address has no origin.
  if (!target || target == running) return;
  std::string a = running ? VO_OriginOf(running->URL()) : std::string();
  std::string b = VO_OriginOf(target->URL());
  // An empty origin matches nothing, not even another empty one: two different documents without
  // an origin are refused, and so is a call with no running document.
  if (a.empty() || a != b)
    voScriptHeap::From(Ctx(f))->ThrowSecurityError("using another origin's cookie");
}

// The origin check runs before the cookie is read. It reports a refusal by throwing, so there is
// no result to test here.
void GetCookie(voScriptFrame& f, const char* name) {
  voDOMNode* node = ThisNode(f);
  CheckCookieOrigin(f, node);
  voString cookie;
  voresult rv = node->GetCookie(cookie);
  if (VO_FAILED(rv)) f.Fail(name, rv);
  f.PushString(cookie);
}

// Writing is checked like reading, because the cookie belongs to the target document and not to
// the one whose script is running.
void SetCookie(voScriptFrame& f, const char* name) {
  voDOMNode* node = ThisNode(f);
  CheckCookieOrigin(f, node);
  voresult rv = node->SetCookie(f.ArgString(0));
  if (VO_FAILED(rv)) f.Fail(name, rv);
}

// Argument 0 is the event type and argument 2 the capture flag, in the order of the DOM's
// addEventListener. The callback, argument 1, is not among the values passed on.
void AddListener(voScriptFrame& f, const char*) {
  VO_AddScriptListener(Ctx(f), ThisNode(f), f.ArgString(0), f.ArgBool(2));
  f.PushUndefined();
}

// In the DOM a listener is identified by type, callback and capture flag together, so the
// arguments have to be read from the same positions as in AddListener.
void RemoveListener(voScriptFrame& f, const char*) {
  VO_RemoveScriptListener(Ctx(f), ThisNode(f), f.ArgString(0), f.ArgBool(2));
  f.PushUndefined();
}

// The final true marks a property, with its getter and setter before it.
#define HANDWRITTEN_PROPERTY(name, get, set) \
  voScriptMember { name, get, set, true }
// A method puts its function in the getter's place and has no setter; the final false tells it
// from a property.
#define HANDWRITTEN_METHOD(name, call) \
  voScriptMember { name, call, nullptr, false }

// Defined on every node prototype, whatever the kind, so a name added here appears on elements,
// text, attributes and documents alike.
const voScriptMember kNodeMembers[] = {
    VO_SCRIPT_GETTER("nodeName", voIDOMNode, GetNodeName),
    VO_SCRIPT_PROPERTY("nodeValue", voIDOMNode, GetNodeValue, SetNodeValue),
    VO_SCRIPT_GETTER("nodeType", voIDOMNode, GetNodeType),
    VO_SCRIPT_GETTER("parentNode", voIDOMNode, GetParentNode),
    VO_SCRIPT_GETTER("childNodes", voIDOMNode, GetChildNodes),
    VO_SCRIPT_GETTER("firstChild", voIDOMNode, GetFirstChild),
    VO_SCRIPT_GETTER("lastChild", voIDOMNode, GetLastChild),
    VO_SCRIPT_GETTER("previousSibling", voIDOMNode, GetPreviousSibling),
    VO_SCRIPT_GETTER("nextSibling", voIDOMNode, GetNextSibling),
    VO_SCRIPT_GETTER("ownerDocument", voIDOMNode, GetOwnerDocument),
    VO_SCRIPT_METHOD_AS("insertBefore", voIDOMNode, InsertBefore),
    VO_SCRIPT_METHOD_AS("replaceChild", voIDOMNode, ReplaceChild),
    VO_SCRIPT_METHOD_AS("removeChild", voIDOMNode, RemoveChild),
    VO_SCRIPT_METHOD_AS("appendChild", voIDOMNode, AppendChild),
    VO_SCRIPT_METHOD_AS("hasChildNodes", voIDOMNode, HasChildNodes),
    VO_SCRIPT_METHOD_AS("cloneNode", voIDOMNode, CloneNode),
    VO_SCRIPT_METHOD_AS("hasAttributes", voIDOMNode, HasAttributes),
    HANDWRITTEN_PROPERTY("textContent", GetTextContent, SetTextContent),
    HANDWRITTEN_METHOD("addEventListener", AddListener),
    HANDWRITTEN_METHOD("removeEventListener", RemoveListener),
};

// Here style is the attribute's text, not an object with a field for each CSS property as in
// browsers.
const voScriptMember kElementMembers[] = {
    VO_SCRIPT_GETTER("tagName", voIDOMElement, GetTagName),
    VO_SCRIPT_METHOD_AS("getAttribute", voIDOMElement, GetAttribute),
    VO_SCRIPT_METHOD_AS("setAttribute", voIDOMElement, SetAttribute),
    VO_SCRIPT_METHOD_AS("removeAttribute", voIDOMElement, RemoveAttribute),
    VO_SCRIPT_METHOD_AS("hasAttribute", voIDOMElement, HasAttribute),
    VO_SCRIPT_METHOD_AS("getElementsByTagName", voIDOMElement, GetElementsByTagName),
    HANDWRITTEN_PROPERTY("id", GetReflected, SetReflected),
    HANDWRITTEN_PROPERTY("className", GetReflected, SetReflected),
    HANDWRITTEN_PROPERTY("style", GetReflected, SetReflected),
};

// Text and comment nodes share this table, so splitText, which belongs to voIDOMText, is listed
// for both.
const voScriptMember kCharacterDataMembers[] = {
    VO_SCRIPT_PROPERTY("data", voIDOMCharacterData, GetData, SetData),
    VO_SCRIPT_GETTER("length", voIDOMCharacterData, GetLength),
    VO_SCRIPT_METHOD_AS("substringData", voIDOMCharacterData, SubstringData),
    VO_SCRIPT_METHOD_AS("appendData", voIDOMCharacterData, AppendData),
    VO_SCRIPT_METHOD_AS("insertData", voIDOMCharacterData, InsertData),
    VO_SCRIPT_METHOD_AS("deleteData", voIDOMCharacterData, DeleteData),
    VO_SCRIPT_METHOD_AS("replaceData", voIDOMCharacterData, ReplaceData),
    VO_SCRIPT_METHOD_AS("splitText", voIDOMText, SplitText),
};

// These come on top of the node members, so an attribute's text can be set through value as well
// as through nodeValue and textContent.
const voScriptMember kAttributeMembers[] = {
    VO_SCRIPT_GETTER("name", voIDOMAttr, GetName),
    VO_SCRIPT_PROPERTY("value", voIDOMAttr, GetValue, SetValue),
    VO_SCRIPT_GETTER("ownerElement", voIDOMAttr, GetOwnerElement),
};

// Draws on two interfaces, voIDOMDocument and voIDOMHTMLDocument. URL, title and body have getters
// only, while cookie uses the hand-written pair so that the origin check runs.
const voScriptMember kDocumentMembers[] = {
    VO_SCRIPT_GETTER("documentElement", voIDOMDocument, GetDocumentElement),
    VO_SCRIPT_METHOD_AS("createElement", voIDOMDocument, CreateElement),
    VO_SCRIPT_METHOD_AS("createDocumentFragment", voIDOMDocument, CreateDocumentFragment),
    VO_SCRIPT_METHOD_AS("createTextNode", voIDOMDocument, CreateTextNode),
    VO_SCRIPT_METHOD_AS("createComment", voIDOMDocument, CreateComment),
    VO_SCRIPT_METHOD_AS("getElementsByTagName", voIDOMDocument, GetElementsByTagName),
    VO_SCRIPT_METHOD_AS("getElementById", voIDOMDocument, GetElementById),
    VO_SCRIPT_METHOD_AS("createRange", voIDOMDocument, CreateRange),
    VO_SCRIPT_GETTER("URL", voIDOMHTMLDocument, GetURL),
    VO_SCRIPT_GETTER("title", voIDOMHTMLDocument, GetTitle),
    VO_SCRIPT_GETTER("body", voIDOMHTMLDocument, GetBody),
    VO_SCRIPT_METHOD_AS("getElementsByName", voIDOMHTMLDocument, GetElementsByName),
    HANDWRITTEN_PROPERTY("cookie", GetCookie, SetCookie),
};

// The boundary points have getters only; a script moves them through setStart, setEnd, collapse
// and selectNodeContents.
const voScriptMember kRangeMembers[] = {
    VO_SCRIPT_GETTER("startContainer", voIDOMRange, GetStartContainer),
    VO_SCRIPT_GETTER("startOffset", voIDOMRange, GetStartOffset),
    VO_SCRIPT_GETTER("endContainer", voIDOMRange, GetEndContainer),
    VO_SCRIPT_GETTER("endOffset", voIDOMRange, GetEndOffset),
    VO_SCRIPT_GETTER("collapsed", voIDOMRange, GetCollapsed),
    VO_SCRIPT_METHOD_AS("setStart", voIDOMRange, SetStart),
    VO_SCRIPT_METHOD_AS("setEnd", voIDOMRange, SetEnd),
    VO_SCRIPT_METHOD_AS("collapse", voIDOMRange, Collapse),
    VO_SCRIPT_METHOD_AS("selectNodeContents", voIDOMRange, SelectNodeContents),
    VO_SCRIPT_METHOD_AS("cloneRange", voIDOMRange, CloneRange),
    VO_SCRIPT_METHOD_AS("createContextualFragment", voIDOMRange, CreateContextualFragment),
};

// Shared by all event kinds; the event tables that follow add to it.
const voScriptMember kEventMembers[] = {
    VO_SCRIPT_GETTER("type", voIDOMEvent, GetType),
    VO_SCRIPT_GETTER("target", voIDOMEvent, GetTarget),
    VO_SCRIPT_GETTER("currentTarget", voIDOMEvent, GetCurrentTarget),
    VO_SCRIPT_GETTER("eventPhase", voIDOMEvent, GetEventPhase),
    VO_SCRIPT_GETTER("bubbles", voIDOMEvent, GetBubbles),
    VO_SCRIPT_GETTER("cancelable", voIDOMEvent, GetCancelable),
    VO_SCRIPT_GETTER("timeStamp", voIDOMEvent, GetTimeStamp),
    VO_SCRIPT_GETTER("defaultPrevented", voIDOMEvent, GetDefaultPrevented),
    VO_SCRIPT_METHOD_AS("stopPropagation", voIDOMEvent, StopPropagation),
    VO_SCRIPT_METHOD_AS("preventDefault", voIDOMEvent, PreventDefault),
};

// rangeParent and rangeOffset are read through another interface than detail, yet they are defined
// for each UI event kind, key and text events included.
const voScriptMember kUIEventMembers[] = {
    VO_SCRIPT_GETTER("detail", voIDOMUIEvent, GetDetail),
    VO_SCRIPT_GETTER("rangeParent", voIDOMRangeUIEvent, GetRangeParent),
    VO_SCRIPT_GETTER("rangeOffset", voIDOMRangeUIEvent, GetRangeOffset),
};

const voScriptMember kKeyEventMembers[] = {
    VO_SCRIPT_GETTER("charCode", voIDOMKeyEvent, GetCharCode),
    VO_SCRIPT_GETTER("keyCode", voIDOMKeyEvent, GetKeyCode),
    VO_SCRIPT_GETTER("altKey", voIDOMKeyEvent, GetAltKey),
    VO_SCRIPT_GETTER("ctrlKey", voIDOMKeyEvent, GetCtrlKey),
    VO_SCRIPT_GETTER("shiftKey", voIDOMKeyEvent, GetShiftKey),
    VO_SCRIPT_GETTER("metaKey", voIDOMKeyEvent, GetMetaKey),
};

// The modifier keys are listed again because a mouse event gives them through voIDOMMouseEvent, so
// the entries of the key table cannot be shared.
const voScriptMember kMouseEventMembers[] = {
    VO_SCRIPT_GETTER("screenX", voIDOMMouseEvent, GetScreenX),
    VO_SCRIPT_GETTER("screenY", voIDOMMouseEvent, GetScreenY),
    VO_SCRIPT_GETTER("clientX", voIDOMMouseEvent, GetClientX),
    VO_SCRIPT_GETTER("clientY", voIDOMMouseEvent, GetClientY),
    VO_SCRIPT_GETTER("altKey", voIDOMMouseEvent, GetAltKey),
    VO_SCRIPT_GETTER("ctrlKey", voIDOMMouseEvent, GetCtrlKey),
    VO_SCRIPT_GETTER("shiftKey", voIDOMMouseEvent, GetShiftKey),
    VO_SCRIPT_GETTER("metaKey", voIDOMMouseEvent, GetMetaKey),
    VO_SCRIPT_GETTER("button", voIDOMMouseEvent, GetButton),
};

const voScriptMember kTextEventMembers[] = {
    VO_SCRIPT_GETTER("text", voIPrivateTextEvent, GetText),
};

// The length comes from the array's type, so a table can grow with no count to update. Index -1 is
// the value on top of the Duktape stack, so the prototype has to be there when this is called.
template <size_t N>
void Define(duk_context* ctx, const voScriptMember (&members)[N]) {
  VO_DefineScriptMembers(ctx, -1, members, N, false);
}

}  // namespace

// Groups node types by the members they need. Null is treated as type 0, which is no DOM node
// type, and ends as Other together with types that have no case, such as document fragments.
voScriptNodeKind VO_ScriptNodeKindOf(const voDOMNode* node) {
  switch (node ? node->Type() : 0) {
    case voIDOMNode::ELEMENT_NODE:
      return voScriptNodeKind::Element;
    case voIDOMNode::TEXT_NODE:
    case voIDOMNode::COMMENT_NODE:
      return voScriptNodeKind::CharacterData;
    case voIDOMNode::ATTRIBUTE_NODE:
      return voScriptNodeKind::Attribute;
    case voIDOMNode::DOCUMENT_NODE:
      return voScriptNodeKind::Document;
    default:
      return voScriptNodeKind::Other;
  }
}

// Other leaves the switch and gets "Node", the name for a node that has only the common members.
const char* VO_ScriptNodeKindName(voScriptNodeKind kind) {
  switch (kind) {
    case voScriptNodeKind::Element:
      return "Element";
    case voScriptNodeKind::CharacterData:
      return "CharacterData";
    case voScriptNodeKind::Attribute:
      return "Attr";
    case voScriptNodeKind::Document:
      return "Document";
    case voScriptNodeKind::Other:
      break;
  }
  return "Node";
}

// Leaves a new object on the Duktape stack for the caller, holding the node members and those of
// the kind; Other has the node members alone. The members are defined on each prototype directly
// instead of being inherited from a shared one.
void VO_BuildNodePrototype(duk_context* ctx, voScriptNodeKind kind) {
  duk_push_object(ctx);
  Define(ctx, kNodeMembers);
  switch (kind) {
    case voScriptNodeKind::Element:
      Define(ctx, kElementMembers);
      break;
    case voScriptNodeKind::CharacterData:
      Define(ctx, kCharacterDataMembers);
      break;
    case voScriptNodeKind::Attribute:
      Define(ctx, kAttributeMembers);
      break;
    case voScriptNodeKind::Document:
      Define(ctx, kDocumentMembers);
      break;
    case voScriptNodeKind::Other:
      break;
  }
}

void VO_BuildNamedPrototype(duk_context* ctx, const char* name) {
  // Pushed before the name is looked at, so an unknown name still gives the caller an object, an
  // empty one.
  duk_push_object(ctx);
  std::string n = name;
  if (n == "Range") {
    Define(ctx, kRangeMembers);
    return;
  }
  if (n != "Event" && n != "UIEvent" && n != "KeyEvent" && n != "MouseEvent" && n != "TextEvent")
    return;
  // Members add up from general to specific: "UIEvent" gets the event and UI event tables, and
  // "MouseEvent" gets those two and the mouse table.
  Define(ctx, kEventMembers);
  if (n == "Event") return;
  Define(ctx, kUIEventMembers);
  if (n == "KeyEvent") Define(ctx, kKeyEventMembers);
  if (n == "MouseEvent") Define(ctx, kMouseEventMembers);
  if (n == "TextEvent") Define(ctx, kTextEventMembers);
}

// Finds the kind by asking which interfaces the event offers. Each name returned is one that
// VO_BuildNamedPrototype knows, so the two have to change together.
const char* VO_ScriptEventKindOf(voISupports* event) {
  if (VO_Query<voIDOMKeyEvent>(event)) return "KeyEvent";
  if (VO_Query<voIDOMMouseEvent>(event)) return "MouseEvent";
  if (VO_Query<voIPrivateTextEvent>(event)) return "TextEvent";
  // Asked after the three specific kinds, because an event that offers one of their interfaces and
  // voIDOMUIEvent as well would otherwise be called "UIEvent" and miss its own members.
  if (VO_Query<voIDOMUIEvent>(event)) return "UIEvent";
  return "Event";
}
