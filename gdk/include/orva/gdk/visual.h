// The layer's view of GDK's visual record: a Visual* is the address of a
// GdkVisual. The library never makes, copies or frees one.
#ifndef ORVA_GDK_VISUAL_H
#define ORVA_GDK_VISUAL_H

#include <gdk/gdk.h>

#include <vector>

namespace Orva {
namespace Gdk {

class Visual : public GdkVisual {
 public:
  enum Type {
    STATIC_GRAY = GDK_VISUAL_STATIC_GRAY,
    GRAYSCALE = GDK_VISUAL_GRAYSCALE,
    STATIC_COLOR = GDK_VISUAL_STATIC_COLOR,
    PSEUDO_COLOR = GDK_VISUAL_PSEUDO_COLOR,
    TRUE_COLOR = GDK_VISUAL_TRUE_COLOR,
    DIRECT_COLOR = GDK_VISUAL_DIRECT_COLOR
  };

  static Visual* view(GdkVisual* visual) { return static_cast<Visual*>(visual); }
  static const Visual* view(const GdkVisual* visual) { return static_cast<const Visual*>(visual); }

  static int best_depth();
  static Type best_type();
  static Visual* system();
  static Visual* best();
  static Visual* best_with_depth(int depth);
  static Visual* best_with_type(Type type);
  static Visual* best_with_both(int depth, Type type);
  static std::vector<const Visual*> list();
  static std::vector<int> list_depths();
  static std::vector<Type> list_types();

  Type visual_type() const { return static_cast<Type>(GdkVisual::type); }
  int visual_depth() const { return GdkVisual::depth; }

  GdkVisual* gdk_visual() { return this; }
  const GdkVisual* gdk_visual() const { return this; }

  Visual() = delete;
  Visual(const Visual&) = delete;
  Visual& operator=(const Visual&) = delete;
  ~Visual() = delete;
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_VISUAL_H
