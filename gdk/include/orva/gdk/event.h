// An owning copy of a GDK event. The record is GDK's own union, so a
// `const Event&` can also refer in place to an event that GDK owns; an Event
// made by this library owns the window, subwindow, drag context, key text,
// expose region, axes and setting name that its record points to.
#ifndef ORVA_GDK_EVENT_H
#define ORVA_GDK_EVENT_H

#include <gdk/gdk.h>

namespace Orva {
namespace Gdk {

class Window;

// Functions on GDK event records that give a record its own references and
// copies, so that it outlives the event it was copied from.
void gdk_event_copy_construct(GdkEvent* new_event, GdkEvent* event);
void gdk_event_free_fields(GdkEvent* event);
void gdk_event_assign(GdkEvent* dest, GdkEvent* src);

class Event {
 public:
  // A copy of `event`; a null `event` is reported and gives an empty
  // record of type GDK_NOTHING.
  explicit Event(GdkEvent* event);
  Event(const Event& other);
  Event& operator=(const Event& other);
  ~Event();

  GdkEventType type() const { return event_.type; }
  bool send_event() const { return event_.any.send_event != 0; }
  // The event's window (not owned; null for none).
  Window* window() const;
  // Meaningful for enter and leave events only.
  Window* crossing_subwindow() const;

  GdkEvent* gdk_event() { return &event_; }
  const GdkEvent* gdk_event() const { return &event_; }
  // A GDK event seen in place, valid as long as GDK's event.
  static const Event& view(const GdkEvent* event) { return *reinterpret_cast<const Event*>(event); }

 private:
  GdkEvent event_;
};

// The next event in GDK's queue, copied (the caller deletes it); null when
// the queue is empty.
Event* event_peek();
// Queues a copy of `event`.
void event_put(const Event& event);
// Waits for a graphics-expose event on `window`; null when none arrives.
// The caller deletes the result.
Event* get_graphics_expose(Window* window);

}  // namespace Gdk
}  // namespace Orva

#endif
