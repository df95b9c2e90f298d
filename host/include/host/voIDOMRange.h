// A range between two boundary points, and parsing markup in its context.
#ifndef HOST_VOIDOMRANGE_H
#define HOST_VOIDOMRANGE_H

#include "host/voIDOMNode.h"

class voIDOMDocumentFragment;

class voIDOMRange : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a26-3b1d-4c2e-9f4a-6d8b2c0e1026}")
  virtual voresult GetStartContainer(voIDOMNode** result) = 0;
  virtual voresult GetStartOffset(int32_t* result) = 0;
  virtual voresult GetEndContainer(voIDOMNode** result) = 0;
  virtual voresult GetEndOffset(int32_t* result) = 0;
  virtual voresult GetCollapsed(bool* result) = 0;
  // Offsets count characters in text nodes and children elsewhere; an offset
  // past that gives VO_ERROR_DOM_INDEX_SIZE_ERR.
  virtual voresult SetStart(voIDOMNode* node, int32_t offset) = 0;
  virtual voresult SetEnd(voIDOMNode* node, int32_t offset) = 0;
  virtual voresult Collapse(bool toStart) = 0;
  virtual voresult SelectNodeContents(voIDOMNode* node) = 0;
  virtual voresult CloneRange(voIDOMRange** result) = 0;
  // Parses `markup` as the content of the range's start container (its parent
  // element for a text node) and returns the nodes in a fragment of the
  // range's document. HTML documents use an HTML5 parser, XML documents an
  // XML parser (malformed XML gives VO_ERROR_DOM_SYNTAX_ERR).
  virtual voresult CreateContextualFragment(const voString& markup,
                                            voIDOMDocumentFragment** result) = 0;
};

#endif
