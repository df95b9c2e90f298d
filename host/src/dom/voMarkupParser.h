// Building DOM nodes from markup: HTML through an HTML5 parser, XML through
// an XML parser. Input is UTF-8.
#ifndef HOST_SRC_DOM_VOMARKUPPARSER_H
#define HOST_SRC_DOM_VOMARKUPPARSER_H

#include <string>

#include "voDOMDocument.h"

bool VO_IsXMLContentType(const std::string& type);

// Fills an empty document. HTML never fails (the parser repairs any input);
// malformed XML gives VO_ERROR_DOM_SYNTAX_ERR.
voresult VO_ParseHTMLInto(const std::string& markup, voDOMDocument* doc);
voresult VO_ParseXMLInto(const std::string& markup, voDOMDocument* doc);

// Parses markup as the content of an element named `contextTag` and appends
// the resulting nodes to `fragment`.
voresult VO_ParseHTMLFragment(const std::string& markup, const voString& contextTag,
                              voDOMDocument* doc, voDOMNode* fragment);
voresult VO_ParseXMLFragment(const std::string& markup, voDOMDocument* doc, voDOMNode* fragment);

#endif
