#include "orva/gdk/bitmap.h"

namespace Orva {
namespace Gdk {

Bitmap::Bitmap(GdkPixmapObject* pixmap, GdkPixmapObjectClass* klass) : Pixmap(pixmap, klass) {}

Bitmap::~Bitmap() {}

}  // namespace Gdk
}  // namespace Orva
