// The drawing parameters a graphics context takes, with GDK's values.
#ifndef ORVA_GDK_GC_ENUMS_H
#define ORVA_GDK_GC_ENUMS_H

#include <gdk/gdk.h>

namespace Orva {
namespace Gdk {

// How a drawn pixel combines with the one already there.
enum Function {
  COPY = GDK_COPY,
  INVERT = GDK_INVERT,
  XOR = GDK_XOR,
  CLEAR = GDK_CLEAR,
  AND = GDK_AND,
  AND_REVERSE = GDK_AND_REVERSE,
  AND_INVERT = GDK_AND_INVERT,
  NOOP = GDK_NOOP,
  OR = GDK_OR,
  EQUIV = GDK_EQUIV,
  OR_REVERSE = GDK_OR_REVERSE,
  COPY_INVERT = GDK_COPY_INVERT,
  OR_INVERT = GDK_OR_INVERT,
  NAND = GDK_NAND,
  NOR = GDK_NOR,
  SET = GDK_SET
};

enum Fill {
  SOLID = GDK_SOLID,
  TILED = GDK_TILED,
  STIPPLED = GDK_STIPPLED,
  OPAQUE_STIPPLED = GDK_OPAQUE_STIPPLED
};

enum SubwindowMode {
  CLIP_BY_CHILDREN = GDK_CLIP_BY_CHILDREN,
  INCLUDE_INFERIORS = GDK_INCLUDE_INFERIORS
};

enum LineStyle {
  LINE_SOLID = GDK_LINE_SOLID,
  LINE_ON_OFF_DASH = GDK_LINE_ON_OFF_DASH,
  LINE_DOUBLE_DASH = GDK_LINE_DOUBLE_DASH
};

enum CapStyle {
  CAP_NOT_LAST = GDK_CAP_NOT_LAST,
  CAP_BUTT = GDK_CAP_BUTT,
  CAP_ROUND = GDK_CAP_ROUND,
  CAP_PROJECTING = GDK_CAP_PROJECTING
};

enum JoinStyle {
  JOIN_MITER = GDK_JOIN_MITER,
  JOIN_ROUND = GDK_JOIN_ROUND,
  JOIN_BEVEL = GDK_JOIN_BEVEL
};

}  // namespace Gdk
}  // namespace Orva

#endif
