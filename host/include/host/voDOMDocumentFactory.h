// Creating documents outside a document shell.
#ifndef HOST_VODOMDOCUMENTFACTORY_H
#define HOST_VODOMDOCUMENTFACTORY_H

#include <string>

#include "host/voIDOMDocument.h"

// An HTML document with empty html, head and body elements.
voresult VO_NewHTMLDocument(const char* url, voIDOMHTMLDocument** result);
// An empty XML document (no document element).
voresult VO_NewXMLDocument(const char* url, voIDOMDocument** result);
// A document parsed from UTF-8 markup: HTML with an HTML5 parser, or XML
// ("text/xml", "application/xml", "application/xhtml+xml"), where malformed
// input gives VO_ERROR_DOM_SYNTAX_ERR.
voresult VO_ParseDocument(const std::string& markup, const char* contentType, const char* url,
                          voIDOMDocument** result);

#endif
