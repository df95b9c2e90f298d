/*
 * Looks up the visuals GDK offers, singly or as lists. GdkVisual pointers pass through view, and
 * visual types are cast between the two enums.
 */
#include "orva/gdk/visual.h"

namespace Orva {
namespace Gdk {

int Visual::best_depth() {
  return gdk_visual_get_best_depth();
}
Visual::Type Visual::best_type() {
  return static_cast<Type>(gdk_visual_get_best_type());
}
Visual* Visual::system() {
  return view(gdk_visual_get_system());
}
Visual* Visual::best() {
  return view(gdk_visual_get_best());
}
// Gives null when no visual has this depth, as for a depth of 999, so callers must check the
// result.
Visual* Visual::best_with_depth(int depth) {
  return view(gdk_visual_get_best_with_depth(depth));
}
Visual* Visual::best_with_type(Type type) {
  return view(gdk_visual_get_best_with_type(static_cast<GdkVisualType>(type)));
}
Visual* Visual::best_with_both(int depth, Type type) {
  return view(gdk_visual_get_best_with_both(depth, static_cast<GdkVisualType>(type)));
}

std::vector<const Visual*> Visual::list() {
  std::vector<const Visual*> result;
  GList* visuals = gdk_list_visuals();
  for (GList* node = visuals; node; node = node->next) {
    result.push_back(view(static_cast<GdkVisual*>(node->data)));
  }
  // Only the list nodes are released; the visuals themselves belong to GDK.
  g_list_free(visuals);
  return result;
}

std::vector<int> Visual::list_depths() {
  gint* depths = nullptr;
  gint count = 0;
  gdk_query_depths(&depths, &count);
  // The array stays GDK's own, so it is copied and not freed. A count of 0 gives an empty vector.
  return std::vector<int>(depths, depths + count);
}

std::vector<Visual::Type> Visual::list_types() {
  GdkVisualType* types = nullptr;
  gint count = 0;
  gdk_query_visual_types(&types, &count);
  std::vector<Type> result;
  for (gint i = 0; i < count; ++i) result.push_back(static_cast<Type>(types[i]));
  return result;
}

}  // namespace Gdk
}  // namespace Orva
