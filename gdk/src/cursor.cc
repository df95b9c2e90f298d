/*
 * Wraps reference-counted GdkCursors: the constructors keep the reference GDK's creation functions
 * return, a copy adds one and the destructor drops one. A BLANK cursor has a null handle, so each
 * count change tests for null first.
 */
#include "orva/gdk/cursor.h"

#include "orva/gdk/bitmap.h"
#include "orva/gdk/color.h"
#include "orva/gdk/pixmap.h"

namespace Orva {
namespace Gdk {

namespace {

// The table is indexed by Cursor::Type, so its order must follow that enum. With 19 entries the
// last valid index is 18; anything above it, including a negative value made huge by the unsigned
// cast, gives GDK_LEFT_PTR.
GdkCursorType gdk_type_of(Cursor::Type type) {
  static const GdkCursorType table[] = {
      GDK_LEFT_PTR,
      GDK_RIGHT_PTR,
      GDK_LEFT_PTR,  // blank: never used
      GDK_CROSSHAIR,
      GDK_XTERM,
      GDK_WATCH,
      GDK_FLEUR,
      GDK_HAND2,
      GDK_LEFT_SIDE,
      GDK_RIGHT_SIDE,
      GDK_TOP_LEFT_CORNER,
      GDK_TOP_RIGHT_CORNER,
      GDK_BOTTOM_LEFT_CORNER,
      GDK_BOTTOM_RIGHT_CORNER,
      GDK_TOP_SIDE,
      GDK_BOTTOM_SIDE,
      GDK_SB_H_DOUBLE_ARROW,
      GDK_SB_V_DOUBLE_ARROW,
      GDK_LEFT_PTR,
  };
  unsigned int index = static_cast<unsigned int>(type);
  return index < G_N_ELEMENTS(table) ? table[index] : GDK_LEFT_PTR;
}

}  // namespace

Cursor::Cursor(Type type) : type_(type), cursor_(nullptr) {
  if (type != BLANK) cursor_ = gdk_cursor_new(gdk_type_of(type));
}

Cursor::Cursor(GdkCursorType cursor_type) : type_(OTHER), cursor_(gdk_cursor_new(cursor_type)) {}

Cursor::Cursor(const Pixmap* source, const Bitmap* mask, const Color& fg, const Color& bg, int x,
               int y)
    : type_(OTHER),
      cursor_(gdk_cursor_new_from_pixmap(source ? source->gdk_pixmap() : nullptr,
                                         mask ? mask->gdk_pixmap() : nullptr, fg.gdk_color(),
                                         bg.gdk_color(), x, y)) {}

Cursor::Cursor(const Cursor& other) : type_(other.type_), cursor_(other.cursor_) {
  if (cursor_) gdk_cursor_ref(cursor_);
}

Cursor& Cursor::operator=(const Cursor& other) {
  if (cursor_ == other.cursor_) return *this;
  type_ = other.type_;
  // The handles differ here, so one cursor gains a reference and the other loses one; either may
  // be null.
  if (other.cursor_) gdk_cursor_ref(other.cursor_);
  if (cursor_) gdk_cursor_unref(cursor_);
  cursor_ = other.cursor_;
  return *this;
}

Cursor::~Cursor() {
  if (cursor_) gdk_cursor_unref(cursor_);
}

}  // namespace Gdk
}  // namespace Orva
