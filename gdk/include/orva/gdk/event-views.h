// Typed, read-only views of GDK's event records. Each has exactly the layout
// of one GDK record, so the widget layer hands GDK's event to user code in
// place; the library never constructs, copies or destroys one.
#ifndef ORVA_GDK_EVENT_VIEWS_H
#define ORVA_GDK_EVENT_VIEWS_H

#include <gdk/gdk.h>
#include <orva/gdk/rectangle.h>

#include <type_traits>

namespace Orva {
namespace Gdk {

class Window;

namespace Private {
// The proxy of an event's window (not owned; null for none).
Window* event_window(GdkWindow* window);
}  // namespace Private

// What every GDK event record starts with: type, window and send flag.
template <typename View, typename Record>
class EventView {
 public:
  using GdkRecord = Record;

  // A view exists only as a reference into GDK's own event. A copy would duplicate pointers such
  // as the key string or the axes without owning them, and GDK frees those with the event.
  EventView() = delete;
  EventView(const EventView&) = delete;
  EventView& operator=(const EventView&) = delete;

  // A plain cast: the reference lasts only as long as the record, which must not be null.
  static const View& view(const Record* record) { return *reinterpret_cast<const View*>(record); }
  // The event's type is not checked. GdkEvent is a union, so the caller must pick the view that
  // fits event->type: EventKey for GDK_KEY_PRESS, say. The wrong view would read one record's
  // bytes as another's fields.
  static const View& view(const GdkEvent* event) { return *reinterpret_cast<const View*>(event); }

  GdkEventType type() const { return record_.type; }
  // Looked up again on each call, as the view has no room to cache the proxy without changing its
  // size.
  Window* window() const { return Private::event_window(record_.window); }
  bool send_event() const { return record_.send_event != 0; }
  const Record* gdk_record() const { return &record_; }

 protected:
  // The only data member. Another one, here or in a derived view, or a virtual function would
  // break the layout checks at the end of the header.
  Record record_;
};

// Double and triple clicks use this record too, so type() must be read to tell GDK_2BUTTON_PRESS
// from GDK_BUTTON_PRESS.
class EventButton : public EventView<EventButton, GdkEventButton> {
 public:
  unsigned int time() const { return record_.time; }
  // Relative to window(), while x_root() and y_root() are relative to the root window.
  double x() const { return record_.x; }
  double y() const { return record_.y; }
  double x_root() const { return record_.x_root; }
  double y_root() const { return record_.y_root; }
  // Null when the device is the plain mouse, so test it before indexing.
  const double* axes() const { return record_.axes; }
  // The modifiers and buttons as they were just before the event: pressing button 1 alone does not
  // yet show GDK_BUTTON1_MASK.
  unsigned int state() const { return record_.state; }
  unsigned int button() const { return record_.button; }
  GdkDevice* device() const { return record_.device; }
};

// On X11, GDK turns wheel buttons 4 to 7 into these events, which carry a direction in place of a
// button number and have no axes.
class EventScroll : public EventView<EventScroll, GdkEventScroll> {
 public:
  unsigned int time() const { return record_.time; }
  double x() const { return record_.x; }
  double y() const { return record_.y; }
  double x_root() const { return record_.x_root; }
  double y_root() const { return record_.y_root; }
  unsigned int state() const { return record_.state; }
  GdkScrollDirection direction() const { return record_.direction; }
  GdkDevice* device() const { return record_.device; }
};

class EventMotion : public EventView<EventMotion, GdkEventMotion> {
 public:
  unsigned int time() const { return record_.time; }
  double x() const { return record_.x; }
  double y() const { return record_.y; }
  double x_root() const { return record_.x_root; }
  double y_root() const { return record_.y_root; }
  const double* axes() const { return record_.axes; }
  unsigned int state() const { return record_.state; }
  // True when the window asked for motion hints; further motion may then be held back until the
  // program queries the pointer position.
  bool is_hint() const { return record_.is_hint != 0; }
  GdkDevice* device() const { return record_.device; }
};

class EventExpose : public EventView<EventExpose, GdkEventExpose> {
 public:
  // The bounding box of region(), so redrawing it covers at least what the region asks for.
  const Rectangle& area() const { return Rectangle::view(&record_.area); }
  // Owned by the event; a caller that keeps it needs its own gdk_region_copy.
  GdkRegion* region() const { return record_.region; }
  // How many more expose events follow.
  int count() const { return record_.count; }
};

class EventKey : public EventView<EventKey, GdkEventKey> {
 public:
  unsigned int time() const { return record_.time; }
  unsigned int state() const { return record_.state; }
  // The symbol after modifiers are applied: Shift can turn GDK_a into GDK_A, while
  // hardware_keycode() stays the same for that key.
  unsigned int keyval() const { return record_.keyval; }
  int length() const { return record_.length; }
  // Owned by the event and freed with it; length() gives its size in bytes.
  const char* string() const { return record_.string; }
  unsigned short hardware_keycode() const { return record_.hardware_keycode; }
  unsigned char group() const { return record_.group; }
};

class EventCrossing : public EventView<EventCrossing, GdkEventCrossing> {
 public:
  Window* subwindow() const { return Private::event_window(record_.subwindow); }
  unsigned int time() const { return record_.time; }
  double x() const { return record_.x; }
  double y() const { return record_.y; }
  double x_root() const { return record_.x_root; }
  double y_root() const { return record_.y_root; }
  // Tells an ordinary crossing from one caused by a grab or ungrab, which can arrive without the
  // pointer having moved.
  GdkCrossingMode mode() const { return record_.mode; }
  GdkNotifyType detail() const { return record_.detail; }
  bool focus() const { return record_.focus != 0; }
  unsigned int state() const { return record_.state; }
};

class EventConfigure : public EventView<EventConfigure, GdkEventConfigure> {
 public:
  int x() const { return record_.x; }
  int y() const { return record_.y; }
  int width() const { return record_.width; }
  int height() const { return record_.height; }
};

class EventFocus : public EventView<EventFocus, GdkEventFocus> {
 public:
  // True when the window gained the focus.
  bool in() const { return record_.in != 0; }
};

class EventProperty : public EventView<EventProperty, GdkEventProperty> {
 public:
  GdkAtom atom() const { return record_.atom; }
  unsigned int time() const { return record_.time; }
  // Says whether the property was set or deleted (GDK_PROPERTY_NEW_VALUE or GDK_PROPERTY_DELETE);
  // these are not modifier bits as in the pointer and key views.
  unsigned int state() const { return record_.state; }
};

class EventSelection : public EventView<EventSelection, GdkEventSelection> {
 public:
  GdkAtom selection() const { return record_.selection; }
  GdkAtom target() const { return record_.target; }
  // GDK_NONE in a selection notify event means that the owner could not deliver the requested
  // target.
  GdkAtom property() const { return record_.property; }
  unsigned int time() const { return record_.time; }
  // A native window id and not a proxy, since the requestor may belong to another process.
  GdkNativeWindow requestor() const { return record_.requestor; }
};

class EventProximity : public EventView<EventProximity, GdkEventProximity> {
 public:
  unsigned int time() const { return record_.time; }
  GdkDevice* device() const { return record_.device; }
};

class EventVisibility : public EventView<EventVisibility, GdkEventVisibility> {
 public:
  // An enumerated value, not a bit mask, so compare it for equality.
  GdkVisibilityState state() const { return record_.state; }
};

class EventClient : public EventView<EventClient, GdkEventClient> {
 public:
  GdkAtom message_type() const { return record_.message_type; }
  unsigned short data_format() const { return record_.data_format; }
  // The byte member of the record's data union. data_format() gives the unit in bits, 8, 16 or 32;
  // for the wider two the bytes must be read as shorts or longs. No terminating zero is promised.
  const char* data() const { return record_.data.b; }
};

// Each view is GDK's record and nothing else: the same size, and the record
// at offset 0 (standard layout), so every field lies where GDK puts it.
#define ORVA_GDK_CHECK_EVENT_VIEW(V)                                                          \
  static_assert(sizeof(V) == sizeof(V::GdkRecord), #V " must have its record's size");        \
  static_assert(alignof(V) == alignof(V::GdkRecord), #V " must have its record's alignment"); \
  static_assert(std::is_standard_layout<V>::value, #V " must keep its record at offset 0")
// A new view needs its own line here, since the casts in view() compile whatever the layout.
ORVA_GDK_CHECK_EVENT_VIEW(EventButton);
ORVA_GDK_CHECK_EVENT_VIEW(EventScroll);
ORVA_GDK_CHECK_EVENT_VIEW(EventMotion);
ORVA_GDK_CHECK_EVENT_VIEW(EventExpose);
ORVA_GDK_CHECK_EVENT_VIEW(EventKey);
ORVA_GDK_CHECK_EVENT_VIEW(EventCrossing);
ORVA_GDK_CHECK_EVENT_VIEW(EventConfigure);
ORVA_GDK_CHECK_EVENT_VIEW(EventFocus);
ORVA_GDK_CHECK_EVENT_VIEW(EventProperty);
ORVA_GDK_CHECK_EVENT_VIEW(EventSelection);
ORVA_GDK_CHECK_EVENT_VIEW(EventProximity);
ORVA_GDK_CHECK_EVENT_VIEW(EventVisibility);
ORVA_GDK_CHECK_EVENT_VIEW(EventClient);
#undef ORVA_GDK_CHECK_EVENT_VIEW

}  // namespace Gdk
}  // namespace Orva

#endif
