#include "orva/gtk/notebook.h"

#include <orva/gdk/wrap-cast.h>

#include "marshal.h"
#include "orva/gtk/notebook-class.h"
#include "private-util.h"
#include "proxy-dispatch.h"
#include "text-label.h"
#include "toolkit-widget.h"

namespace Orva {
namespace Gtk {

namespace Private {
namespace {

// Visible to any GLib code: the toolkit's page argument (opaque in 2.x) of
// the page being switched to, on the page's child, while the bridged switch
// runs.
constexpr const char* page_key = "__orva_notebook_page";

// A new shown label for `text`; null for no text.
Widget* label_for(const char* text) {
  if (!text) return nullptr;
  Widget* label = new_text_label(text);
  label->show();
  return label;
}

// The toolkit passes its page argument, which 2.x keeps opaque; the slot gets
// the page's number and its child, looked up by the number.
void notebook_page_marshal(GObject* instance, gpointer, guint page_num, gpointer data) {
  auto* slot =
      static_cast<const Slot2<void, int, Widget*>*>(static_cast<ConnectionImpl*>(data)->slot());
  GtkWidget* child = gtk_notebook_get_nth_page(GTK_NOTEBOOK(instance), static_cast<gint>(page_num));
  slot->invoke(static_cast<int>(page_num), Gdk::Private::wrap_cast<Widget>(child));
}

constexpr HandWrittenMarshal<Slot2<void, int, Widget*>, &notebook_page_marshal>
    slot2_notebook_callback{};

}  // namespace
}  // namespace Private

Notebook::Notebook()
    : Container(reinterpret_cast<GtkContainer*>(
                    g_object_new(Private::NotebookClass::proxy_type(), nullptr)),
                reinterpret_cast<GtkContainerClass*>(Private::NotebookClass::original_class())) {}

Notebook::Notebook(GtkNotebook* instance, GtkNotebookClass* klass)
    : Container(reinterpret_cast<GtkContainer*>(instance),
                reinterpret_cast<GtkContainerClass*>(klass)) {}

Notebook::~Notebook() {}

int Notebook::append_page(Widget* child, Widget* tab_label, Widget* menu_label) {
  gtk_notebook_append_page_menu(gtk_notebook(), Private::toolkit_widget(child),
                                Private::toolkit_widget(tab_label),
                                Private::toolkit_widget(menu_label));
  return page_number(child);
}

int Notebook::append_page(Widget* child, const char* tab_label, const char* menu_label) {
  return append_page(child, Private::label_for(tab_label), Private::label_for(menu_label));
}

int Notebook::append_page(Widget* child, const std::string& tab_label) {
  return append_page(child, tab_label.c_str());
}

int Notebook::append_page(Widget* child, const std::string& tab_label,
                          const std::string& menu_label) {
  return append_page(child, tab_label.c_str(), menu_label.c_str());
}

int Notebook::insert_page(Widget* child, int position, Widget* tab_label, Widget* menu_label) {
  return gtk_notebook_insert_page_menu(gtk_notebook(), Private::toolkit_widget(child),
                                       Private::toolkit_widget(tab_label),
                                       Private::toolkit_widget(menu_label), position);
}

int Notebook::insert_page(Widget* child, int position, const char* tab_label,
                          const char* menu_label) {
  return insert_page(child, position, Private::label_for(tab_label),
                     Private::label_for(menu_label));
}

int Notebook::insert_page(Widget* child, int position, const std::string& tab_label) {
  return insert_page(child, position, tab_label.c_str());
}

int Notebook::insert_page(Widget* child, int position, const std::string& tab_label,
                          const std::string& menu_label) {
  return insert_page(child, position, tab_label.c_str(), menu_label.c_str());
}

void Notebook::remove_page(int page_num) {
  gtk_notebook_remove_page(gtk_notebook(), page_num);
}

int Notebook::page_number(const Widget* child) const {
  return gtk_notebook_page_num(gtk_notebook(), Private::toolkit_widget(child));
}

Widget* Notebook::child(int page_num) const {
  return Gdk::Private::wrap_cast<Widget>(gtk_notebook_get_nth_page(gtk_notebook(), page_num));
}

void Notebook::set_current_page(int page_num) {
  gtk_notebook_set_page(gtk_notebook(), page_num);
}

int Notebook::current_page() const {
  return gtk_notebook_get_current_page(gtk_notebook());
}

void Notebook::next_page() {
  gtk_notebook_next_page(gtk_notebook());
}

void Notebook::previous_page() {
  gtk_notebook_prev_page(gtk_notebook());
}

void Notebook::set_tab_label(int page_num, Widget* label) {
  GtkWidget* page = gtk_notebook_get_nth_page(gtk_notebook(), page_num);
  if (page) gtk_notebook_set_tab_label(gtk_notebook(), page, Private::toolkit_widget(label));
}

// The label is made only for a page that exists, so none is left floating.
void Notebook::set_tab_label(int page_num, const char* text) {
  if (gtk_notebook_get_nth_page(gtk_notebook(), page_num))
    set_tab_label(page_num, Private::label_for(text));
}

void Notebook::set_tab_label(int page_num, const std::string& text) {
  set_tab_label(page_num, text.c_str());
}

Widget* Notebook::tab_label(int page_num) const {
  GtkWidget* page = gtk_notebook_get_nth_page(gtk_notebook(), page_num);
  if (!page) return nullptr;
  return Gdk::Private::wrap_cast<Widget>(gtk_notebook_get_tab_label(gtk_notebook(), page));
}

void Notebook::set_menu_label(int page_num, Widget* label) {
  GtkWidget* page = gtk_notebook_get_nth_page(gtk_notebook(), page_num);
  if (page) gtk_notebook_set_menu_label(gtk_notebook(), page, Private::toolkit_widget(label));
}

void Notebook::set_menu_label(int page_num, const char* text) {
  if (gtk_notebook_get_nth_page(gtk_notebook(), page_num))
    set_menu_label(page_num, Private::label_for(text));
}

void Notebook::set_menu_label(int page_num, const std::string& text) {
  set_menu_label(page_num, text.c_str());
}

Widget* Notebook::menu_label(int page_num) const {
  GtkWidget* page = gtk_notebook_get_nth_page(gtk_notebook(), page_num);
  if (!page) return nullptr;
  return Gdk::Private::wrap_cast<Widget>(gtk_notebook_get_menu_label(gtk_notebook(), page));
}

void Notebook::move_page(int page_num, int position) {
  GtkWidget* page = gtk_notebook_get_nth_page(gtk_notebook(), page_num);
  if (page) gtk_notebook_reorder_child(gtk_notebook(), page, position);
}

void Notebook::set_tab_position(PositionType position) {
  gtk_notebook_set_tab_pos(gtk_notebook(), static_cast<GtkPositionType>(position));
}

void Notebook::set_show_border(bool show) {
  gtk_notebook_set_show_border(gtk_notebook(), show ? TRUE : FALSE);
}

void Notebook::set_show_tabs(bool show) {
  gtk_notebook_set_show_tabs(gtk_notebook(), show ? TRUE : FALSE);
}

void Notebook::set_homogeneous_tabs(bool homogeneous) {
  gtk_notebook_set_homogeneous_tabs(gtk_notebook(), homogeneous ? TRUE : FALSE);
}

void Notebook::set_scrollable(bool scrollable) {
  gtk_notebook_set_scrollable(gtk_notebook(), scrollable ? TRUE : FALSE);
}

void Notebook::set_has_popup(bool has_popup) {
  if (has_popup) {
    gtk_notebook_popup_enable(gtk_notebook());
  } else {
    gtk_notebook_popup_disable(gtk_notebook());
  }
}

void Notebook::switch_page_proxy(GtkNotebook* notebook, GtkNotebookPage* page, guint page_num) {
  Notebook* proxy = Private::bridged_proxy<Notebook>(notebook);
  GtkWidget* child = gtk_notebook_get_nth_page(notebook, static_cast<gint>(page_num));
  if (!proxy)
    return Private::call_toolkit<&GtkNotebookClass::switch_page>(notebook, page, page_num);
  if (!child) {
    // A number naming no page: nothing to tell the hooks.
    return Private::call_original<&GtkNotebookClass::switch_page>(proxy, page, page_num);
  }
  // The child stays alive through the hooks, and a nested switch to the
  // same page finds its own record and leaves the outer one in place.
  g_object_ref(child);
  gpointer outer = g_object_get_data(G_OBJECT(child), Private::page_key);
  g_object_set_data(G_OBJECT(child), Private::page_key, page);
  Widget* widget = Gdk::Private::wrap_cast<Widget>(child);
  proxy->switch_page_impl(static_cast<int>(page_num), widget);
  proxy->on_switch_page(static_cast<int>(page_num), widget);
  g_object_set_data(G_OBJECT(child), Private::page_key, outer);
  g_object_unref(child);
}

void Notebook::switch_page_impl(int page_num, Widget* page) {
  GtkWidget* child = Private::toolkit_widget(page);
  gpointer record = child ? g_object_get_data(G_OBJECT(child), Private::page_key) : nullptr;
  if (!record) {
    // Called directly rather than by the toolkit: the page must hold this
    // child. The page argument 2.x hands to its switch is the page's child
    // widget (its page records are private), so that is what is passed on.
    bool is_page = child && gtk_notebook_page_num(gtk_notebook(), child) >= 0;
    record = is_page ? child : nullptr;
    if (!record) {
      Orva::Private::log_invariant_failed(
          Private::log_domain, "notebook", __LINE__,
          "virtual void Orva::Gtk::Notebook::switch_page_impl (int, Orva::Gtk::Widget *)",
          "p != 0");
    }
  }
  Private::call_original<&GtkNotebookClass::switch_page>(
      this, static_cast<GtkNotebookPage*>(record), static_cast<guint>(page_num));
}

const TypedWrapSignal<Slot2<void, int, Widget*>> Notebook::switch_page_signal(
    "switch_page", Private::slot2_notebook_callback);

// BEGIN GENERATED by gtk/tools/bridge from src/notebook.members
// END GENERATED

}  // namespace Gtk
}  // namespace Orva
