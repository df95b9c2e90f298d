// The container classes: their bridged iteration and focus, packing and
// layout as the toolkit allocates it, and the toolkit's own containers
// wrapped to their classes.
#include <gtest/gtest.h>
#include <orva/gtk/adjustment.h>
#include <orva/gtk/box-class.h>
#include <orva/gtk/button-box-class.h>
#include <orva/gtk/button.h>
#include <orva/gtk/frame-class.h>
#include <orva/gtk/hbox-class.h>
#include <orva/gtk/hbutton-box-class.h>
#include <orva/gtk/hpaned-class.h>
#include <orva/gtk/hscale-class.h>
#include <orva/gtk/paned-class.h>
#include <orva/gtk/range-class.h>
#include <orva/gtk/scale-class.h>
#include <orva/gtk/table-class.h>
#include <orva/gtk/vbox-class.h>
#include <orva/gtk/vbutton-box-class.h>
#include <orva/gtk/vpaned-class.h>
#include <orva/gtk/vscale-class.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::LambdaSlot;
using gtk_test::pump_until;
using gtk_test::show_in_toplevel;
using gtk_test::unregistered_child_of;

namespace {
// Checks the container proxies against a live toolkit, partly through layout and focus on a real X
// display. Tests that need geometry, mapping or focus put the container in a toplevel, pump events
// until the expected state arrives, and then compare allocations or flags; destroying that window
// releases the widgets inside. The others sink the floating reference themselves, and end with
// destroy followed by unref. Small subclasses override the iteration and focus hooks, so that
// calls starting in the toolkit can be seen arriving in C++.
const GLogLevelFlags kWarningsAndCriticals =
    GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
}  // namespace

namespace {

// A named function rather than a lambda, but it fits the same table. The arguments give value 0 in
// the range 0 to 1, steps of 1 and an empty page.
GObject* adjustment() {
  return G_OBJECT(gtk_adjustment_new(0, 0, 1, 1, 1, 0));
}

}  // namespace

// The objects come from the toolkit's own constructors, so the proxy class has to be chosen from
// the GType at run time. Besides the made-up subclasses, two toolkit types show the climb to an
// ancestor: GtkAspectFrame ends at Gtk::Frame, and GtkHScrollbar goes up as far as the range
// class.
TEST(Containers, ToolkitMadeObjectsWrapToTheirClass) {
  struct Case {
    const char* what;
    std::function<GObject*()> make;
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkHBox", [] { return G_OBJECT(gtk_hbox_new(FALSE, 0)); }, typeid(Gtk::HBox)},
      {"GtkVBox", [] { return G_OBJECT(gtk_vbox_new(FALSE, 0)); }, typeid(Gtk::VBox)},
      // A subclass of a registered type takes its nearest registered class.
      {"GtkHBox subclass",
       [] {
         return G_OBJECT(g_object_new(unregistered_child_of(GTK_TYPE_HBOX, "TestHBox"), nullptr));
       },
       typeid(Gtk::HBox)},
      {"GtkBox subclass",
       [] {
         // GtkBox is abstract, so an instance can be had only through a subclass. Its proxy is
         // then the library's ConcreteBox.
         return G_OBJECT(g_object_new(unregistered_child_of(GTK_TYPE_BOX, "TestBox"), nullptr));
       },
       typeid(Gtk::Private::ConcreteBox)},
      {"GtkHButtonBox", [] { return G_OBJECT(gtk_hbutton_box_new()); }, typeid(Gtk::HButtonBox)},
      {"GtkVButtonBox", [] { return G_OBJECT(gtk_vbutton_box_new()); }, typeid(Gtk::VButtonBox)},
      {"GtkButtonBox subclass",
       [] {
         return G_OBJECT(
             g_object_new(unregistered_child_of(GTK_TYPE_BUTTON_BOX, "TestButtonBox"), nullptr));
       },
       typeid(Gtk::Private::ConcreteButtonBox)},
      {"GtkTable", [] { return G_OBJECT(gtk_table_new(1, 1, FALSE)); }, typeid(Gtk::Table)},
      {"GtkHPaned", [] { return G_OBJECT(gtk_hpaned_new()); }, typeid(Gtk::HPaned)},
      {"GtkVPaned", [] { return G_OBJECT(gtk_vpaned_new()); }, typeid(Gtk::VPaned)},
      {"GtkPaned subclass",
       [] {
         return G_OBJECT(g_object_new(unregistered_child_of(GTK_TYPE_PANED, "TestPaned"), nullptr));
       },
       typeid(Gtk::Private::ConcretePaned)},
      {"GtkFrame", [] { return G_OBJECT(gtk_frame_new("f")); }, typeid(Gtk::Frame)},
      {"GtkAspectFrame", [] { return G_OBJECT(gtk_aspect_frame_new("f", 0, 0, 1, TRUE)); },
       typeid(Gtk::Frame)},
      {"GtkAdjustment", adjustment, typeid(Gtk::Adjustment)},
      {"GtkHScale", [] { return G_OBJECT(gtk_hscale_new(nullptr)); }, typeid(Gtk::HScale)},
      {"GtkVScale", [] { return G_OBJECT(gtk_vscale_new(nullptr)); }, typeid(Gtk::VScale)},
      {"GtkScale subclass",
       [] {
         return G_OBJECT(g_object_new(unregistered_child_of(GTK_TYPE_SCALE, "TestScale"), nullptr));
       },
       typeid(Gtk::Private::ConcreteScale)},
      {"GtkHScrollbar", [] { return G_OBJECT(gtk_hscrollbar_new(nullptr)); },
       typeid(Gtk::Private::ConcreteRange)},
  };
  // Objects are made inside the loop, one per case, so a failure in one case leaves the later ones
  // with fresh objects.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(c.make(), c.proxy_class);
  }
}

// Here the direction is reversed: C++ constructors make the toolkit object. Each class in the
// table has a GType of its own, derived directly from the toolkit's type.
TEST(Containers, ConstructorsMakeTheProxyTypeOfTheirClass) {
  struct Case {
    std::function<Object*()> make;
    const char* type_name;
    GType toolkit_type;
  } cases[] = {
      {[] { return new Gtk::HBox; }, "Orva_Gtk_HBox", GTK_TYPE_HBOX},
      {[] { return new Gtk::VBox(true, 3); }, "Orva_Gtk_VBox", GTK_TYPE_VBOX},
      {[] { return new Gtk::ButtonBox; }, "Orva_Gtk_ButtonBox", GTK_TYPE_BUTTON_BOX},
      {[] { return new Gtk::HButtonBox; }, "Orva_Gtk_HButtonBox", GTK_TYPE_HBUTTON_BOX},
      {[] { return new Gtk::VButtonBox; }, "Orva_Gtk_VButtonBox", GTK_TYPE_VBUTTON_BOX},
      {[] { return new Gtk::Table(1, 1); }, "Orva_Gtk_Table", GTK_TYPE_TABLE},
      {[] { return new Gtk::HPaned; }, "Orva_Gtk_HPaned", GTK_TYPE_HPANED},
      {[] { return new Gtk::VPaned; }, "Orva_Gtk_VPaned", GTK_TYPE_VPANED},
      {[] { return new Gtk::Frame; }, "Orva_Gtk_Frame", GTK_TYPE_FRAME},
      {[] { return new Gtk::Adjustment; }, "Orva_Gtk_Adjustment", GTK_TYPE_ADJUSTMENT},
      {[] { return new Gtk::HScale; }, "Orva_Gtk_HScale", GTK_TYPE_HSCALE},
      {[] { return new Gtk::VScale(0, 1); }, "Orva_Gtk_VScale", GTK_TYPE_VSCALE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_name);
    Object* proxy = c.make();
    GType type = G_OBJECT_TYPE(proxy->g_object());
    EXPECT_STREQ(g_type_name(type), c.type_name);
    // The immediate parent is compared, not just ancestry, so an extra type slipped in between
    // would fail.
    EXPECT_EQ(g_type_parent(type), c.toolkit_type);
    // Wrapping the object again must find the existing proxy; a second one would split the state
    // of a single widget.
    EXPECT_EQ(Object::wrap(proxy->g_object()), proxy);
    // A new object has just a floating reference. Sinking turns it into an owned one, which keeps
    // the object valid through destroy until the unref.
    g_object_ref_sink(proxy->g_object());
    gtk_object_destroy(GTK_OBJECT(proxy->g_object()));
    g_object_unref(proxy->g_object());
  }
  // Labelled frames are the toolkit's own.
  Gtk::Frame* frame = new Gtk::Frame("Title");
  // Unlike the unlabelled frame in the table, this one has exactly GTK_TYPE_FRAME, with no derived
  // type. It still has to map back to its proxy.
  EXPECT_EQ(G_OBJECT_TYPE(frame->g_object()), GTK_TYPE_FRAME);
  EXPECT_STREQ(gtk_frame_get_label(frame->gtk_frame()), "Title");
  EXPECT_EQ(Object::wrap(frame->g_object()), frame);
  g_object_ref_sink(frame->g_object());
  frame->destroy();
  frame->unref();
}

namespace {

// An HBox whose iteration leaves out one child, for the toolkit too.
class HidingBox : public Gtk::HBox {
 public:
  // Null means no child is left out, since the iteration yields no null child.
  Gtk::Widget* hidden = nullptr;

 protected:
  // Works in two passes: the base class fills a list through a temporary slot, then the caller's
  // slot is invoked for what remains. The caller's slot is only borrowed here, so it is neither
  // referenced nor sunk.
  void for_all_impl(bool include_internals, const Slot1<void, Widget*>* slot) override {
    std::vector<Gtk::Widget*> visible;
    // The lambda holds a reference to the local vector, so this slot must not outlive the call.
    auto* collect =
        new LambdaSlot<Slot1<void, Widget*>>([&](Widget* child) { visible.push_back(child); });
    Gtk::HBox::for_all_impl(include_internals, collect);
    collect->sink();  // never adopted: its floating reference was the only one
    for (Gtk::Widget* child : visible) {
      if (child != hidden) slot->invoke(child);
    }
  }
};

}  // namespace

TEST(Containers, ChildLeftOutOfForallStaysUnmappedWhenShown) {
  HidingBox* box = new HidingBox;
  Gtk::Button* shown = new Gtk::Button;
  Gtk::Button* hidden = new Gtk::Button;
  box->pack_start(shown);
  box->pack_start(hidden);
  // Set after packing, so both buttons are ordinary children of the box and differ only in what
  // the iteration reports.
  box->hidden = hidden;
  hidden->show();  // show_all would skip it: it goes through forall too
  GtkWidget* window = show_in_toplevel(box->gtk_widget());
  EXPECT_TRUE(shown->mapped());
  EXPECT_TRUE(hidden->visible());
  // The toolkit maps a container's children through forall. A child it is not told about keeps its
  // visible flag but gets neither mapped nor realized.
  EXPECT_FALSE(hidden->mapped());
  EXPECT_FALSE(hidden->realized());
  // Every iteration goes through forall, the library's listing too.
  EXPECT_EQ(box->children(), (std::vector<Gtk::Widget*>{shown}));

  // Control: without the override's filter the same child is mapped.
  box->hidden = nullptr;
  box->queue_resize();
  // Clearing the filter maps nothing by itself, because the box was mapped earlier and does not
  // repeat that pass. This call also realizes the button first, as mapping requires.
  gtk_widget_map(hidden->gtk_widget());
  pump_until([&] { return hidden->mapped(); });
  EXPECT_TRUE(hidden->mapped());
  // The filter is off by now, which matters here too: a container destroys its children through
  // the same iteration, so a hidden child would be missed.
  gtk_widget_destroy(window);
}

namespace {

// An HBox that hands each child to the slot itself, as an override that
// orders or filters its children does.
class SelfIteratingBox : public Gtk::HBox {
 protected:
  // The flag is ignored because a plain box has no internal children. The slot must not remove the
  // child it is handed, as the next link is read after the call returns.
  void for_all_impl(bool, const Slot1<void, Widget*>* slot) override {
    // The box's own list: children() would iterate through here again.
    for (GList* item = gtk_box()->children; item; item = item->next) {
      // The list holds GtkBoxChild packing records, with the widget as one of their fields.
      GtkWidget* child = static_cast<GtkBoxChild*>(item->data)->widget;
      slot->invoke(dynamic_cast<Gtk::Widget*>(Object::wrap(G_OBJECT(child))));
    }
  }
};

}  // namespace

// Starts a second toolkit iteration from inside the callback of the first. The bridge has to keep
// the two callbacks and their data apart, although both are active at once.
TEST(Containers, NestedToolkitIterationKeepsTheOuterCallback) {
  SelfIteratingBox* outer = new SelfIteratingBox;
  Gtk::HBox* inner = new Gtk::HBox;
  for (int i = 0; i < 3; ++i) outer->pack_start(new Gtk::Button);
  inner->pack_start(new Gtk::Button);
  g_object_ref_sink(outer->g_object());
  g_object_ref_sink(inner->g_object());

  // Both callbacks must convert to plain C function pointers and so cannot capture anything. Their
  // shared state travels through the data pointer instead.
  struct Counts {
    GtkContainer* inner;
    int outer_calls = 0;
    int inner_calls = 0;
  } counts{inner->gtk_container()};
  gtk_container_forall(
      outer->gtk_container(),
      [](GtkWidget*, gpointer data) {
        Counts* counts = static_cast<Counts*>(data);
        ++counts->outer_calls;
        gtk_container_forall(
            counts->inner, [](GtkWidget*, gpointer d) { ++static_cast<Counts*>(d)->inner_calls; },
            counts);
      },
      &counts);
  // Three outer children, each starting a pass over one inner child, give 3 and 3. Had the nested
  // call replaced the outer callback, the outer count would stop at 1.
  EXPECT_EQ(counts.outer_calls, 3);
  EXPECT_EQ(counts.inner_calls, 3);
  outer->destroy();
  outer->unref();
  inner->destroy();
  inner->unref();
}

TEST(Containers, ForEachVisitsChildrenInOrderAndReleasesAFreshSlot) {
  Gtk::VBox* box = new Gtk::VBox;
  g_object_ref_sink(box->g_object());
  std::vector<Gtk::Widget*> packed;
  for (int i = 0; i < 3; ++i) {
    packed.push_back(new Gtk::Button);
    box->pack_start(packed.back());
  }
  // Moving the third button to position 0 turns the order 0, 1, 2 into 2, 0, 1. Packing order and
  // child order now differ, so the test can tell which one is followed.
  box->reorder_child(packed[2], 0);
  std::vector<Gtk::Widget*> expected{packed[2], packed[0], packed[1]};

  std::vector<Gtk::Widget*> seen;
  bool deleted = false;
  // The slot is passed with its floating reference still in place, so for_each has to release it
  // once the pass is over. The flag records its deletion.
  box->for_each(new LambdaSlot<Slot1<void, Gtk::Widget*>>(
      [&](Gtk::Widget* child) { seen.push_back(child); }, &deleted));
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(deleted);

  // A slot held elsewhere survives and can be used again.
  deleted = false;
  seen.clear();
  auto* held = new LambdaSlot<Slot1<void, Gtk::Widget*>>(
      [&](Gtk::Widget* child) { seen.push_back(child); }, &deleted);
  // Taking a reference before sinking leaves exactly one, owned by the test. In the reverse order
  // the sink would drop the sole reference and delete the slot.
  held->ref();
  held->sink();
  box->for_each(held);
  box->for_each(held);
  EXPECT_FALSE(deleted);
  // Two passes over three children; the vector is not cleared in between.
  EXPECT_EQ(seen.size(), 6u);
  held->unref();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(box->children(), expected);
  box->destroy();
  box->unref();
}

TEST(Containers, AddAndRemoveSignalsCarryTheChild) {
  Gtk::HBox* box = new Gtk::HBox;
  g_object_ref_sink(box->g_object());
  Gtk::Button* button = new Gtk::Button;
  // Keeps the button alive after the removal, when the box drops its own reference. The button is
  // still floating here, so the box can sink it as usual.
  button->ref();
  std::vector<std::string> log;
  // Comparing pointers shows that the signal delivers the very proxy that was added, not another
  // wrapper for the same widget.
  connect_lambda(box->sig_add(), [&](Gtk::Widget* child) {
    log.push_back(child == button ? "add button" : "add ?");
  });
  connect_lambda(box->sig_remove(), [&](Gtk::Widget* child) {
    log.push_back(child == button ? "remove button" : "remove ?");
  });
  box->add(button);
  EXPECT_FALSE(button->floating());  // the box took the floating reference
  EXPECT_EQ(button->parent(), box);
  box->remove(button);
  EXPECT_EQ(button->parent(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"add button", "remove button"}));
  button->unref();
  box->destroy();
  box->unref();
}

namespace {

// A box that records the focus moves the toolkit asks of it and can refuse
// them.
class FocusBox : public Gtk::VBox {
 public:
  std::vector<Gtk::DirectionType> asked;
  bool refuse = false;

 protected:
  // The request is recorded before the decision, so a refused move is logged too. Returning false
  // tells the toolkit that the focus was not taken.
  bool focus_impl(Gtk::DirectionType direction) override {
    asked.push_back(direction);
    if (refuse) return false;
    return Gtk::VBox::focus_impl(direction);
  }
};

}  // namespace

// Runs once with the override chaining to the base class and once with it refusing. The box is
// asked the same way in both rounds; only where the focus ends up differs.
TEST(Containers, TabKeyReachesTheBridgedFocusFunction) {
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refusing" : "chaining");
    FocusBox* box = new FocusBox;
    box->refuse = refuse;
    Gtk::Button* first = new Gtk::Button;
    Gtk::Button* second = new Gtk::Button;
    box->pack_start(first);
    box->pack_start(second);
    // A new window moves the focus in by itself: onto the first button.
    GtkWidget* window = show_in_toplevel(box->gtk_widget());
    EXPECT_EQ(box->asked, (std::vector<Gtk::DirectionType>{Gtk::DIR_TAB_FORWARD}));
    // This asks for the focus widget within its window, which holds even while the window lacks
    // the keyboard. The has_focus checks further down need the window itself to be focused.
    EXPECT_EQ(gtk_widget_is_focus(first->gtk_widget()) != FALSE, !refuse);
    // Without the keyboard focus the synthetic Tab would go to another window, so the rest of the
    // round would mean nothing.
    ASSERT_TRUE(gtk_test::focus_toplevel(window));
    box->asked.clear();
    ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "key", "--clearmodifiers", "Tab"}));
    // When the box refuses, the second button never gets the focus, so waiting for the request
    // alone has to be enough.
    pump_until([&] { return !box->asked.empty() && (refuse || second->has_focus()); });
    EXPECT_EQ(box->asked, (std::vector<Gtk::DirectionType>{Gtk::DIR_TAB_FORWARD}));
    EXPECT_EQ(second->has_focus(), !refuse);
    EXPECT_FALSE(first->has_focus());

    // The library's entry point goes the same way.
    box->asked.clear();
    // Going up from the second button lands on the first, since a vertical box stacks them in
    // packing order. A refusal comes back as false and moves nothing.
    EXPECT_EQ(box->focus(Gtk::DIR_UP), !refuse);
    EXPECT_EQ(box->asked, (std::vector<Gtk::DirectionType>{Gtk::DIR_UP}));
    EXPECT_EQ(first->has_focus(), !refuse);
    gtk_widget_destroy(window);
  }
}

TEST(Containers, BoxPacksFromBothEndsWithSpacing) {
  Gtk::VBox* box = new Gtk::VBox(false, 7);
  Gtk::Button* top = new Gtk::Button;
  Gtk::Button* bottom = new Gtk::Button;
  Gtk::Button* middle = new Gtk::Button;
  // Packed first but placed last: the end a child is packed from decides its place, not the order
  // of these calls.
  box->pack_end(bottom, false, false, 0);
  box->pack_start(top, false, false, 0);
  box->pack_start(middle, false, false, 0);
  // The window is much taller than three buttons need, so the spare room falls between the middle
  // and the bottom one.
  GtkWidget* window = show_in_toplevel(box->gtk_widget(), 120, 300);
  pump_until([&] { return bottom->allocation().y() > middle->allocation().y(); });
  EXPECT_EQ(top->allocation().y(), box->allocation().y());
  // A top button at y 0 with height 30, for instance, puts the middle one at 37.
  EXPECT_EQ(middle->allocation().y(), top->allocation().y() + top->allocation().height() + 7);
  EXPECT_EQ(bottom->allocation().y() + bottom->allocation().height(),
            box->allocation().y() + box->allocation().height());

  box->set_homogeneous(true);
  box->set_spacing(0);
  // Each child gets a third of the box, centred in it.
  int third = box->allocation().height() / 3;
  // The buttons are alike and each is centred in its slot, so their tops lie one slot apart: 100
  // pixels in a box 300 high.
  pump_until([&] { return middle->allocation().y() - top->allocation().y() == third; });
  EXPECT_EQ(middle->allocation().y() - top->allocation().y(), third);
  EXPECT_EQ(bottom->allocation().y() - middle->allocation().y(), third);
  gtk_widget_destroy(window);
}

TEST(Containers, ButtonBoxLayoutAndChildSize) {
  Gtk::HButtonBox* box = new Gtk::HButtonBox;
  struct Case {
    Gtk::ButtonBox::Style layout;
  } cases[] = {{Gtk::ButtonBox::SPREAD},
               {Gtk::ButtonBox::EDGE},
               {Gtk::ButtonBox::START},
               {Gtk::ButtonBox::END}};
  for (const Case& c : cases) {
    box->set_layout(c.layout);
    EXPECT_EQ(box->layout(), c.layout);
  }
  box->set_spacing(9);
  EXPECT_EQ(box->spacing(), 9);
  // Set while the box is still empty; the buttons added later must follow these values.
  box->set_child_size(101, 43);
  box->set_child_ipadding(5, 6);
  EXPECT_EQ(box->child_size_x(), 101);
  EXPECT_EQ(box->child_size_y(), 43);
  EXPECT_EQ(box->child_ipadding_x(), 5);
  EXPECT_EQ(box->child_ipadding_y(), 6);

  // The least size shows in the buttons' allocations; START puts them at
  // the left, 9 pixels apart.
  box->set_layout(Gtk::ButtonBox::START);
  Gtk::Button* first = new Gtk::Button;
  Gtk::Button* second = new Gtk::Button;
  box->add(first);
  box->add(second);
  GtkWidget* window = show_in_toplevel(box->gtk_widget(), 400, 60);
  // A lower bound and not an equality, because a theme may make a button need more than the least
  // size.
  EXPECT_GE(first->allocation().width(), 101);
  EXPECT_GE(first->allocation().height(), 43);
  EXPECT_EQ(second->allocation().x(), first->allocation().x() + first->allocation().width() + 9);
  EXPECT_EQ(first->allocation().x(), box->allocation().x() + int(box->border_width()));
  gtk_widget_destroy(window);
}

TEST(Containers, TableShapeSpacingAndItsRangeChecks) {
  Gtk::Table* table = new Gtk::Table(2, 3, true);
  EXPECT_EQ(table->gtk_table()->nrows, 2u);
  EXPECT_EQ(table->gtk_table()->ncols, 3u);
  EXPECT_TRUE(table->homogeneous());
  table->set_row_spacings(4);
  table->set_column_spacings(6);
  // Overrides just the gap after column 1. The table-wide default stays 6, as the checks below
  // show.
  table->set_column_spacing(1, 11);
  EXPECT_EQ(table->row_spacings(), 4u);
  EXPECT_EQ(table->column_spacings(), 6u);
  EXPECT_EQ(table->row_spacing(0), 4u);
  EXPECT_EQ(table->column_spacing(0), 6u);
  EXPECT_EQ(table->column_spacing(1), 11u);

  struct Case {
    std::function<unsigned int()> call;
    const char* expression;
  } cases[] = {
      {[&] { return table->row_spacing(2); }, "row < gtk_table ()->nrows"},
      {[&] { return table->column_spacing(3); }, "column < gtk_table ()->ncols"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture catcher({"Orva::Gtk"}, kWarningsAndCriticals);
    // An index out of range gives 0 and one logged message that quotes the failed condition.
    EXPECT_EQ(c.call(), 0u);
    ASSERT_EQ(catcher.messages().size(), 1u);
    EXPECT_NE(catcher.messages()[0].find(c.expression), std::string::npos) << catcher.messages()[0];
    EXPECT_NE(catcher.messages()[0].find("file table: line"), std::string::npos);
  }

  // Homogeneous columns: equal widths, with the spacings between them.
  std::vector<Gtk::Button*> cells;
  for (unsigned int column = 0; column < 3; ++column) {
    cells.push_back(new Gtk::Button);
    // The right and bottom edges are exclusive: column 1 runs from 1 to 2, within row 0. The wide
    // button then covers columns 0 to 3 in row 1.
    table->attach(cells.back(), column, column + 1, 0, 1);
  }
  Gtk::Button* wide = new Gtk::Button;
  table->attach(wide, 0, 3, 1, 2);
  // Of 300 pixels the gaps take 6 + 11 = 17, leaving 283, which three columns cannot share evenly.
  GtkWidget* window = show_in_toplevel(table->gtk_widget(), 300, 100);
  // Equal up to the pixel the unequal spacings leave over.
  EXPECT_NEAR(cells[0]->allocation().width(), cells[2]->allocation().width(), 1);
  EXPECT_EQ(cells[1]->allocation().x(),
            cells[0]->allocation().x() + cells[0]->allocation().width() + 6);
  EXPECT_EQ(cells[2]->allocation().x(),
            cells[1]->allocation().x() + cells[1]->allocation().width() + 11);
  EXPECT_EQ(wide->allocation().y(),
            cells[0]->allocation().y() + cells[0]->allocation().height() + 4);
  // A spanning child also covers the gaps it crosses, so its width runs from the left edge of the
  // first cell to the right edge of the third.
  EXPECT_EQ(
      wide->allocation().width(),
      cells[2]->allocation().x() + cells[2]->allocation().width() - cells[0]->allocation().x());
  gtk_widget_destroy(window);
}

TEST(Containers, PanedHandleSizeIsTheGapBetweenItsChildren) {
  Gtk::HPaned* paned = new Gtk::HPaned;
  Gtk::Button* left = new Gtk::Button;
  Gtk::Button* right = new Gtk::Button;
  paned->pack1(left, true, true);
  paned->pack2(right, true, true);
  EXPECT_EQ(paned->child1(), left);
  EXPECT_EQ(paned->child2(), right);
  // Read before any size is set, so this is the theme's value, which the second paned is compared
  // with later.
  int theme_size = paned->handle_size();
  EXPECT_GT(theme_size, 0);
  paned->set_handle_size(17);
  GtkWidget* window = show_in_toplevel(paned->gtk_widget(), 300, 80);
  EXPECT_EQ(paned->handle_size(), 17);
  // Only this paned: another one keeps the theme's size.
  Gtk::HPaned* other = new Gtk::HPaned;
  GtkWidget* other_window = show_in_toplevel(other->gtk_widget());
  EXPECT_EQ(other->handle_size(), theme_size);
  gtk_widget_destroy(other_window);  // it lies on top of the first

  // Reads the allocations afresh on each call, so it can serve as the condition of a wait. A left
  // child at 0 with width 100 and a right one at 117 give 17.
  auto gap = [&] {
    return right->allocation().x() - (left->allocation().x() + left->allocation().width());
  };
  EXPECT_EQ(gap(), 17);
  paned->set_handle_size(3);
  // A changed handle size takes effect with the next layout, so events have to run first.
  pump_until([&] { return gap() == 3; });
  EXPECT_EQ(gap(), 3);

  // Dragging the handle with the pointer moves the position.
  paned->set_position(100);
  pump_until([&] { return left->allocation().width() == 100; });
  // The allocation changes before the X server has caught up. Handling what is pending puts the
  // handle in its new place before the pointer goes for it.
  gtk_test::pump_pending();
  int x = 0, y = 0;
  // The handle is 3 pixels wide and starts at 100, so 101 is its middle column.
  gtk_test::screen_point(paned->gtk_widget(), 100 + 1, paned->allocation().height() / 2, &x, &y);
  ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "mousemove", "--sync", std::to_string(x),
                                     std::to_string(y), "mousedown", "1", "mousemove", "--sync",
                                     std::to_string(x + 40), std::to_string(y), "mouseup", "1"}));
  // The handle keeps its offset from the pointer during the drag, so 40 pixels of movement turn
  // position 100 into 140.
  pump_until([&] { return paned->position() == 140 && left->allocation().width() == 140; });
  EXPECT_EQ(paned->position(), 140);
  EXPECT_EQ(left->allocation().width(), 140);
  gtk_widget_destroy(window);
}

TEST(Containers, FrameLabelAlignAndShadow) {
  Gtk::Frame* frame = new Gtk::Frame;
  g_object_ref_sink(frame->g_object());
  EXPECT_EQ(frame->label_widget(), nullptr);
  Gtk::Button* label = new Gtk::Button;
  // The label may be any widget; a button is used here.
  frame->set_label_widget(label);
  EXPECT_EQ(frame->label_widget(), label);
  frame->set_label_align(0.25f, 0.75f);
  EXPECT_FLOAT_EQ(frame->x_align(), 0.25f);
  EXPECT_FLOAT_EQ(frame->y_align(), 0.75f);
  for (Gtk::ShadowType type : {Gtk::SHADOW_NONE, Gtk::SHADOW_IN, Gtk::SHADOW_ETCHED_OUT}) {
    frame->set_shadow_type(type);
    EXPECT_EQ(frame->shadow_type(), type);
  }
  // Null is a valid argument here and takes the label away, unlike the null children in the last
  // test.
  frame->set_label_widget(nullptr);
  EXPECT_EQ(frame->label_widget(), nullptr);
  frame->destroy();
  frame->unref();
}

TEST(Containers, BorderWidthShrinksTheChildsAllocation) {
  Gtk::HBox* box = new Gtk::HBox;
  Gtk::Button* button = new Gtk::Button;
  box->add(button);
  box->set_border_width(8);
  EXPECT_EQ(box->border_width(), 8u);
  GtkWidget* window = show_in_toplevel(box->gtk_widget(), 120, 80);
  EXPECT_EQ(button->allocation().x(), box->allocation().x() + 8);
  // The border is taken from both sides: a box 120 wide leaves 104 for the button.
  EXPECT_EQ(button->allocation().width(), box->allocation().width() - 16);
  gtk_widget_destroy(window);
}

// Each call must log exactly one message and return, whether the library or the toolkit does the
// reporting.
TEST(Containers, NullChildIsReportedNotDereferenced) {
  Gtk::HBox* box = new Gtk::HBox;
  Gtk::Table* table = new Gtk::Table(1, 1);
  Gtk::HPaned* paned = new Gtk::HPaned;
  for (Object* made : std::initializer_list<Object*>{box, table, paned}) {
    g_object_ref_sink(made->g_object());
  }
  struct Case {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"add", [&] { box->add(nullptr); }},
      {"remove", [&] { box->remove(nullptr); }},
      {"pack_start", [&] { box->pack_start(nullptr); }},
      {"pack_end", [&] { box->pack_end(nullptr); }},
      {"reorder_child", [&] { box->reorder_child(nullptr, 0); }},
      {"attach", [&] { table->attach(nullptr, 0, 1, 0, 1); }},
      {"add1", [&] { paned->add1(nullptr); }},
      {"pack2", [&] { paned->pack2(nullptr, true, true); }},
      {"for_each", [&] { box->for_each(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture per case keeps the counts apart. It listens to both log domains, so a null
    // reported by the library and then again by the toolkit would count as two and fail.
    testing_support::LogCapture catcher({"Gtk", "Orva::Gtk"}, kWarningsAndCriticals);
    c.call();
    EXPECT_EQ(catcher.messages().size(), 1u);
  }
  // The refused calls must also leave no trace, such as an empty entry among the children.
  EXPECT_TRUE(box->children().empty());
  EXPECT_EQ(paned->child1(), nullptr);
  for (Gtk::Widget* made : std::initializer_list<Gtk::Widget*>{box, table, paned}) {
    made->destroy();
    made->unref();
  }
}
