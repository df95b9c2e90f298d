#include "orva/gtk/paned.h"

#include <orva/gdk/wrap-cast.h>

#include <string>

#include "orva/gtk/paned-class.h"

namespace Orva {
namespace Gtk {

Paned::Paned()
    : Container(
          reinterpret_cast<GtkContainer*>(g_object_new(Private::PanedClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkContainerClass*>(Private::PanedClass::original_class())) {}

Paned::Paned(GtkPaned* instance, GtkPanedClass* klass)
    : Container(reinterpret_cast<GtkContainer*>(instance),
                reinterpret_cast<GtkContainerClass*>(klass)) {}

Paned::~Paned() {}

void Paned::add1(Widget* child) {
  gtk_paned_add1(gtk_paned(), child->gtk_widget());
}

void Paned::add2(Widget* child) {
  gtk_paned_add2(gtk_paned(), child->gtk_widget());
}

void Paned::pack1(Widget* child, bool resize, bool shrink) {
  gtk_paned_pack1(gtk_paned(), child->gtk_widget(), resize, shrink);
}

void Paned::pack2(Widget* child, bool resize, bool shrink) {
  gtk_paned_pack2(gtk_paned(), child->gtk_widget(), resize, shrink);
}

void Paned::set_position(int position) {
  gtk_paned_set_position(gtk_paned(), position);
}

int Paned::position() const {
  return gtk_paned_get_position(gtk_paned());
}

namespace {

// The RC style that carries handle size `size`. 2.x sets style properties
// only through RC text, so the text binds a style to a widget path that no
// widget has, and the style the toolkit resolves for that path hands over
// its RC style. The toolkit keeps every parsed style for the process; the
// path is per size, so each size is parsed once.
GtkRcStyle* handle_size_rc_style(GtkWidget* widget, int size) {
  std::string name = "orva-paned-handle-size-" + std::to_string(size);
  GtkSettings* settings = gtk_widget_get_settings(widget);
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, name.c_str(), nullptr, GTK_TYPE_PANED);
  if (!style) {
    std::string text = "style \"" + name + "\" { GtkPaned::handle-size = " + std::to_string(size) +
                       " }\nwidget \"" + name + "\" style \"" + name + "\"\n";
    gtk_rc_parse_string(text.c_str());
    style = gtk_rc_get_style_by_paths(settings, name.c_str(), nullptr, GTK_TYPE_PANED);
  }
  return style ? style->rc_style : nullptr;
}

}  // namespace

void Paned::set_handle_size(int size) {
  // 2.x has no gtk_paned_set_handle_size: the size is a style property.
  if (GtkRcStyle* rc_style = handle_size_rc_style(gtk_widget(), size)) {
    gtk_widget_modify_style(gtk_widget(), rc_style);
  }
}

int Paned::handle_size() const {
  gint size = 0;
  gtk_widget_style_get(gtk_widget(), "handle-size", &size, nullptr);
  return size;
}

Widget* Paned::child1() const {
  return Gdk::Private::wrap_cast<Widget>(gtk_paned_get_child1(gtk_paned()));
}

Widget* Paned::child2() const {
  return Gdk::Private::wrap_cast<Widget>(gtk_paned_get_child2(gtk_paned()));
}

Private::ConcretePaned::~ConcretePaned() {}

}  // namespace Gtk
}  // namespace Orva
