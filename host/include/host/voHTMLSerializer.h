// Writing a node tree back out as HTML.
#ifndef HOST_VOHTMLSERIALIZER_H
#define HOST_VOHTMLSERIALIZER_H

#include "host/voIDOMNode.h"

// The node and its subtree (a document gives its doctype and children, a
// fragment its children). Text and attribute values are escaped; void
// elements get no end tag; script and style content is written raw.
voresult VO_SerializeToHTML(voIDOMNode* node, voString& result);
// Only the node's children.
voresult VO_SerializeChildrenToHTML(voIDOMNode* node, voString& result);

#endif
