// Building the terminal document's elements: every element the session
// makes carries its kind as class and name, and entries and their parts
// carry the entry number in their id.
#ifndef VORNIX_KEXSESSIONDOCUMENT_H
#define VORNIX_KEXSESSIONDOCUMENT_H

#include "host/voCOMPtr.h"
#include "host/voIDOMDocument.h"

namespace kexSessionDocument {

// The events whose handler attributes call the page's HandleEvent.
extern const char* const kEventNames[];

// A new `tag` element. A non-empty `name` becomes its class and name, and
// with a `number` of 0 or more its id is name + number. It goes before
// `before`, or at the end of `parent` when `before` is null.
voresult NewElement(voIDOMDocument* doc, const char* tag, const char* name, int number,
                    voIDOMNode* parent, voIDOMNode* before, voIDOMElement** element);
// The same, holding one empty text node.
voresult NewElementWithText(voIDOMDocument* doc, const char* tag, const char* name, int number,
                            voIDOMNode* parent, voIDOMNode* before, voIDOMElement** element,
                            voIDOMText** text);
// Gives the element one handler attribute per event name that calls the
// page's HandleEvent(event, event name, element name, number, '').
voresult SetEventAttributes(voIDOMElement* element, const char* name, int number);
// Takes `child` out of `parent`.
voresult RemoveChild(voIDOMNode* parent, voIDOMNode* child);
// The value of `name` on an element; empty for any other node.
voString ClassOf(voIDOMNode* node);

}  // namespace kexSessionDocument

#endif
