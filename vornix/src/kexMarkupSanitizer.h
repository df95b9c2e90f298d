// Makes markup from a command inert before it is shown: works on the tree
// the host's parser built (never on the text), keeps what the allowlist
// names, and removes everything else.
#ifndef VORNIX_KEXMARKUPSANITIZER_H
#define VORNIX_KEXMARKUPSANITIZER_H

#include "host/voIDOMNode.h"
#include "host/voString.h"
#include "kexMarkupAllowlist.h"

// Told of what the sanitiser takes away, so that the caller can warn.
class kexSanitizeReport {
 public:
  virtual ~kexSanitizeReport() = default;
  // An element removed with its content (`tag` in lower case).
  virtual void RemovedElement(const voString& tag) = 0;
  virtual void RemovedAttribute(const voString& name, const voString& value) = 0;
};

namespace kexMarkupSanitizer {

enum class Mode {
  // Inserted into the terminal's page: allowlisted elements and attributes,
  // and click handlers only in the form the session writes itself.
  Fragment,
  // A whole HTML document in a frame: the same, with the document's own
  // frame, and no handlers at all (the page's functions are not there).
  HTMLDocument,
  // A whole XML document in a frame: its vocabulary is open, so elements
  // stay unless they load, run or embed something; no handlers, no unsafe
  // addresses, no processing instructions.
  XMLDocument
};

// Sanitises everything below `root` in place. With an `entryNumber` of 0 or
// more, "#" in ids and in session handlers becomes that number. `report`
// may be null.
voresult SanitizeChildren(voIDOMNode* root, Mode mode, int entryNumber, kexSanitizeReport* report);

// Whether `value` is exactly a call the session writes into its own handler
// attributes for `eventName`:
//   return HandleEvent(event, '<event>', '<kind>', '<number>', '<argument>');
// with plain quoted literals (or integers) as arguments.
bool IsSessionHandler(const voString& eventName, const voString& value);
// Whether an address may stay in an attribute used that way.
bool IsSafeAddress(const voString& value, kexMarkupAllowlist::AddressUse use);
// Whether an inline style only sets presentation (no addresses, no script,
// no escapes that could hide either).
bool IsSafeStyle(const voString& value);
// Every "#" becomes `number`; nothing changes for a negative number.
void SubstituteCommandNumber(voString& text, int number);

}  // namespace kexMarkupSanitizer

#endif
