/*
 * Wraps GdkEvent records in a value type that owns what its record points to. Copying, assigning
 * and destroying go through three functions that pick the owned members by event type: one
 * duplicates or references them, one releases them, and one combines the two for assignment. The
 * branches of the first two must stay in step, since a member taken by one is given back by the
 * other. Events fetched from GDK are copied into a new Event, after which GDK's own record is
 * freed.
 */
#include <orva/gdk/event-views.h>
#include <orva/gdk/event.h>
#include <orva/gdk/window.h>
#include <orva/gdk/wrap-cast.h>

#include <cstring>
#include <type_traits>

#include "private-util.h"

namespace Orva {
namespace Gdk {

namespace {

bool is_key(GdkEventType type) {
  return type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE;
}

bool is_crossing(GdkEventType type) {
  return type == GDK_ENTER_NOTIFY || type == GDK_LEAVE_NOTIFY;
}

// Relies on GDK numbering its drag and drop types consecutively, from GDK_DRAG_ENTER (22) to
// GDK_DROP_FINISHED (27).
bool is_dnd(GdkEventType type) {
  return type >= GDK_DRAG_ENTER && type <= GDK_DROP_FINISHED;
}

// GDK delivers damage in the same expose record, so both types own a region.
bool is_expose(GdkEventType type) {
  return type == GDK_EXPOSE || type == GDK_DAMAGE;
}

// The range is 4 to 7, so double and triple clicks (5 and 6) are included; they carry an axes
// array as a single press does.
bool is_button(GdkEventType type) {
  return type >= GDK_BUTTON_PRESS && type <= GDK_BUTTON_RELEASE;
}

// The axes array belongs to the event, and only the device knows its length.
// Without a device the length is unknown, so the copy gets no axes rather
// than a pointer into the source's array.
gdouble* copy_axes(const gdouble* axes, GdkDevice* device) {
  if (axes == nullptr || device == nullptr) return nullptr;
  gint n = gdk_device_get_n_axes(device);
  // A device with 2 axes gives a block of 2 * 8 = 16 bytes, which gdk_event_free_fields later
  // hands to g_free.
  return n > 0 ? static_cast<gdouble*>(g_memdup2(axes, sizeof(gdouble) * n)) : nullptr;
}

}  // namespace

// Overwrites new_event without releasing anything in it, so the target must be raw memory or own
// nothing. On a null argument the target is left as it was.
void gdk_event_copy_construct(GdkEvent* new_event, GdkEvent* event) {
  const char* function = "void Orva::Gdk::gdk_event_copy_construct (GdkEvent *, GdkEvent *)";
  if (new_event == nullptr) {
    Orva::Private::log_assertion_failed(Private::log_domain, "event", 19, function,
                                        "new_event != NULL");
    return;
  }
  if (event == nullptr) {
    Orva::Private::log_assertion_failed(Private::log_domain, "event", 20, function,
                                        "event != NULL");
    return;
  }

  // After this plain copy both records share their pointers; the steps below give the new one its
  // own string, array, region or reference.
  std::memcpy(new_event, event, sizeof(GdkEvent));
  if (new_event->any.window != nullptr) g_object_ref(new_event->any.window);

  GdkEventType type = event->type;
  if (is_key(type)) {
    new_event->key.string = g_strdup(event->key.string);
  } else if (is_crossing(type)) {
    if (new_event->crossing.subwindow != nullptr) g_object_ref(new_event->crossing.subwindow);
  } else if (is_dnd(type)) {
    if (new_event->dnd.context != nullptr) g_object_ref(new_event->dnd.context);
  } else if (is_expose(type)) {
    if (event->expose.region != nullptr)
      new_event->expose.region = gdk_region_copy(event->expose.region);
  } else if (is_button(type)) {
    new_event->button.axes = copy_axes(event->button.axes, event->button.device);
  } else if (type == GDK_MOTION_NOTIFY) {
    new_event->motion.axes = copy_axes(event->motion.axes, event->motion.device);
  } else if (type == GDK_SETTING) {
    new_event->setting.name = g_strdup(event->setting.name);
  }
}

// Releases what the record owns but not the record itself, and leaves the stale pointers in place.
// The caller must overwrite or discard the record afterwards.
void gdk_event_free_fields(GdkEvent* event) {
  if (event == nullptr) {
    Orva::Private::log_assertion_failed(Private::log_domain, "event", 55,
                                        "void Orva::Gdk::gdk_event_free_fields (GdkEvent *)",
                                        "event != NULL");
    return;
  }

  if (event->any.window != nullptr) g_object_unref(event->any.window);

  GdkEventType type = event->type;
  if (is_key(type)) {
    // g_free and g_strdup accept null, so strings and axes need no test, unlike the object
    // references.
    g_free(event->key.string);
  } else if (is_crossing(type)) {
    if (event->crossing.subwindow != nullptr) g_object_unref(event->crossing.subwindow);
  } else if (is_dnd(type)) {
    if (event->dnd.context != nullptr) g_object_unref(event->dnd.context);
  } else if (is_expose(type)) {
    if (event->expose.region != nullptr) gdk_region_destroy(event->expose.region);
  } else if (is_button(type)) {
    g_free(event->button.axes);
  } else if (type == GDK_MOTION_NOTIFY) {
    g_free(event->motion.axes);
  } else if (type == GDK_SETTING) {
    g_free(event->setting.name);
  }
}

void gdk_event_assign(GdkEvent* dest, GdkEvent* src) {
  const char* function = "void Orva::Gdk::gdk_event_assign (GdkEvent *, GdkEvent *)";
  if (dest == nullptr) {
    Orva::Private::log_assertion_failed(Private::log_domain, "event", 89, function, "dest != NULL");
    return;
  }
  if (src == nullptr) {
    Orva::Private::log_assertion_failed(Private::log_domain, "event", 90, function, "src != NULL");
    return;
  }
  if (dest == src) return;

  // Everything the copy needs is taken before dest lets go of its own, so
  // objects shared by both records survive.
  GdkEvent copy;
  gdk_event_copy_construct(&copy, src);
  gdk_event_free_fields(dest);
  // Ownership moves to dest with the bytes, so copy must not be passed to gdk_event_free_fields.
  std::memcpy(dest, &copy, sizeof(GdkEvent));
}

// GDK's events are read in place as Event; the record must be the whole object.
static_assert(sizeof(Event) == sizeof(GdkEvent), "Event must have GdkEvent's size");
static_assert(std::is_standard_layout<Event>::value, "Event's record must lie at offset 0");

// Zeroing comes first because the copy returns early on a null event; the destructor then meets a
// GDK_NOTHING record with no window to release.
Event::Event(GdkEvent* event) {
  std::memset(&event_, 0, sizeof event_);
  event_.type = GDK_NOTHING;
  gdk_event_copy_construct(&event_, event);
}

Event::Event(const Event& other) {
  gdk_event_copy_construct(&event_, const_cast<GdkEvent*>(&other.event_));
}

Event& Event::operator=(const Event& other) {
  gdk_event_assign(&event_, const_cast<GdkEvent*>(&other.event_));
  return *this;
}

Event::~Event() {
  gdk_event_free_fields(&event_);
}

Window* Event::window() const {
  return Private::event_window(event_.any.window);
}

// Meaningful for enter and leave events, since crossing shares its storage with the other members
// of the union.
Window* Event::crossing_subwindow() const {
  return Private::event_window(event_.crossing.subwindow);
}

Window* Private::event_window(GdkWindow* window) {
  return Private::wrap_borrowed<Window>(window);
}

// The event stays in GDK's queue: gdk_event_peek returns a copy, which is freed here once the new
// Event has its own. The caller owns the result.
Event* event_peek() {
  GdkEvent* peeked = gdk_event_peek();
  if (peeked == nullptr) return nullptr;
  Event* event = new Event(peeked);
  gdk_event_free(peeked);
  return event;
}

// GDK queues a copy, so the caller keeps its event.
void event_put(const Event& event) {
  gdk_event_put(event.gdk_event());
}

Event* get_graphics_expose(Window* win) {
  if (win == nullptr) {
    Orva::Private::log_assertion_failed(
        Private::log_domain, "event", 203,
        "Orva::Gdk::Event *Orva::Gdk::get_graphics_expose (Orva::Gdk::Window *)", "win != 0");
    return nullptr;
  }
  // Waits for the server's answer; null means it reported that there is nothing more to expose.
  GdkEvent* expose = gdk_event_get_graphics_expose(win->gdk_window());
  if (expose == nullptr) return nullptr;
  Event* event = new Event(expose);
  gdk_event_free(expose);
  return event;
}

}  // namespace Gdk
}  // namespace Orva
