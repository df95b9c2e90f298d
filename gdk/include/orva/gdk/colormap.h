// A wrapped GDK colormap, in which colours are allocated.
#ifndef ORVA_GDK_COLORMAP_H
#define ORVA_GDK_COLORMAP_H

#include <gdk/gdk.h>
#include <orva/base/object.h>
#include <orva/gdk/color.h>
#include <orva/gdk/visual.h>

namespace Orva {
namespace Gdk {

namespace Private {
class ColormapClass;
}

class Colormap : public Orva::Object {
 public:
  typedef Private::ColormapClass Record;
  // A new colormap without private cells; floating, holding its only reference.
  explicit Colormap(const Visual& visual);
  Colormap(GdkColormap* colormap, GdkColormapClass* klass);
  ~Colormap() override;

  // GDK's system colormap; the caller takes no reference.
  static Colormap* system();

  // A shared read-only cell; on success GDK stores the pixel in `color`.
  bool alloc_color(Color* color, bool best_match);
  void free_color(const Color& color);
  Visual* visual() const;

  GdkColormap* gdk_colormap() const { return reinterpret_cast<GdkColormap*>(g_object()); }
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_COLORMAP_H
