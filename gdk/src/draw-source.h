// GDK hands draw_drawable_with_src both the source to read from (possibly a
// stand-in GDK made for it) and the source the caller named. The _impl
// methods see only the first; the second is kept here for the duration of
// the call so that the default implementation can hand it back to GDK.
#ifndef ORVA_GDK_SRC_DRAW_SOURCE_H
#define ORVA_GDK_SRC_DRAW_SOURCE_H

#include <gdk/gdk.h>

namespace Orva {
namespace Gdk {
namespace Private {

// Points draw_drawable_with_src of `klass` (set by GDK's windows and pixmaps)
// at the proxy, so that overrides of draw_drawable_impl are reached.
void redirect_draw_drawable_with_src(GdkDrawableClass* klass);

// The source the caller named, when `src` is the one GDK is drawing from in
// the current draw_drawable_with_src call; otherwise `src` itself.
GdkDrawable* original_source_of(GdkDrawable* src);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif
