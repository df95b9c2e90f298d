/*
 * Creates colormaps or borrows GDK's, and allocates and frees colours in them.
 */
#include "orva/gdk/colormap.h"

#include "orva/gdk/wrap-cast.h"

namespace Orva {
namespace Gdk {

Colormap::Colormap(const Visual& visual) : Object(nullptr, nullptr) {
  // FALSE leaves the cells unclaimed, to be taken one colour at a time by alloc_color. A null
  // result leaves the proxy without a GObject.
  GdkColormap* colormap = gdk_colormap_new(const_cast<GdkVisual*>(visual.gdk_visual()), FALSE);
  if (colormap) init_from_g_object(G_OBJECT(colormap), G_OBJECT_GET_CLASS(colormap));
}

Colormap::Colormap(GdkColormap* colormap, GdkColormapClass* klass)
    : Object(G_OBJECT(colormap), G_OBJECT_CLASS(klass)) {}

Colormap::~Colormap() {}

Colormap* Colormap::system() {
  return Private::wrap_borrowed<Colormap>(gdk_colormap_get_system());
}

// `color` is not const because GDK writes the pixel value into it. FALSE asks for a shared,
// read-only cell.
bool Colormap::alloc_color(Color* color, bool best_match) {
  return gdk_colormap_alloc_color(gdk_colormap(), color->gdk_color(), FALSE, best_match);
}

void Colormap::free_color(const Color& color) {
  gdk_colormap_free_colors(gdk_colormap(), const_cast<GdkColor*>(color.gdk_color()), 1);
}

Visual* Colormap::visual() const {
  return Visual::view(gdk_colormap_get_visual(gdk_colormap()));
}

}  // namespace Gdk
}  // namespace Orva
