// Content viewers show one document in a document shell; factories make a
// viewer and the stream listener that feeds it for a content type.
#ifndef HOST_VOICONTENTVIEWER_H
#define HOST_VOICONTENTVIEWER_H

#include "host/voIChannel.h"

class voIDOMDocument;

// The contract ID of the viewer factory for a content type is this prefix
// followed by the command, ";1?type=" and the type, e.g.
// "@orva-host.org/content-viewer-factory/view;1?type=text/html".
#define VO_CONTENT_VIEWER_FACTORY_PREFIX "@orva-host.org/content-viewer-factory/"

class voIContentViewer : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a0a-3b1d-4c2e-9f4a-6d8b2c0e100a}")
  virtual voresult SetContainer(voISupports* container) = 0;
  virtual voresult GetContainer(voISupports** result) = 0;
  // The document being shown (it grows while the data arrives).
  virtual voresult GetDOMDocument(voIDOMDocument** result) = 0;
};

// Implemented by document shells.
class voIContentViewerContainer : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a0b-3b1d-4c2e-9f4a-6d8b2c0e100b}")
  // Shows `viewer` in this container; its document becomes the current one.
  virtual voresult Embed(voIContentViewer* viewer, const char* command, voISupports* extraInfo) = 0;
  virtual voresult GetContentViewer(voIContentViewer** result) = 0;
};

class voIContentViewerFactory : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a0c-3b1d-4c2e-9f4a-6d8b2c0e100c}")
  // A viewer for `contentType` data from `channel`, and the listener to feed
  // it. The document is parsed when the listener's request stops.
  virtual voresult CreateInstance(const char* command, voIChannel* channel, voILoadGroup* loadGroup,
                                  const char* contentType, voISupports* container,
                                  voISupports* extraInfo, voIStreamListener** docListener,
                                  voIContentViewer** viewer) = 0;
};

#endif
