// Windows, their attributes and the layer's global functions.
#include <gtest/gtest.h>

// After GoogleTest: the X headers' macros (None, Bool) clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <orva/base/destroy-notify.h>
#include <orva/gdk/color.h>
#include <orva/gdk/cursor.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/region.h>
#include <orva/gdk/visual.h>
#include <orva/gdk/window.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdk_test_support.h"
#include "new-gdk-window.h"

namespace {

// Declared here, these names hide X11's own Window and Cursor typedefs.
using Orva::Gdk::Color;
using Orva::Gdk::Cursor;
using Orva::Gdk::Rectangle;
using Orva::Gdk::Region;
using Orva::Gdk::Visual;
using Orva::Gdk::Window;
using namespace Orva::Gdk;

class Windows : public OrvaGdkTest::DisplayTest {
 protected:
  // Makes a window with no parent given and returns a bare pointer. GDK owns the window, so a test
  // ends it with destroy() and must not delete the proxy.
  static Window* toplevel(int width = 50, int height = 40) {
    Window::Attributes attributes(Window::TOPLEVEL, Window::INPUT_OUTPUT, GDK_EXPOSURE_MASK, width,
                                  height);
    return new Window(nullptr, attributes);
  }

  static Display* xdisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

  // The reference count GDK itself gives a new window of this kind.
  static guint gdk_count_of_new(GdkWindowType type) {
    // The count is measured on a plain GDK window that has no proxy, so tests can compare with it
    // instead of fixing a number that belongs to GDK. It is read before the destroy call, while
    // the pointer is certainly valid.
    GdkWindow* window = testing_support::new_gdk_window(5, 5, type);
    guint count = G_OBJECT(window)->ref_count;
    gdk_window_destroy(window);
    drain_events();
    return count;
  }

  // GDK lets go of a destroyed toplevel when the server confirms it.
  static void drain_events() {
    // The flush sends the pending requests and waits for the server, so the confirmation of an
    // earlier destroy can be in the queue when the loop starts. The loop runs until GDK returns
    // null; each event belongs to the caller and has to be freed.
    gdk_flush();
    while (GdkEvent* event = gdk_event_get()) gdk_event_free(event);
  }
};

// Counts destroy notifications. The listener is registered by address, so it has to live until the
// watched object is gone.
struct Counter : Orva::DestroyListener {
  void notifier_destroyed(const Orva::DestroyNotifier*) override { ++count; }
  int count = 0;
};

TEST_F(Windows, AttributeMaskFollowsTheSetters) {
  Window::Attributes a(Window::TOPLEVEL, Window::INPUT_OUTPUT, 0, 200, 100);
  EXPECT_EQ(0u, a.gdk_window_attributes_type());
  a.set_position(10, 20);
  // The mask has one bit per optional attribute: 0x4 for x and 0x8 for y, which set_position sets
  // together, giving 0xC. The title adds 0x2, giving 0xE, and unsetting it takes just that bit
  // away again.
  EXPECT_EQ(0xCu, a.gdk_window_attributes_type());
  a.set_title("x");
  EXPECT_EQ(0xEu, a.gdk_window_attributes_type());
  a.unset_title();
  EXPECT_EQ(0xCu, a.gdk_window_attributes_type());
  // Size and event mask have no bit of their own, as GDK reads them in any case, so the mask stays
  // at 0xC.
  a.set_size(300, 400);
  a.set_event_mask(GDK_KEY_PRESS_MASK);
  EXPECT_EQ(0xCu, a.gdk_window_attributes_type());
  a.set_visual(*Visual::system());
  a.set_wm_class("name", "Class");
  a.set_override_redirect(true);
  // Visual 0x40, window manager class 0x80 and override redirect 0x100 join the 0xC of the
  // position: 0x100 + 0x80 + 0x40 + 0xC = 0x1CC.
  EXPECT_EQ(0x1CCu, a.gdk_window_attributes_type());
  a.unset_visual();
  a.unset_wm_class();
  a.unset_override_redirect();
  a.unset_colormap();  // never set: no change
  EXPECT_EQ(0xCu, a.gdk_window_attributes_type());

  GdkWindowAttr* record = a.gdk_window_attr();
  // Equal addresses mean that a pointer to the attributes also serves as a pointer to GDK's
  // record, so no member or virtual table may come before it.
  EXPECT_EQ(static_cast<void*>(&a), static_cast<void*>(record));  // the record comes first
  EXPECT_EQ(10, record->x);
  EXPECT_EQ(20, record->y);
  EXPECT_EQ(300, record->width);
  EXPECT_EQ(400, record->height);
  EXPECT_EQ(GDK_KEY_PRESS_MASK, record->event_mask);
  EXPECT_EQ(GDK_WINDOW_TOPLEVEL, record->window_type);
  // Unsetting clears the mask bit and leaves the value in the record. GDK goes by the mask, so the
  // leftover value has no effect.
  EXPECT_TRUE(record->override_redirect);
  EXPECT_STREQ("x", record->title);  // kept while unset
  EXPECT_EQ(nullptr, record->colormap);
}

TEST_F(Windows, AttributeStringsAreNeverNullForGdk) {
  Window::Attributes a(Window::CHILD, Window::INPUT_ONLY, 0, 1, 1);
  GdkWindowAttr* record = a.gdk_window_attr();
  ASSERT_NE(nullptr, record->title);
  ASSERT_NE(nullptr, record->wmclass_name);
  ASSERT_NE(nullptr, record->wmclass_class);
  EXPECT_STREQ("", record->title);
  EXPECT_STREQ("", record->wmclass_name);
  EXPECT_STREQ("", record->wmclass_class);
  // The visual is filled in although no setter was called.
  EXPECT_EQ(Visual::system()->gdk_visual(), record->visual);
}

TEST_F(Windows, AttributeCursorIsSharedByReferenceCounting) {
  Window::Attributes a(Window::TOPLEVEL, Window::INPUT_OUTPUT, 0, 10, 10);
  // With no cursor set, the getter still gives a usable value, the left pointer.
  EXPECT_EQ(Cursor::LEFT_POINTER, a.cursor().type());
  Cursor hand(Cursor::HAND);
  GdkCursor* gdk_hand = hand.gdk_cursor();
  // The counts below are relative to this one, since the number of references held at the start is
  // not what is being tested.
  guint before = gdk_hand->ref_count;

  // The attributes take one reference of their own, hence before + 1. The copy below makes it + 2
  // and the assignment to another object + 3; when the block ends, those two objects release
  // theirs and the count is back at + 1.
  a.set_cursor(hand);
  EXPECT_EQ(0x10u, a.gdk_window_attributes_type());
  EXPECT_EQ(gdk_hand, a.gdk_window_attr()->cursor);
  EXPECT_EQ(before + 1, gdk_hand->ref_count);
  {
    Window::Attributes copy(a);
    EXPECT_EQ(gdk_hand, copy.gdk_window_attr()->cursor);
    EXPECT_EQ(before + 2, gdk_hand->ref_count);
    Window::Attributes other(Window::TOPLEVEL, Window::INPUT_OUTPUT, 0, 5, 5);
    other = copy;
    EXPECT_EQ(before + 3, gdk_hand->ref_count);
    EXPECT_EQ(0x10u, other.gdk_window_attributes_type());
    // Self-assignment must neither add a reference nor release the one held, so the count stays at
    // before + 3.
    other = other;
    EXPECT_EQ(before + 3, gdk_hand->ref_count);
  }
  EXPECT_EQ(before + 1, gdk_hand->ref_count);

  a.unset_cursor();
  EXPECT_EQ(0u, a.gdk_window_attributes_type());
  EXPECT_EQ(gdk_hand, a.gdk_window_attr()->cursor);  // kept
}

TEST_F(Windows, NewWindowIsOwnedByGdkAndTakesItsAttributes) {
  Window::Attributes attributes(Window::TOPLEVEL, Window::INPUT_OUTPUT, GDK_EXPOSURE_MASK, 64, 48);
  attributes.set_title("Orva window");
  attributes.set_position(7, 9);
  attributes.set_wm_class("orva-name", "OrvaClass");
  Window* window = new Window(nullptr, attributes);
  ASSERT_NE(nullptr, window->gdk_window());
  EXPECT_FALSE(window->floating());
  // A second window of the same type supplies the reference figure, so an equal count shows that
  // the proxy holds no reference.
  const guint gdk_count = gdk_count_of_new(GDK_WINDOW_TOPLEVEL);
  EXPECT_EQ(gdk_count, G_OBJECT(window->g_object())->ref_count);  // the proxy adds none
  EXPECT_EQ(Window::TOPLEVEL, window->type());
  EXPECT_EQ(64, window->width());
  EXPECT_EQ(48, window->height());
  EXPECT_TRUE(window->events() & GDK_EXPOSURE_MASK);

  XClassHint hint;
  // On failure Xlib leaves the hint unfilled, so the test must stop here before reading it. On
  // success the two strings belong to the caller, which is why both are given to XFree.
  ASSERT_NE(0, XGetClassHint(xdisplay(), GDK_WINDOW_XID(window->gdk_window()), &hint));
  EXPECT_STREQ("orva-name", hint.res_name);
  EXPECT_STREQ("OrvaClass", hint.res_class);
  XFree(hint.res_name);
  XFree(hint.res_class);

  // Wrapping the GDK window again gives the same proxy, count unchanged.
  EXPECT_EQ(window, Orva::Object::_private_wrap(window->g_object(), false));
  EXPECT_EQ(gdk_count, G_OBJECT(window->g_object())->ref_count);
  std::vector<Window*> toplevels = Window::list_toplevels();
  EXPECT_NE(toplevels.end(), std::find(toplevels.begin(), toplevels.end(), window));

  // The counter is on the stack, so the window has to be gone before the test returns. The destroy
  // call may leave GDK holding a reference until the server confirms it; draining the events
  // completes that. The window pointer must not be used afterwards.
  Counter counter;
  window->add_destroy_listener(&counter);
  window->destroy();  // GDK drops its references: the proxy goes with the window
  drain_events();
  EXPECT_EQ(1, counter.count);
}

TEST_F(Windows, WindowsGdkMakesWrapAsWindowsThatAreNotFloating) {
  GdkWindow* made = testing_support::new_gdk_window(20, 20);
  const guint gdk_count = G_OBJECT(made)->ref_count;
  // This window was created without a proxy, so wrapping has to make one and choose its class from
  // the GDK object. The dynamic_cast gives null if any other class was chosen.
  Orva::Object* proxy = Orva::Object::wrap(G_OBJECT(made));
  Window* window = dynamic_cast<Window*>(proxy);
  ASSERT_NE(nullptr, window);
  EXPECT_FALSE(window->floating());
  EXPECT_EQ(gdk_count, G_OBJECT(made)->ref_count);
  EXPECT_EQ(G_OBJECT_GET_CLASS(made), window->original_class());

  Window* root = dynamic_cast<Window*>(
      Orva::Object::_private_wrap(G_OBJECT(gdk_get_default_root_window()), false));
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(root, window->parent());
  // A window directly below the root is its own toplevel: the search upwards stops before the
  // root, although parent() does return the root.
  EXPECT_EQ(window, window->toplevel());
  EXPECT_EQ(Window::ROOT, root->type());
  gdk_window_destroy(made);
}

TEST_F(Windows, ChildrenComeInGdksListOrder) {
  Window* parent = toplevel();
  EXPECT_TRUE(parent->children().empty());
  Window::Attributes child_attributes(Window::CHILD, Window::INPUT_OUTPUT, 0, 5, 5);
  Window* first = new Window(parent, child_attributes);
  Window* second = new Window(parent, child_attributes);
  Window* third = new Window(parent, child_attributes);

  // The expected order is taken from GDK's own list rather than from the order of creation. GDK
  // returns a fresh list, so the nodes are freed here, but the windows in it are not the caller's
  // to release.
  GList* gdk_children = gdk_window_get_children(parent->gdk_window());
  std::vector<Window*> expected;
  for (GList* node = gdk_children; node; node = node->next) {
    expected.push_back(
        dynamic_cast<Window*>(Orva::Object::_private_wrap(G_OBJECT(node->data), false)));
  }
  g_list_free(gdk_children);
  std::vector<Window*> children = parent->children();
  EXPECT_EQ(expected, children);
  ASSERT_EQ(3u, children.size());
  EXPECT_NE(children.end(), std::find(children.begin(), children.end(), first));
  EXPECT_NE(children.end(), std::find(children.begin(), children.end(), second));
  EXPECT_NE(children.end(), std::find(children.begin(), children.end(), third));
  EXPECT_EQ(parent, first->parent());
  EXPECT_EQ(parent, third->toplevel());
  // GDK destroys the children along with their parent, so they are not destroyed one by one.
  parent->destroy();
}

TEST_F(Windows, UpdateAreaIsNullUntilSomethingIsInvalid) {
  Window* window = toplevel(40, 30);
  window->show();
  gdk_flush();
  // Showing the window makes its area invalid. Handling those updates first gives a clean start,
  // so that the areas found below come from the invalidate calls alone.
  window->process_updates(true);
  EXPECT_EQ(nullptr, window->get_update_area());

  window->invalidate(Rectangle(2, 3, 10, 5), false);
  // The caller owns the returned region and has to delete it. Taking it also empties the window's
  // pending area, so a second call gives null.
  Region* area = window->get_update_area();
  ASSERT_NE(nullptr, area);
  EXPECT_EQ(Rectangle(2, 3, 10, 5), area->clipbox());
  delete area;
  EXPECT_EQ(nullptr, window->get_update_area());  // taking it cleared it

  Region region(Rectangle(0, 0, 4, 4));
  window->invalidate(region, true);
  area = window->get_update_area();
  ASSERT_NE(nullptr, area);
  EXPECT_TRUE(*area == region);
  delete area;
  window->destroy();
}

TEST_F(Windows, BackgroundAndTransientForAcceptNone) {
  Window* dialog = toplevel();
  Window* owner = toplevel();
  dialog->set_background(Color(0xFFFF, 0, 0));
  dialog->unset_background();
  // Null is a legal pixmap here. These three background calls have no result to compare; the test
  // shows that they can be made in a row.
  dialog->set_background_pixmap(nullptr, false);

  XID x_owner = 0;
  dialog->set_transient_for(owner);
  gdk_flush();
  ASSERT_NE(0, XGetTransientForHint(xdisplay(), GDK_WINDOW_XID(dialog->gdk_window()), &x_owner));
  EXPECT_EQ(GDK_WINDOW_XID(owner->gdk_window()), x_owner);
  dialog->set_transient_for(nullptr);
  gdk_flush();
  // The hint is read back from the server as a property of the window. A status of zero means the
  // property is absent, so null has removed it and not merely stored an empty value.
  EXPECT_EQ(0, XGetTransientForHint(xdisplay(), GDK_WINDOW_XID(dialog->gdk_window()), &x_owner));

  Window::Attributes child_attributes(Window::CHILD, Window::INPUT_OUTPUT, 0, 5, 5);
  Window* child = new Window(dialog, child_attributes);
  child->set_transient_for(nullptr);  // no hint on a child: nothing to do
  // The child has no X window of its own, hence no place to keep the hint. The call above must
  // also not turn it into a native window as a side effect.
  EXPECT_FALSE(gdk_window_has_native(child->gdk_window()));
  dialog->destroy();
  owner->destroy();
}

TEST_F(Windows, GrabsReportFailureAsTrue) {
  Window* window = toplevel();
  Cursor cursor(Cursor::CROSSHAIR);
  // An unmapped window cannot be grabbed.
  EXPECT_TRUE(
      pointer_grab(window, false, GDK_BUTTON_PRESS_MASK, nullptr, cursor, GDK_CURRENT_TIME));
  EXPECT_TRUE(keyboard_grab(window, false, GDK_CURRENT_TIME));

  window->show();
  gdk_flush();
  // The result is inverted compared with a usual success flag: false means the grab was obtained.
  // The window has been shown by now, and it also serves as the area that confines the pointer.
  EXPECT_FALSE(
      pointer_grab(window, false, GDK_BUTTON_PRESS_MASK, window, cursor, GDK_CURRENT_TIME));
  EXPECT_TRUE(pointer_grabbed());
  pointer_ungrab(GDK_CURRENT_TIME);
  EXPECT_FALSE(keyboard_grab(window, true, GDK_CURRENT_TIME));
  keyboard_ungrab(GDK_CURRENT_TIME);
  window->destroy();
}

TEST_F(Windows, CursorsOnWindowsRaiseNoXErrors) {
  Window* window = toplevel();
  // X errors arrive later than the requests that cause them. The trap therefore has to be set
  // before the first request, and flush() has to wait for the server before the pop, or an error
  // could arrive outside the trap.
  error_trap_push();
  window->set_cursor(Cursor(Cursor::BUSY));
  window->set_cursor(Cursor(Cursor::BLANK));  // shows the parent's cursor
  window->set_cursor(Cursor(Cursor::Type(25)));
  window->unset_cursor();
  flush();
  EXPECT_EQ(0, error_trap_pop());
  window->destroy();
}

TEST_F(Windows, ErrorTrapReturnsTheXErrorCode) {
  error_trap_push();
  // The call returns before the server has looked at the window id, so the error becomes known at
  // the flush.
  XMapWindow(xdisplay(), 0x7FFFFFF);  // no such window
  flush();
  EXPECT_EQ(BadWindow, error_trap_pop());
  // A new trap starts at zero, so the BadWindow from the first one is not reported twice.
  error_trap_push();
  EXPECT_EQ(0, error_trap_pop());
}

TEST_F(Windows, KeyRepeatIsSwitchedOffAndRestoredOnTheServer) {
  XKeyboardState state;
  XGetKeyboardControl(xdisplay(), &state);
  // Stops the test before it changes anything if the server does not start with repeat on, since
  // the later checks take that as the original state.
  ASSERT_EQ(AutoRepeatModeOn, state.global_auto_repeat);
  key_repeat_disable();
  // Saving the state again here would record "off" as the original, and the restore would then
  // leave repeat switched off.
  key_repeat_disable();  // a second call must not forget the original state
  XGetKeyboardControl(xdisplay(), &state);
  EXPECT_EQ(AutoRepeatModeOff, state.global_auto_repeat);
  key_repeat_restore();
  XGetKeyboardControl(xdisplay(), &state);
  EXPECT_EQ(AutoRepeatModeOn, state.global_auto_repeat);
  key_repeat_restore();  // nothing saved: no change
  XGetKeyboardControl(xdisplay(), &state);
  EXPECT_EQ(AutoRepeatModeOn, state.global_auto_repeat);
}

TEST_F(Windows, GlobalQueriesMatchTheServer) {
  // The X server for these tests must have a screen of 1024 by 768; another size fails here.
  EXPECT_EQ(1024, screen_width());
  EXPECT_EQ(768, screen_height());
  EXPECT_GT(screen_width_mm(), 0);
  EXPECT_GT(screen_height_mm(), 0);
  const char* env = g_getenv("DISPLAY");
  ASSERT_NE(nullptr, env);
  EXPECT_EQ(env, display());
  EXPECT_EQ(DisplayString(xdisplay()), display());  // the connection GDK opened
  GdkAtom atom = atom_intern(std::string("ORVA_TEST_ATOM"), false);
  // With true, an atom is looked up and not created. It is found because the line above created
  // it, so the order matters.
  EXPECT_EQ(atom, atom_intern("ORVA_TEST_ATOM", true));
  // Today's GDK keeps XShm on its own terms; the calls only must not fail.
  set_use_xshm(use_xshm());
  beep();
  flush();
}

TEST_F(Windows, WindowAtPointerIsOneOfOursOrNull) {
  int x = -1, y = -1;
  // This needs the pointer to be clear of windows left by earlier tests, which is one reason they
  // destroy theirs.
  EXPECT_EQ(nullptr, window_at_pointer(&x, &y));  // the pointer is over the bare root
  Window::Attributes attributes(Window::TEMP, Window::INPUT_OUTPUT, 0, 1024, 768);
  // At the origin and as large as the screen, the window lies under the pointer wherever it is.
  // Override redirect keeps a window manager from moving it.
  attributes.set_position(0, 0);
  attributes.set_override_redirect(true);
  Window* cover = new Window(nullptr, attributes);
  cover->show();
  flush();
  int wx = -1, wy = -1;
  // The source window is none, so the move is unconditional, and 30, 40 count from the corner of
  // the destination window. The sync makes sure the server has moved the pointer before it is
  // queried.
  XWarpPointer(xdisplay(), 0L, GDK_WINDOW_XID(cover->gdk_window()), 0, 0, 0, 0, 30, 40);
  XSync(xdisplay(), False);
  EXPECT_EQ(cover, window_at_pointer(&wx, &wy));
  EXPECT_EQ(30, wx);
  EXPECT_EQ(40, wy);
  // Starting values that differ from the expected ones show that the call really writes its
  // results: the mask must go from 1 to 0.
  unsigned int mask = 1;
  int px = -1, py = -1;
  cover->get_pointer(&px, &py, &mask);
  EXPECT_EQ(30, px);
  EXPECT_EQ(40, py);
  EXPECT_EQ(0u, mask);
  cover->destroy();
}

}  // namespace
