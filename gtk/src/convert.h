// Turning the toolkit's arguments into the library's, shared by the proxy
// functions of the class bridge and the marshal functions of toolkit
// signals. Records are viewed in place; objects are wrapped; strings are
// copied once.
#ifndef ORVA_GTK_SRC_CONVERT_H
#define ORVA_GTK_SRC_CONVERT_H

#include <gtk/gtk.h>
#include <orva/gdk/event-views.h>
#include <orva/gdk/event.h>
#include <orva/gdk/rectangle.h>
#include <orva/gtk/allocation.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/requisition.h>
#include <orva/gtk/selection-data.h>
#include <orva/gtk/style.h>
#include <orva/gtk/widget-enums.h>
#include <orva/gtk/widget.h>

#include <cstring>
#include <string>

namespace Orva {
namespace Gtk {
namespace Private {

// Plain values pass unchanged.
inline int convert(int value) {
  return value;
}
inline unsigned int convert(unsigned int value) {
  return value;
}

inline const Gdk::Event& convert(GdkEvent* event) {
  return Gdk::Event::view(event);
}
// The class functions that take the common event header get the whole event.
inline const Gdk::Event& convert(GdkEventAny* event) {
  return Gdk::Event::view(reinterpret_cast<GdkEvent*>(event));
}

#define ORVA_GTK_EVENT_VIEW(View)                                \
  inline const Gdk::View& convert(Gdk::View::GdkRecord* event) { \
    return Gdk::View::view(event);                               \
  }
ORVA_GTK_EVENT_VIEW(EventButton)
ORVA_GTK_EVENT_VIEW(EventScroll)
ORVA_GTK_EVENT_VIEW(EventMotion)
ORVA_GTK_EVENT_VIEW(EventExpose)
ORVA_GTK_EVENT_VIEW(EventKey)
ORVA_GTK_EVENT_VIEW(EventCrossing)
ORVA_GTK_EVENT_VIEW(EventConfigure)
ORVA_GTK_EVENT_VIEW(EventFocus)
ORVA_GTK_EVENT_VIEW(EventProperty)
ORVA_GTK_EVENT_VIEW(EventSelection)
ORVA_GTK_EVENT_VIEW(EventProximity)
ORVA_GTK_EVENT_VIEW(EventVisibility)
ORVA_GTK_EVENT_VIEW(EventClient)
#undef ORVA_GTK_EVENT_VIEW

// GtkAllocation is the toolkit's name for GdkRectangle, so one argument
// serves as either view.
class RectangleArg {
 public:
  explicit RectangleArg(GdkRectangle* area) : area_(area) {}
  operator const Gdk::Rectangle&() const { return Gdk::Rectangle::view(area_); }
  operator const Allocation&() const { return Allocation::view(area_); }

 private:
  GdkRectangle* area_;
};
inline RectangleArg convert(GdkRectangle* area) {
  return RectangleArg(area);
}
inline Requisition* convert(GtkRequisition* requisition) {
  return Requisition::view(requisition);
}
inline StateType convert(GtkStateType state) {
  return static_cast<StateType>(state);
}

// Selection records go to slots and methods that take them either as an
// out-parameter or read-only.
class SelectionDataArg {
 public:
  explicit SelectionDataArg(GtkSelectionData* data) : data_(data) {}
  operator SelectionData*() const { return SelectionData::view(data_); }
  operator const SelectionData&() const {
    return SelectionData::view(const_cast<const GtkSelectionData*>(data_));
  }

 private:
  GtkSelectionData* data_;
};
inline SelectionDataArg convert(GtkSelectionData* data) {
  return SelectionDataArg(data);
}

// Objects: the existing proxy, or one made by the factory of the nearest
// registered type. A proxy of another class gives null.
inline Widget* convert(GtkWidget* widget) {
  return widget ? dynamic_cast<Widget*>(Object::wrap(G_OBJECT(widget))) : nullptr;
}
inline Style* convert(GtkStyle* style) {
  return style ? dynamic_cast<Style*>(Object::_private_wrap(G_OBJECT(style), false)) : nullptr;
}
inline DragContext* convert(GdkDragContext* context) {
  return context ? dynamic_cast<DragContext*>(Object::_private_wrap(G_OBJECT(context), false))
                 : nullptr;
}

// Text: a null text gives an empty string.
inline std::string convert(const gchar* text) {
  return text ? std::string(text) : std::string();
}
// At most `length` bytes, and never past a zero byte: a signal whose text
// argument is not of static scope hands over a copy that ends at the first
// zero, so reading the full length could run past it. A negative length
// means the whole zero-terminated text.
inline std::string convert_text(const gchar* text, int length) {
  if (!text) return std::string();
  if (length < 0) return std::string(text);
  return std::string(text, strnlen(text, static_cast<std::size_t>(length)));
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_CONVERT_H
