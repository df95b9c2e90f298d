// The host's stand-in for layout: the size a document's content would take
// in a fixed-width text flow. Block elements start lines, text wraps at the
// visible width, preformatted text keeps its lines.
#ifndef HOST_SRC_FRAMES_VOLAYOUT_H
#define HOST_SRC_FRAMES_VOLAYOUT_H

#include "dom/voDOMDocument.h"
#include "host/voPresMetrics.h"

// Width and height in host units for a view `visibleWidth` units wide.
void VO_EstimateContentSize(const voDOMDocument* doc, const voPresMetrics& metrics,
                            voscoord visibleWidth, voscoord* width, voscoord* height);

#endif
