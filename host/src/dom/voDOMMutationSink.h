// Hears every change of a document's tree, so that something outside the
// document (a display mirroring it elsewhere) can follow it without
// comparing whole trees. Registered per document (voDOMDocument::
// AddMutationSink); it hears the changes of every node the document owns,
// whether or not the node is in the document's tree at the time.
//
// Insertions and removals are told after they happen; attribute and text
// changes before, so that a sink can keep the value as it was. A sink must
// not change the document from these calls.
#ifndef HOST_SRC_DOM_VODOMMUTATIONSINK_H
#define HOST_SRC_DOM_VODOMMUTATIONSINK_H

#include "host/voString.h"

class voDOMNode;

class voDOMMutationSink {
 public:
  virtual ~voDOMMutationSink() = default;
  // `child` now stands among `parent`'s children.
  virtual void ChildInserted(voDOMNode* parent, voDOMNode* child) = 0;
  // `child` no longer stands among `parent`'s children.
  virtual void ChildRemoved(voDOMNode* parent, voDOMNode* child) = 0;
  // The attribute `name` (as stored) of `element` is about to be set,
  // changed or removed.
  virtual void AttributeWillChange(voDOMNode* element, const voString& name) = 0;
  // The text of a text, CDATA or comment node is about to change.
  virtual void CharacterDataWillChange(voDOMNode* node) = 0;
};

#endif
