// Document viewers fed through stream listeners, and their factory.
#ifndef HOST_SRC_FRAMES_VOCONTENTVIEWER_H
#define HOST_SRC_FRAMES_VOCONTENTVIEWER_H

#include "host/voIContentViewer.h"
#include "host/voSupportsImpl.h"

class voDocumentViewerFactory final
    : public voSupportsImpl<voDocumentViewerFactory, voIContentViewerFactory> {
 public:
  voresult CreateInstance(const char* command, voIChannel* channel, voILoadGroup* loadGroup,
                          const char* contentType, voISupports* container, voISupports* extraInfo,
                          voIStreamListener** docListener, voIContentViewer** viewer) override;
};

// The content types the factory is registered for.
extern const char* const kVOViewerContentTypes[];
extern const size_t kVOViewerContentTypeCount;

#endif
