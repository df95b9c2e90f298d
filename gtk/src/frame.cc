/*
 * Builds frames and forwards their label and shadow settings to the toolkit, wrapping label
 * widgets on the way back.
 */
#include "orva/gtk/frame.h"

#include <orva/gdk/wrap-cast.h>

#include "orva/gtk/frame-class.h"

namespace Orva {
namespace Gtk {

Frame::Frame()
    : Bin(reinterpret_cast<GtkBin*>(g_object_new(Private::FrameClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkBinClass*>(Private::FrameClass::original_class())) {}

Frame::Frame(GtkFrame* instance, GtkFrameClass* klass)
    : Bin(reinterpret_cast<GtkBin*>(instance), reinterpret_cast<GtkBinClass*>(klass)) {}

// c_str() is never null, so an empty string still reaches the toolkit as a label text, not as an
// absent label.
Frame::Frame(const std::string& label) : Frame(label.c_str()) {}

// The base starts out empty and is bound to the new instance by init_from_g_object, so no frame
// method may be called before that line.
Frame::Frame(const char* label) : Bin(nullptr, nullptr) {
  GtkWidget* frame = gtk_frame_new(label);
  init_from_g_object(G_OBJECT(frame), G_OBJECT_GET_CLASS(frame));
}

Frame::~Frame() {}

// A null label removes the current label widget.
void Frame::set_label_widget(Widget* label) {
  gtk_frame_set_label_widget(gtk_frame(), label ? label->gtk_widget() : nullptr);
}

Widget* Frame::label_widget() {
  return Gdk::Private::wrap_cast<Widget>(gtk_frame_get_label_widget(gtk_frame()));
}

const Widget* Frame::label_widget() const {
  return Gdk::Private::wrap_cast<Widget>(gtk_frame_get_label_widget(gtk_frame()));
}

void Frame::set_label_align(float x, float y) {
  gtk_frame_set_label_align(gtk_frame(), x, y);
}

// The cast relies on ShadowType having the same values as GtkShadowType.
void Frame::set_shadow_type(ShadowType type) {
  gtk_frame_set_shadow_type(gtk_frame(), static_cast<GtkShadowType>(type));
}

}  // namespace Gtk
}  // namespace Orva
