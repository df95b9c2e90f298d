// The DOM as page scripts see it: the member tables of nodes, events and
// ranges, and the prototypes built from them.
#ifndef HOST_SRC_SCRIPT_VOSCRIPTDOMBINDINGS_H
#define HOST_SRC_SCRIPT_VOSCRIPTDOMBINDINGS_H

#include "duktape.h"

class voDOMNode;
class voISupports;

enum class voScriptNodeKind { Element, CharacterData, Attribute, Document, Other };

voScriptNodeKind VO_ScriptNodeKindOf(const voDOMNode* node);
const char* VO_ScriptNodeKindName(voScriptNodeKind kind);

// Pushes a new prototype object with the members of that kind of node.
void VO_BuildNodePrototype(duk_context* ctx, voScriptNodeKind kind);
// Pushes a new prototype for "Event", "UIEvent", "KeyEvent", "MouseEvent",
// "TextEvent", or an empty one for other names.
void VO_BuildNamedPrototype(duk_context* ctx, const char* name);
// The name of the event prototype that fits `event`.
const char* VO_ScriptEventKindOf(voISupports* event);

#endif
