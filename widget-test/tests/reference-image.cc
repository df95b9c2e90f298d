#include "reference-image.h"

#include <cstdlib>

#include "screen.h"

namespace e2e {

bool matches_reference(const std::string& name, const GdkPixbuf* image, std::string* message) {
  const std::string reference = std::string(REFERENCE_DIR) + "/" + name + ".png";
  if (std::getenv("WIDGET_TEST_WRITE_REFERENCES")) {
    gdk_pixbuf_save(const_cast<GdkPixbuf*>(image), reference.c_str(), "png", nullptr, nullptr);
    return true;
  }
  GError* error = nullptr;
  Image expected(gdk_pixbuf_new_from_file(reference.c_str(), &error));
  if (error) g_error_free(error);
  // A few pixels of text rendering may differ between font builds; a window
  // that looks different differs in far more.
  const double share = difference(image, expected.get());
  if (share <= 0.002) return true;
  const std::string actual = name + ".actual.png";
  gdk_pixbuf_save(const_cast<GdkPixbuf*>(image), actual.c_str(), "png", nullptr, nullptr);
  *message = name + ": " + std::to_string(share * 100) + "% of the pixels differ from " +
             reference + "; the screen is in " + actual;
  return false;
}

}  // namespace e2e
