// A document that a command streams out, fed into an inline frame of the
// terminal's page (or into a window) as it arrives.
#ifndef VORNIX_KEXIVORNIXSTREAM_H
#define VORNIX_KEXIVORNIXSTREAM_H

#include "host/prtypes.h"
#include "host/voIInputStream.h"

class voIDOMWindowInternal;

class kexIVornixStream : public voIInputStream {
 public:
  VO_DECLARE_INTERFACE(voIInputStream, "{0eb82b40-43a2-11d3-8e76-006008948af5}")
  // Starts a document of `contentType` ("text/html" when null) at
  // `contentAddress` in the frame called `frameName` of `window`'s document,
  // or in `window` itself when the name is null or empty. A
  // `maxResizeHeight` above 0 makes Close fit the frame's height to its
  // content, up to that many pixels.
  virtual voresult Open(voIDOMWindowInternal* window, const char* frameName,
                        const char* contentAddress, const char* contentType,
                        PRInt32 maxResizeHeight) = 0;
  // Hands the text to the document as UTF-8.
  virtual voresult Write(const PRUnichar* text) = 0;
};

// A new stream with one reference.
voresult VO_NewVornixStream(kexIVornixStream** result);

#endif
