/*
 * Checks client-side images against GDK's own record and against the X server. Pixels are written
 * through the proxy and read through GDK, and the other way round, then sent to a pixmap and
 * fetched back as a new image. New proxies start with a floating reference, so the tests call
 * ref() and then sink() to own them and finish with unref(). The last test covers a refused size,
 * where no GDK object is made.
 */
#include <orva/gdk/color.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/gc.h>
#include <orva/gdk/image.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/visual.h>

#include "gdk_test_display.h"
#include "log-capture.h"

namespace Gdk = Orva::Gdk;
using orva_gdk_test::ref_count;

namespace {

TEST(ImageTest, RecordReadsAndPixelRoundTrip) {
  const Gdk::Visual* visual = Gdk::Visual::system();
  Gdk::Image* image = new Gdk::Image(Gdk::Image::NORMAL, *visual, 5, 4);
  EXPECT_TRUE(image->floating());
  EXPECT_EQ(ref_count(image->g_object()), 1u);
  image->ref();
  image->sink();

  EXPECT_EQ(image->width(), 5);
  EXPECT_EQ(image->height(), 4);
  EXPECT_EQ(image->depth(), visual->visual_depth());
  EXPECT_EQ(image->visual(), visual);
  // GDK's `bpp` counts bytes; the accessor gives bits, as its name says.
  EXPECT_EQ(image->bits_per_pixel(), 8 * image->gdk_image()->bpp);
  EXPECT_GE(image->bits_per_pixel(), image->depth());
  // Five pixels of 32 bits, for example, need at least 20 bytes. A row may be padded, so a larger
  // value is accepted.
  EXPECT_GE(image->bytes_per_line(), 5 * image->bits_per_pixel() / 8);
  EXPECT_NE(image->mem(), nullptr);
  EXPECT_EQ(image->byte_order(), image->gdk_image()->byte_order);

  // Two pixels at transposed places, so that a mix-up of x and y shows; GDK
  // reads what the proxy wrote, and the proxy reads what GDK wrote.
  image->set_pixel(3, 2, 0x5A);
  gdk_image_put_pixel(image->gdk_image(), 2, 3, 0x33);
  EXPECT_EQ(gdk_image_get_pixel(image->gdk_image(), 3, 2), 0x5Au);
  EXPECT_EQ(image->pixel(3, 2), 0x5Au);
  EXPECT_EQ(image->pixel(2, 3), 0x33u);
  image->unref();
}

TEST(ImageTest, ImageDrawnToAPixmapReadsBackThroughGetImage) {
  const Gdk::Visual* visual = Gdk::Visual::system();
  // The pixmap depth of 24 and the 32 bits per pixel below hold just for such a screen.
  if (visual->visual_depth() != 24) GTEST_SKIP() << "needs a 24-bit screen";
  Gdk::Image* image = new Gdk::Image(Gdk::Image::NORMAL, *visual, 4, 4);
  image->ref();
  image->sink();
  EXPECT_EQ(image->bits_per_pixel(), 32);
  // Red follows x and blue follows y, so the 16 pixels all differ: (3, 2) gives 0xC00080, and
  // swapped coordinates would give 0x8000C0.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image->set_pixel(x, y, (x * 0x40) << 16 | (y * 0x40));

  Gdk::Pixmap* pixmap = new Gdk::Pixmap(4, 4, 24);
  pixmap->ref();
  pixmap->sink();
  Gdk::GC* gc = pixmap->create_gc();
  gc->ref();
  gc->sink();
  pixmap->draw_image(gc, image, 0, 0, 0, 0, 4, 4);

  Gdk::Image* back = pixmap->get_image(0, 0, 4, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->floating());
  back->ref();
  back->sink();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(back->pixel(x, y), image->pixel(x, y)) << x << "," << y;

  for (Orva::Object* o : {static_cast<Orva::Object*>(back), static_cast<Orva::Object*>(gc),
                          static_cast<Orva::Object*>(pixmap), static_cast<Orva::Object*>(image)})
    o->unref();
}

TEST(ImageTest, NegativeSizeIsRefusedAndLeavesTheProxyUnattached) {
  testing_support::LogCapture log("Orva::Gdk");
  Gdk::Image* image = new Gdk::Image(Gdk::Image::NORMAL, *Gdk::Visual::system(), -3, 5);
  // The constructor cannot return a failure, so a null object is how the caller recognises one.
  EXPECT_EQ(image->g_object(), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, G_LOG_LEVEL_CRITICAL);
  EXPECT_NE(log.entries()[0].message.find("assertion `width >= 0 && height >= 0' failed"),
            std::string::npos);
  // Collects what the base layer logs during the delete, apart from the critical message checked
  // above.
  testing_support::LogCapture core_log("Orva");
  delete image;  // the only way to dispose of a proxy that never got an object
}

}  // namespace
