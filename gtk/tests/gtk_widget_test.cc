// Widget operations: flags, re-parenting, windows, styles, drag set-up and
// the geometry records.
#include <gtest/gtest.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/visual.h>
#include <orva/gdk/window.h>
#include <orva/gtk/button.h>
#include <orva/gtk/container.h>
#include <orva/gtk/rc-style.h>
#include <orva/gtk/style.h>
#include <orva/gtk/widget.h>

#include <vector>

#include "gtk-test-env.h"
#include "lambda-slot.h"

using namespace Orva;
using gtk_test::connect_lambda;

namespace {

// Makes a box the way toolkit code would and then wraps it, so the proxy does not come from a
// library constructor. Taking the floating reference leaves the caller with one, which release()
// gives back.
Gtk::Container* toolkit_box() {
  GtkWidget* box = gtk_hbox_new(FALSE, 0);
  g_object_ref_sink(box);
  return dynamic_cast<Gtk::Container*>(Object::wrap(G_OBJECT(box)));
}

// Destroying first detaches the widget from its parent and its children while the caller's
// reference keeps it valid; the unref then gives up that reference. The pointer is dead
// afterwards.
void release(Gtk::Widget* widget) {
  widget->destroy();
  widget->unref();
}

// The button stays alive without a container. ref() must come before sink(), or dropping the
// floating reference would free it.
Gtk::Button* owned_button() {
  Gtk::Button* button = new Gtk::Button;
  button->ref();
  button->sink();
  return button;
}

}  // namespace

TEST(Widget, FlagTestsCombineTheRightBits) {
  Gtk::Container* box = toolkit_box();
  Gtk::Button* button = new Gtk::Button;
  // The box takes over the button's floating reference, so the button goes with the box and is not
  // released separately.
  box->add(button);
  button->show();
  EXPECT_TRUE(button->visible());
  // Nothing here is inside a window, so the button can be marked visible but cannot be mapped.
  EXPECT_FALSE(button->mapped());
  EXPECT_FALSE(button->drawable());  // visible but unmapped

  EXPECT_TRUE(button->sensitive());
  box->set_sensitive(false);
  EXPECT_TRUE(button->flags() & Gtk::Widget::SENSITIVE);  // its own bit is still set
  // The answer needs the parent's side as well as the widget's own bit, which is why it changes
  // here although nothing was set on the button.
  EXPECT_FALSE(button->sensitive());
  box->set_sensitive(true);
  EXPECT_TRUE(button->sensitive());

  button->set_can_focus(false);
  EXPECT_FALSE(button->can_focus());
  button->set_can_focus(true);
  EXPECT_TRUE(button->can_focus());
  button->set_can_default(true);
  EXPECT_TRUE(button->can_default());
  release(box);
}

TEST(Widget, SetParentMovesRemovesAndReAdds) {
  Gtk::Container* first = toolkit_box();
  Gtk::Container* second = toolkit_box();
  Gtk::Button* button = new Gtk::Button;
  std::vector<Gtk::Widget*> previous_parents;
  connect_lambda(button->sig_parent_set(),
                 [&](Gtk::Widget* previous) { previous_parents.push_back(previous); });

  button->set_parent(first);
  EXPECT_EQ(button->parent(), first);
  EXPECT_FALSE(button->floating());  // the container took the floating reference
  // The test holds no reference at this point, so the button survives the gap between the
  // containers only because set_parent keeps it alive.
  button->set_parent(second);
  EXPECT_EQ(button->parent(), second);
  EXPECT_TRUE(button->contained_by(second));
  EXPECT_FALSE(button->contained_by(first));
  EXPECT_FALSE(button->contained_by(nullptr));

  // Into the parent it is already in: out and in again.
  previous_parents.clear();
  button->set_parent(second);
  EXPECT_EQ(button->parent(), second);
  // Two signals: the removal reports the second box as the previous parent, and the addition
  // reports none.
  EXPECT_EQ(previous_parents, (std::vector<Gtk::Widget*>{second, nullptr}));

  // Out of every parent: alive while someone else holds it.
  button->ref();
  button->set_parent(nullptr);
  EXPECT_EQ(button->parent(), nullptr);
  // The container's reference is gone and the test's is the only one left, so the unref below
  // frees the button.
  EXPECT_EQ(button->g_object()->ref_count, 1u);
  EXPECT_EQ(button->toplevel_container(), button);  // a button is its own top
  button->unref();
  release(first);
  release(second);
}

TEST(Widget, ToplevelWindowColormapAndStyleAreWrapped) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  Gtk::Button* button = new Gtk::Button;
  gtk_container_add(GTK_CONTAINER(window), button->gtk_widget());
  EXPECT_EQ(button->window(), nullptr);  // not realized
  gtk_widget_show_all(window);
  // Mapping is completed by events, so the loop has to run before the windows can be compared.
  gtk_test::pump_until([&] { return button->mapped(); });
  ASSERT_NE(button->window(), nullptr);
  EXPECT_EQ(button->window()->gdk_window(), window->window);  // no window of its own
  ASSERT_NE(button->toplevel_container(), nullptr);
  EXPECT_EQ(button->toplevel_container()->gtk_widget(), window);
  ASSERT_NE(button->colormap(), nullptr);
  EXPECT_EQ(button->colormap()->gdk_colormap(), gtk_widget_get_colormap(button->gtk_widget()));
  EXPECT_EQ(button->visual()->gdk_visual(), gtk_widget_get_visual(button->gtk_widget()));
  // The window held the only lasting reference to the button, so both end here.
  gtk_widget_destroy(window);
}

namespace {

// A widget that manages its own window, as self-realizing subclasses do.
class WindowedWidget : public Gtk::Widget {
 public:
  // Makes set_window, which is meant for subclasses, callable from a test.
  void use_window(Gdk::Window* window) { set_window(window); }
};

}  // namespace

TEST(Widget, SetWindowMovesOneReference) {
  GtkWidget* toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Child windows need an existing parent window, and realizing creates it without showing
  // anything.
  gtk_widget_realize(toplevel);
  GdkWindowAttr attributes = {};
  attributes.window_type = GDK_WINDOW_CHILD;
  attributes.wclass = GDK_INPUT_OUTPUT;
  attributes.width = attributes.height = 10;
  // With a mask of 0 the optional attributes, such as the position, are ignored; the type, class
  // and size set above are still read.
  GdkWindow* first = gdk_window_new(toplevel->window, &attributes, 0);
  GdkWindow* second = gdk_window_new(toplevel->window, &attributes, 0);
  Gdk::Window* first_proxy = dynamic_cast<Gdk::Window*>(Object::wrap(G_OBJECT(first)));
  Gdk::Window* second_proxy = dynamic_cast<Gdk::Window*>(Object::wrap(G_OBJECT(second)));
  ASSERT_NE(first_proxy, nullptr);
  ASSERT_NE(second_proxy, nullptr);
  // Counted after wrapping, so that references taken for the proxies are already included and
  // later changes come from the widget alone.
  guint first_count = G_OBJECT(first)->ref_count;
  guint second_count = G_OBJECT(second)->ref_count;

  WindowedWidget* widget = new WindowedWidget;
  widget->ref();
  widget->sink();
  widget->use_window(first_proxy);
  EXPECT_EQ(G_OBJECT(first)->ref_count, first_count + 1);
  widget->use_window(first_proxy);  // the same window: no change
  EXPECT_EQ(G_OBJECT(first)->ref_count, first_count + 1);
  widget->use_window(second_proxy);
  // Switching windows drops the reference to the old one and takes one on the new one. A missed
  // step would leak a window or free it too early.
  EXPECT_EQ(G_OBJECT(first)->ref_count, first_count);
  EXPECT_EQ(G_OBJECT(second)->ref_count, second_count + 1);
  EXPECT_EQ(widget->window(), second_proxy);
  // Null gives the window up, so the widget holds nothing when it is released.
  widget->use_window(nullptr);
  EXPECT_EQ(G_OBJECT(second)->ref_count, second_count);
  EXPECT_EQ(widget->window(), nullptr);
  widget->unref();
  gdk_window_destroy(first);
  gdk_window_destroy(second);
  gtk_widget_destroy(toplevel);
}

TEST(Widget, SetStyleHandsTheFloatingStyleToTheToolkit) {
  Gtk::Button* button = owned_button();
  Gtk::Style* style = new Gtk::Style;
  EXPECT_TRUE(style->floating());
  // The button takes over the floating reference, so the test must not unref the style afterwards.
  button->set_style(style);
  EXPECT_FALSE(style->floating());
  EXPECT_EQ(button->gtk_widget()->style, style->gtk_style());
  EXPECT_EQ(button->style(), style);
  // Exactly the toolkit's reference (the widget's own) is left.
  EXPECT_EQ(style->g_object()->ref_count, 1u);
  release(button);
}

TEST(Widget, DragSetUpWithoutTargetsIsRefused) {
  Gtk::Button* button = owned_button();
  {
    // The catcher lives just for the two refused calls, so the two messages are certain to be
    // theirs.
    gtk_test::LogCatcher logs({"Orva::Gtk"});
    button->drag_source_set(GDK_BUTTON1_MASK, {}, GDK_ACTION_COPY);
    button->drag_dest_set(GTK_DEST_DEFAULT_ALL, {}, GDK_ACTION_COPY);
    ASSERT_EQ(logs.messages().size(), 2u);
    EXPECT_NE(logs.messages()[0].find("assertion `!targets.empty ()' failed"), std::string::npos);
    EXPECT_NE(logs.messages()[0].find("file widget: line "), std::string::npos);
  }
  // The toolkit keeps a widget's drag source and drop site under these two keys. Null in both
  // shows that the refused calls stopped before reaching it.
  EXPECT_EQ(g_object_get_data(button->g_object(), "gtk-site-data"), nullptr);
  EXPECT_EQ(g_object_get_data(button->g_object(), "gtk-drag-dest"), nullptr);

  std::vector<Gtk::DragTargetEntry> targets = {{"text/plain", 1, 0}, {"STRING", 2, 0}};
  button->drag_source_set(GDK_BUTTON1_MASK, targets, GDK_ACTION_COPY);
  button->drag_dest_set(GTK_DEST_DEFAULT_ALL, targets, GDK_ACTION_COPY);
  EXPECT_NE(g_object_get_data(button->g_object(), "gtk-site-data"), nullptr);
  GtkTargetList* list = gtk_drag_dest_get_target_list(button->gtk_widget());
  guint info = 0;
  EXPECT_TRUE(gtk_target_list_find(list, gdk_atom_intern("STRING", FALSE), &info));
  // The second member of an entry is the info number: STRING was given 2 and is found again with
  // 2.
  EXPECT_EQ(info, 2u);
  release(button);
}

TEST(Widget, NullColormapIsRefused) {
  Gtk::Button* button = owned_button();
  GdkColormap* before = gtk_widget_get_colormap(button->gtk_widget());
  gtk_test::LogCatcher logs({"Orva::Gtk"});
  button->set_colormap(nullptr);
  Gtk::Widget::push_colormap(nullptr);
  EXPECT_EQ(logs.messages().size(), 2u);
  // Both calls were refused with one message each, and the button still resolves to the colormap
  // it had before.
  EXPECT_EQ(gtk_widget_get_colormap(button->gtk_widget()), before);
  release(button);
}

TEST(Widget, PopupMovesThenShows) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  Gtk::Widget* proxy = dynamic_cast<Gtk::Widget*>(Object::wrap(G_OBJECT(window)));
  proxy->popup(40, 30);
  EXPECT_TRUE(proxy->visible());
  gtk_test::pump_until([&] { return proxy->mapped(); });
  // Starts off at values the test does not expect, so a call that filled in nothing would fail.
  int x = -1, y = -1;
  gtk_window_get_position(GTK_WINDOW(window), &x, &y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  gtk_widget_destroy(window);
}

TEST(Widget, NameStateAndSizeForwarding) {
  Gtk::Button* button = owned_button();
  button->set_name("orva-button");
  EXPECT_EQ(button->name(), "orva-button");
  button->set_state(Gtk::STATE_PRELIGHT);
  EXPECT_EQ(button->state(), Gtk::STATE_PRELIGHT);
  button->set_usize(33, 44);
  Gtk::Requisition requisition;
  button->size_request(requisition);
  // The size set by hand replaces the one the button would work out for itself, so the request is
  // exactly 33 by 44.
  EXPECT_EQ(requisition, Gtk::Requisition(33, 44));
  button->size_allocate(Gtk::Allocation(1, 2, 3, 4));
  // The button has no window here, yet the rectangle is stored just as given.
  EXPECT_EQ(button->allocation(), Gtk::Allocation(1, 2, 3, 4));
  release(button);
}

TEST(Requisition, Comparison) {
  EXPECT_TRUE(Gtk::Requisition(3, 4) == Gtk::Requisition(3, 4));
  // The same two numbers swapped, so a comparison that mixed up width and height would fail.
  EXPECT_TRUE(Gtk::Requisition(3, 4) != Gtk::Requisition(4, 3));
  Gtk::Requisition r;
  r.set(5, 6);
  EXPECT_EQ(r, Gtk::Requisition(5, 6));
}

// The toolkit copies a resource style and keeps no reference to the one it
// was given, so a fresh style applied to a button and then to its label must
// outlive the first call.
TEST(Widget, ResourceStyleAppliedToTwoWidgetsLivesAsLongAsThey) {
  Gtk::Button* button = owned_button();
  // Setting the label text makes the toolkit create a label as the button's child, which is the
  // second widget the test needs.
  gtk_button_set_label(button->gtk_button(), "label");
  Gtk::Widget* label = button->child();
  ASSERT_NE(label, nullptr);
  Gtk::RcStyle* rc_style = new Gtk::RcStyle;
  GObject* alive = rc_style->g_object();
  g_object_add_weak_pointer(alive, reinterpret_cast<gpointer*>(&alive));
  {
    gtk_test::LogCatcher logs({"Gtk", "GLib-GObject", "Orva", "Orva::Gtk"});
    button->modify_style(rc_style);
    // Stops the test here if the first call freed the style, since the next lines would use it.
    ASSERT_NE(alive, nullptr);
    EXPECT_FALSE(rc_style->floating());
    label->modify_style(rc_style);
    EXPECT_NE(alive, nullptr);
    EXPECT_TRUE(logs.messages().empty());
  }
  EXPECT_NE(gtk_widget_get_modifier_style(label->gtk_widget()), nullptr);
  // The widgets hold the only references: they go with the widgets.
  release(button);
  EXPECT_EQ(alive, nullptr);
}

TEST(Widget, StylesTheToolkitMakesWrapAsStyles) {
  Gtk::Button* button = owned_button();
  std::vector<Gtk::Style*> previous;
  // The signal passes the style being replaced, not the new one, so the last entry is what the
  // button had before set_style.
  connect_lambda(button->sig_style_set(), [&](Gtk::Style* style) { previous.push_back(style); });
  button->ensure_style();
  Gtk::Style* made = button->style();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gtk_style(), button->gtk_widget()->style);
  // Wrapping the same style again must find the existing proxy, so pointers to proxies can be
  // compared.
  EXPECT_EQ(made, Object::wrap(G_OBJECT(button->gtk_widget()->style)));

  button->set_style(new Gtk::Style);
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(previous.back(), made);
  release(button);
}

// The toolkit keeps no reference to a pushed colormap.
TEST(Widget, PushedColormapLivesUntilPopped) {
  Gdk::Colormap* colormap = new Gdk::Colormap(*Gdk::Visual::system());
  GObject* alive = colormap->g_object();
  g_object_add_weak_pointer(alive, reinterpret_cast<gpointer*>(&alive));
  // The library takes over the floating reference and holds it until the matching pop, so the test
  // releases nothing itself.
  Gtk::Widget::push_colormap(colormap);
  ASSERT_NE(alive, nullptr);
  EXPECT_FALSE(colormap->floating());
  // Widgets made meanwhile read the stack.
  GtkWidget* made = gtk_label_new("x");
  g_object_ref_sink(made);
  gtk_widget_destroy(made);
  g_object_unref(made);
  EXPECT_NE(alive, nullptr);
  Gtk::Widget::pop_colormap();
  // The pop dropped the last reference; the label made in between is gone and holds none.
  EXPECT_EQ(alive, nullptr);
}
