// Progress of loads in a document shell.
#ifndef HOST_VOIDOCUMENTLOADEROBSERVER_H
#define HOST_VOIDOCUMENTLOADEROBSERVER_H

#include "host/voIChannel.h"

// `loader` is the document shell that loads. Loads complete in order: start
// of the document, start of the URL, end of the URL, end of the document.
class voIDocumentLoaderObserver : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a2c-3b1d-4c2e-9f4a-6d8b2c0e102c}")
  virtual voresult OnStartDocumentLoad(voISupports* loader, voIURI* uri, const char* command) = 0;
  virtual voresult OnEndDocumentLoad(voISupports* loader, voIChannel* channel, voresult status) = 0;
  virtual voresult OnStartURLLoad(voISupports* loader, voIChannel* channel) = 0;
  virtual voresult OnProgressURLLoad(voISupports* loader, voIChannel* channel, uint32_t progress,
                                     uint32_t progressMax) = 0;
  virtual voresult OnStatusURLLoad(voISupports* loader, voIChannel* channel,
                                   const voString& message) = 0;
  virtual voresult OnEndURLLoad(voISupports* loader, voIChannel* channel, voresult status) = 0;
};

#endif
