// A handle on a GDK cursor, shared between copies by reference counting.
#ifndef ORVA_GDK_CURSOR_H
#define ORVA_GDK_CURSOR_H

#include <gdk/gdk.h>

namespace Orva {
namespace Gdk {

class Pixmap;
class Bitmap;
class Color;

class Cursor {
 public:
  enum Type {
    LEFT_POINTER = 0,
    RIGHT_POINTER = 1,
    BLANK = 2,  // no cursor of its own: a window shows its parent's
    CROSSHAIR = 3,
    TEXT = 4,
    BUSY = 5,
    MOVE = 6,
    HAND = 7,
    LEFT_SIDE = 8,
    RIGHT_SIDE = 9,
    TOP_LEFT_CORNER = 10,
    TOP_RIGHT_CORNER = 11,
    BOTTOM_LEFT_CORNER = 12,
    BOTTOM_RIGHT_CORNER = 13,
    TOP_SIDE = 14,
    BOTTOM_SIDE = 15,
    HORIZONTAL_DOUBLE_ARROW = 16,
    VERTICAL_DOUBLE_ARROW = 17,
    OTHER = 18  // made from a GDK cursor type or from pixmaps
  };

  // A value above OTHER is kept as given and shows the left pointer.
  explicit Cursor(Type type = LEFT_POINTER);
  explicit Cursor(GdkCursorType cursor_type);
  Cursor(const Pixmap* source, const Bitmap* mask, const Color& fg, const Color& bg, int x, int y);
  Cursor(const Cursor& other);
  Cursor& operator=(const Cursor& other);
  ~Cursor();

  Type type() const { return type_; }
  // Null for the blank cursor.
  GdkCursor* gdk_cursor() const { return cursor_; }

 private:
  Type type_;
  GdkCursor* cursor_;
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_CURSOR_H
