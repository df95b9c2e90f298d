/*
 * Creates, labels and removes elements of the terminal's document through the host's DOM
 * interfaces. NewElement does the common work of creating, naming and inserting, and
 * NewElementWithText builds on it. Results are handed out only after the last step has succeeded,
 * and the first failing DOM call ends a function with its error code.
 */
#include "kexSessionDocument.h"

#include <string>

namespace kexSessionDocument {

// The null entry ends the list; SetEventAttributes loops until it meets it.
const char* const kEventNames[] = {"click", nullptr};

// The attributes are set before the element is inserted, so a failure among them leaves `parent`
// unchanged. With name "prompt" and number 4, class and name are "prompt" and the id is "prompt4";
// a negative number gives no id, and an empty or null name none of the three.
voresult NewElement(voIDOMDocument* doc, const char* tag, const char* name, int number,
                    voIDOMNode* parent, voIDOMNode* before, voIDOMElement** element) {
  if (!doc || !parent || !element) return VO_ERROR_NULL_POINTER;
  *element = nullptr;
  voCOMPtr<voIDOMElement> made;
  voresult rv = doc->CreateElement(voString::FromASCII(tag), made.OutParam());
  if (VO_FAILED(rv)) return rv;
  if (name && *name) {
    voString value = voString::FromASCII(name);
    if (VO_FAILED(rv = made->SetAttribute(u"class", value))) return rv;
    if (VO_FAILED(rv = made->SetAttribute(u"name", value))) return rv;
    if (number >= 0) {
      value.AppendInt(number);
      if (VO_FAILED(rv = made->SetAttribute(u"id", value))) return rv;
    }
  }
  rv = before ? parent->InsertBefore(made.get(), before, nullptr)
              : parent->AppendChild(made.get(), nullptr);
  if (VO_FAILED(rv)) return rv;
  made.Take(element);
  return VO_OK;
}

voresult NewElementWithText(voIDOMDocument* doc, const char* tag, const char* name, int number,
                            voIDOMNode* parent, voIDOMNode* before, voIDOMElement** element,
                            voIDOMText** text) {
  voCOMPtr<voIDOMElement> made;
  voresult rv = NewElement(doc, tag, name, number, parent, before, made.OutParam());
  if (VO_FAILED(rv)) return rv;
  voCOMPtr<voIDOMText> textNode;
  if (VO_FAILED(rv = doc->CreateTextNode(voString(), textNode.OutParam()))) return rv;
  if (VO_FAILED(rv = made->AppendChild(textNode.get(), nullptr))) return rv;
  made.Take(element);
  // `text` may be null when the caller has no use for the node; the element holds it in either
  // case.
  if (text) textNode.Take(text);
  return VO_OK;
}

// For "prompt" and 4 the onclick attribute reads: return HandleEvent(event,
// 'click','prompt','4',''); The name is put between the quotes unescaped, so it must not contain a
// quote or a backslash.
voresult SetEventAttributes(voIDOMElement* element, const char* name, int number) {
  if (!element) return VO_ERROR_NULL_POINTER;
  for (const char* const* event = kEventNames; *event; ++event) {
    // Only our own element names and a number reach the handler text, so
    // nothing from the terminal's output can become script here.
    std::string handler = std::string("return HandleEvent(event, '") + *event + "','" + name +
                          "','" + std::to_string(number) + "','');";
    voresult rv = element->SetAttribute(voString::FromASCII((std::string("on") + *event).c_str()),
                                        voString::FromASCII(handler.c_str()));
    if (VO_FAILED(rv)) return rv;
  }
  return VO_OK;
}

voresult RemoveChild(voIDOMNode* parent, voIDOMNode* child) {
  if (!parent || !child) return VO_ERROR_NULL_POINTER;
  return parent->RemoveChild(child, nullptr);
}

// Reads the class attribute, which NewElement sets to the same value as name.
voString ClassOf(voIDOMNode* node) {
  voString value;
  voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node);
  if (element) element->GetAttribute(u"class", value);
  return value;
}

}  // namespace kexSessionDocument
