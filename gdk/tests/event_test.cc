/*
 * Checks that Gdk::Event makes deep copies of GDK events, that typed views read records in place,
 * and that the queue, window and key helpers behave. The fixture's make() builds an event of any
 * kind that owns its data, and expect_owned_copy() compares a copy with it. SetUp records the
 * reference counts of the shared objects and TearDown compares them again, so an event that leaks
 * a reference or releases one too many fails the test that made it.
 */
#include <gdk/gdkkeysyms.h>
#include <orva/gdk/event-views.h>
#include <orva/gdk/event.h>
#include <orva/gdk/keyval.h>
#include <orva/gdk/window.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gdk_test_display.h"
#include "log-capture.h"
#include "new-gdk-window.h"

namespace Gdk = Orva::Gdk;
using orva_gdk_test::ref_count;
using testing_support::LogCapture;

namespace {

// Objects that events point to, with their reference counts before any
// event refers to them.
class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testing_support::new_gdk_window(40, 30);
    subwindow_ = testing_support::new_gdk_window(40, 30);
    context_ = gdk_drag_context_new();
    // The core pointer belongs to the display, so the fixture does not release it. At least one
    // axis is required because make() writes to axes[0].
    device_ = gdk_display_get_core_pointer(gdk_display_get_default());
    ASSERT_GT(gdk_device_get_n_axes(device_), 0);
    window_refs_ = ref_count(window_);
    subwindow_refs_ = ref_count(subwindow_);
  }

  void TearDown() override {
    // By now a test must have freed its events and let its Event objects go, or these counts are
    // too high.
    EXPECT_EQ(ref_count(window_), window_refs_);
    EXPECT_EQ(ref_count(subwindow_), subwindow_refs_);
    EXPECT_EQ(ref_count(context_), 1u);
    g_object_unref(context_);
    gdk_window_destroy(subwindow_);
    gdk_window_destroy(window_);
  }

  // A GDK event of `type` that owns, as GDK's own events do, everything its
  // kind points to; freed with gdk_event_free.
  GdkEvent* make(GdkEventType type, const char* text = "key text") {
    GdkEvent* e = gdk_event_new(type);
    // gdk_event_free() drops a reference on the window, so each event needs one of its own.
    e->any.window = GDK_WINDOW(g_object_ref(window_));
    switch (type) {
      case GDK_KEY_PRESS:
      case GDK_KEY_RELEASE:
        // Allocated with GLib because gdk_event_free() releases it with g_free().
        e->key.string = g_strdup(text);
        e->key.length = std::strlen(text);
        e->key.keyval = GDK_a;
        break;
      case GDK_ENTER_NOTIFY:
      case GDK_LEAVE_NOTIFY:
        e->crossing.subwindow = GDK_WINDOW(g_object_ref(subwindow_));
        break;
      case GDK_EXPOSE:
      case GDK_DAMAGE: {
        GdkRectangle area = {1, 2, 3, 4};
        e->expose.area = area;
        // Both forms of the area are filled in, the rectangle by value and the region as an
        // allocation that the event owns.
        e->expose.region = gdk_region_rectangle(&area);
        break;
      }
      case GDK_MOTION_NOTIFY:
        e->motion.device = device_;
        // One value for each axis of the device, since that is how many GDK copies. Only the first
        // is set, to 7.5; the others are zero.
        e->motion.axes = g_new0(gdouble, gdk_device_get_n_axes(device_));
        e->motion.axes[0] = 7.5;
        break;
      case GDK_BUTTON_PRESS:
      case GDK_2BUTTON_PRESS:
      case GDK_3BUTTON_PRESS:
      case GDK_BUTTON_RELEASE:
        e->button.device = device_;
        e->button.axes = g_new0(gdouble, gdk_device_get_n_axes(device_));
        e->button.axes[0] = 7.5;
        // GDK frees the axes of single presses and releases only; the test
        // keeps those of double and triple presses itself.
        if (type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS)
          unowned_axes_.emplace_back(e->button.axes, g_free);
        e->button.button = 3;
        break;
      case GDK_SETTING:
        e->setting.name = g_strdup("gtk-theme-name");
        break;
      default:
        // The drag and drop kinds are consecutive in GdkEventType, so one range check covers them.
        // Each event holds its own reference to the context.
        if (type >= GDK_DRAG_ENTER && type <= GDK_DROP_FINISHED)
          e->dnd.context = GDK_DRAG_CONTEXT(g_object_ref(context_));
        break;
    }
    return e;
  }

  // The copy owns its own data: equal contents at other addresses, or the
  // same objects with a reference of its own.
  void expect_owned_copy(const Gdk::Event& copy, const GdkEvent* source) {
    const GdkEvent* e = copy.gdk_event();
    // GdkEvent is a union, so the types must agree before a member is picked. The assertion leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(e->type, source->type);
    EXPECT_EQ(e->any.window, source->any.window);
    switch (e->type) {
      case GDK_KEY_PRESS:
      case GDK_KEY_RELEASE:
        EXPECT_STREQ(e->key.string, source->key.string);
        EXPECT_NE(e->key.string, source->key.string);
        break;
      case GDK_ENTER_NOTIFY:
      case GDK_LEAVE_NOTIFY:
        EXPECT_EQ(e->crossing.subwindow, source->crossing.subwindow);
        break;
      case GDK_EXPOSE:
      case GDK_DAMAGE:
        // Different addresses show that the region was duplicated, and equal areas show that
        // nothing was lost.
        EXPECT_NE(e->expose.region, source->expose.region);
        EXPECT_TRUE(gdk_region_equal(e->expose.region, source->expose.region));
        break;
      case GDK_MOTION_NOTIFY:
        EXPECT_NE(e->motion.axes, source->motion.axes);
        EXPECT_EQ(e->motion.axes[0], 7.5);
        break;
      case GDK_BUTTON_PRESS:
      case GDK_2BUTTON_PRESS:
      case GDK_3BUTTON_PRESS:
      case GDK_BUTTON_RELEASE:
        EXPECT_NE(e->button.axes, source->button.axes);
        EXPECT_EQ(e->button.axes[0], 7.5);
        break;
      case GDK_SETTING:
        EXPECT_STREQ(e->setting.name, source->setting.name);
        EXPECT_NE(e->setting.name, source->setting.name);
        break;
      default:
        break;
    }
  }

  GdkWindow* window_ = nullptr;
  GdkWindow* subwindow_ = nullptr;
  GdkDragContext* context_ = nullptr;
  GdkDevice* device_ = nullptr;
  // The arrays are freed with the fixture, after TearDown, so they outlast every event that points
  // to them.
  std::vector<std::unique_ptr<gdouble, void (*)(gpointer)>> unowned_axes_;
  guint window_refs_ = 0;
  guint subwindow_refs_ = 0;
};

// Loops from first_kind to last_kind visit each event type in between. GDK_NOTHING is -1, so the
// loop variable has to be signed.
const GdkEventType first_kind = GDK_NOTHING;
const GdkEventType last_kind = GDK_DAMAGE;

TEST_F(EventTest, EveryKindOutlivesTheEventItWasCopiedFrom) {
  for (int t = first_kind; t <= last_kind; ++t) {
    SCOPED_TRACE(t);
    GdkEvent* source = make(GdkEventType(t));
    auto copy = std::make_unique<Gdk::Event>(source);
    expect_owned_copy(*copy, source);
    // One reference belongs to source and one to the copy.
    EXPECT_EQ(ref_count(window_), window_refs_ + 2);
    // Copied from the copy, not from source, so a wrapper's own data must be just as good to copy
    // from.
    Gdk::Event second(*copy);
    expect_owned_copy(second, source);

    gdk_event_free(source);
    copy.reset();
    // Still readable after both originals are gone (the sanitizer build
    // reports any use after free here).
    const GdkEvent* e = second.gdk_event();
    EXPECT_EQ(e->any.window, window_);
    if (t == GDK_KEY_PRESS) {
      EXPECT_STREQ(e->key.string, "key text");
    }
    if (t == GDK_EXPOSE) {
      EXPECT_FALSE(gdk_region_empty(e->expose.region));
    }
    if (t == GDK_MOTION_NOTIFY) {
      EXPECT_EQ(e->motion.axes[0], 7.5);
    }
    if (t == GDK_SETTING) {
      EXPECT_STREQ(e->setting.name, "gtk-theme-name");
    }
    if (t == GDK_ENTER_NOTIFY) {
      // Only second is left, so it must hold exactly one reference.
      EXPECT_EQ(ref_count(subwindow_), subwindow_refs_ + 1);
    }
    if (t == GDK_DROP_START) {
      // The fixture's own reference plus the one held by second.
      EXPECT_EQ(ref_count(context_), 2u);
    }
  }
}

TEST_F(EventTest, EveryKindAssignsOverEveryKind) {
  for (int to = first_kind; to <= last_kind; ++to) {
    // Each pair matters because assignment has to release the fields of the old kind and take
    // those of the new one, and the two kinds may use different union members.
    for (int from = first_kind; from <= last_kind; ++from) {
      SCOPED_TRACE(testing::Message() << from << " over " << to);
      // The texts differ so that a key event assigned over a key event shows whose string
      // survived.
      GdkEvent* dest_source = make(GdkEventType(to), "old");
      GdkEvent* src_source = make(GdkEventType(from), "new");
      Gdk::Event dest(dest_source);
      {
        Gdk::Event src(src_source);
        gdk_event_free(src_source);
        dest = src;
        expect_owned_copy(dest, src.gdk_event());
        // Held by dest_source, dest and src; src_source is already freed, and the reference dest
        // had before was released by the assignment.
        EXPECT_EQ(ref_count(window_), window_refs_ + 3);
      }
      gdk_event_free(dest_source);
      // With src and dest_source gone, only dest still holds the window.
      EXPECT_EQ(ref_count(window_), window_refs_ + 1);
      if (from == GDK_KEY_PRESS) {
        EXPECT_STREQ(dest.gdk_event()->key.string, "new");
      }
    }
  }
}

TEST_F(EventTest, SelfAssignmentAndSharedObjectsKeepTheirCounts) {
  GdkEvent* source = make(GDK_DRAG_MOTION);
  {
    Gdk::Event e(source);
    // Releasing the old fields before copying would destroy the very data being copied.
    e = e;
    EXPECT_EQ(ref_count(window_), window_refs_ + 2);
    // The fixture, source and e each hold one.
    EXPECT_EQ(ref_count(context_), 3u);

    // dest holds the only other references to window and context that src
    // needs: assignment must take src's before releasing dest's.
    Gdk::Event other(source);
    gdk_event_free(source);
    e = other;
    // Now e and other are the holders, since source was freed before the assignment.
    EXPECT_EQ(ref_count(window_), window_refs_ + 2);
    EXPECT_EQ(ref_count(context_), 3u);
  }
}

TEST_F(EventTest, NullRecordsAreReportedAndChangeNothing) {
  LogCapture log("Orva::Gdk");
  GdkEvent* source = make(GDK_KEY_PRESS);
  Gdk::gdk_event_copy_construct(nullptr, source);
  // The copy into scratch is refused because its source is null, so the record stays unfilled and
  // must not be read or freed.
  GdkEvent scratch;
  Gdk::gdk_event_copy_construct(&scratch, nullptr);
  Gdk::gdk_event_free_fields(nullptr);
  Gdk::gdk_event_assign(source, nullptr);
  {
    // The constructor reports the null through the same check as the direct call above, which
    // gives the fifth message, and leaves a valid event of type GDK_NOTHING.
    Gdk::Event empty(nullptr);
    EXPECT_EQ(empty.type(), GDK_NOTHING);
  }
  gdk_event_free(source);

  // One message for each of the five calls, in order. The texts contain the source position and
  // signature of each check, so moving a check in the implementation means updating them here.
  const char* expected[] = {
      "file event: line 19 (void Orva::Gdk::gdk_event_copy_construct (GdkEvent *, GdkEvent *)): "
      "assertion `new_event != NULL' failed",
      "file event: line 20 (void Orva::Gdk::gdk_event_copy_construct (GdkEvent *, GdkEvent *)): "
      "assertion `event != NULL' failed",
      "file event: line 55 (void Orva::Gdk::gdk_event_free_fields (GdkEvent *)): "
      "assertion `event != NULL' failed",
      "file event: line 90 (void Orva::Gdk::gdk_event_assign (GdkEvent *, GdkEvent *)): "
      "assertion `src != NULL' failed",
      "file event: line 20 (void Orva::Gdk::gdk_event_copy_construct (GdkEvent *, GdkEvent *)): "
      "assertion `event != NULL' failed",
  };
  ASSERT_EQ(log.entries().size(), G_N_ELEMENTS(expected));
  for (size_t i = 0; i < G_N_ELEMENTS(expected); ++i) {
    EXPECT_EQ(log.entries()[i].level, G_LOG_LEVEL_CRITICAL);
    EXPECT_EQ(log.entries()[i].message, expected[i]);
  }
}

TEST_F(EventTest, TypedViewsReadGdkRecordsInPlace) {
  GdkEvent* button = make(GDK_BUTTON_PRESS);
  button->button.x = 12.5;
  // A view is a reference into the GDK record itself, so the records must stay alive until the
  // last check. Equal addresses for axes and region show that nothing was copied.
  const Gdk::EventButton& b = Gdk::EventButton::view(button);
  EXPECT_EQ(b.type(), GDK_BUTTON_PRESS);
  EXPECT_EQ(b.button(), 3u);
  EXPECT_EQ(b.x(), 12.5);
  EXPECT_EQ(b.axes(), button->button.axes);

  GdkEvent* expose = make(GDK_EXPOSE);
  // A view can also be taken from the specific struct instead of the whole GdkEvent.
  const Gdk::EventExpose& x = Gdk::EventExpose::view(&expose->expose);
  EXPECT_EQ(x.area(), Gdk::Rectangle(1, 2, 3, 4));
  EXPECT_EQ(x.region(), expose->expose.region);

  GdkEvent* key = make(GDK_KEY_RELEASE, "q");
  const Gdk::EventKey& k = Gdk::EventKey::view(key);
  EXPECT_STREQ(k.string(), "q");
  EXPECT_EQ(k.keyval(), unsigned(GDK_a));
  EXPECT_EQ(Gdk::Event::view(key).type(), GDK_KEY_RELEASE);

  for (GdkEvent* e : {button, expose, key}) gdk_event_free(e);
}

TEST_F(EventTest, PutThenPeekGivesAnOwnedCopy) {
  GdkEvent* source = make(GDK_KEY_PRESS, "z");
  Gdk::Event event(source);
  gdk_event_free(source);
  while (gdk_events_pending()) gdk_event_free(gdk_event_get());

  // The queue gets its own copy, so event stays valid and is still the test's to destroy.
  Gdk::event_put(event);
  // The caller owns the peeked event, hence the unique_ptr. The queued one stays where it is and
  // is removed by gdk_event_get() below.
  std::unique_ptr<Gdk::Event> peeked(Gdk::event_peek());
  ASSERT_NE(peeked, nullptr);
  EXPECT_EQ(peeked->type(), GDK_KEY_PRESS);
  EXPECT_STREQ(peeked->gdk_event()->key.string, "z");
  EXPECT_NE(peeked->gdk_event()->key.string, event.gdk_event()->key.string);
  gdk_event_free(gdk_event_get());
  while (gdk_events_pending()) gdk_event_free(gdk_event_get());
  // An empty queue gives null, not an event of type GDK_NOTHING.
  EXPECT_EQ(Gdk::event_peek(), nullptr);
}

TEST_F(EventTest, WindowsComeBackAsTheirProxies) {
  GdkEvent* enter = make(GDK_ENTER_NOTIFY);
  {
    Gdk::Event event(enter);
    gdk_event_free(enter);
    ASSERT_NE(event.window(), nullptr);
    EXPECT_EQ(event.window()->gdk_window(), window_);
    EXPECT_FALSE(event.window()->floating());
    EXPECT_EQ(event.crossing_subwindow()->gdk_window(), subwindow_);
    const Gdk::EventCrossing& crossing = Gdk::EventCrossing::view(event.gdk_event());
    // Both routes to a window, through the event and through the typed view, must give the same
    // proxy.
    EXPECT_EQ(crossing.window(), event.window());
    EXPECT_EQ(crossing.subwindow(), event.crossing_subwindow());
  }
  GdkEvent* bare = gdk_event_new(GDK_MAP);
  // A new GDK event is zeroed, so it has no window, and the wrapper passes that on as null.
  EXPECT_EQ(Gdk::Event(bare).window(), nullptr);
  gdk_event_free(bare);

  LogCapture log("Orva::Gdk");
  // A null window is reported to the log and gives null back.
  EXPECT_EQ(Gdk::get_graphics_expose(nullptr), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].message,
            "file event: line 203 (Orva::Gdk::Event *Orva::Gdk::get_graphics_expose "
            "(Orva::Gdk::Window *)): assertion `win != 0' failed");
}

TEST(KeyvalTest, NamesAndCase) {
  EXPECT_EQ(Gdk::keyval_name(GDK_Return), "Return");
  // For a value without a name the result is an empty string, so callers need no null check.
  EXPECT_EQ(Gdk::keyval_name(0x1234567), "");
  EXPECT_EQ(Gdk::keyval_from_name("Escape"), unsigned(GDK_Escape));
  EXPECT_EQ(Gdk::keyval_from_name(std::string("a")), unsigned(GDK_a));
  EXPECT_EQ(Gdk::keyval_to_upper(GDK_a), unsigned(GDK_A));
  EXPECT_EQ(Gdk::keyval_to_lower(GDK_A), unsigned(GDK_a));
  EXPECT_TRUE(Gdk::keyval_is_upper(GDK_A));
  EXPECT_TRUE(Gdk::keyval_is_lower(GDK_a));
  // Both start at 0, so the checks below can pass only if the call fills in both results.
  unsigned int lower = 0, upper = 0;
  Gdk::keyval_convert_case(GDK_b, &lower, &upper);
  EXPECT_EQ(lower, unsigned(GDK_b));
  EXPECT_EQ(upper, unsigned(GDK_B));
}

}  // namespace
