// The reference images of the test windows, stored in the source tree.
#ifndef WIDGET_TEST_TESTS_REFERENCE_IMAGE_H
#define WIDGET_TEST_TESTS_REFERENCE_IMAGE_H

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

namespace e2e {

// Compares `image` with the reference image `name`.png of the source tree.
// With WIDGET_TEST_WRITE_REFERENCES set in the environment it writes the
// reference instead. On a mismatch the image is saved beside the test
// program as `name`.actual.png and the message says where.
bool matches_reference(const std::string& name, const GdkPixbuf* image, std::string* message);

}  // namespace e2e

#endif  // WIDGET_TEST_TESTS_REFERENCE_IMAGE_H
