/*
 * Checks the DragContext proxy against a GdkDragContext that the fixture fills in by hand. SetUp
 * makes two windows and a context that refers to them, wrap() returns the proxy, and each test
 * compares what the proxy reports with the raw fields. TearDown releases the context before it
 * destroys the windows.
 */
#include <orva/gdk/drag-context.h>
#include <orva/gdk/window.h>

#include "gdk_test_display.h"
#include "new-gdk-window.h"

namespace Gdk = Orva::Gdk;
using orva_gdk_test::ref_count;

namespace {

// A destination-side context between two of our windows, as GDK's drag
// machinery fills it in.
class DragContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = testing_support::new_gdk_window(10, 10);
    dest_ = testing_support::new_gdk_window(10, 10);
    context_ = gdk_drag_context_new();
    context_->protocol = GDK_DRAG_PROTO_LOCAL;
    // The context drops a reference on both windows when it is finalized, so each gets one of its
    // own here. The references from creation remain for TearDown to give up.
    context_->source_window = GDK_WINDOW(g_object_ref(source_));
    context_->dest_window = GDK_WINDOW(g_object_ref(dest_));
    context_->actions = GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE);
    context_->suggested_action = GDK_ACTION_MOVE;
    context_->start_time = 4242;
  }
  void TearDown() override {
    // Null when a test has already released the context itself.
    if (context_) g_object_unref(context_);
    gdk_window_destroy(source_);
    gdk_window_destroy(dest_);
  }

  // Wrapping adds no reference: the count stays 1, and the proxy is not floating. Callers
  // therefore have nothing to release.
  Gdk::DragContext* wrap() {
    return dynamic_cast<Gdk::DragContext*>(Orva::Object::_private_wrap(G_OBJECT(context_), false));
  }

  GdkWindow* source_ = nullptr;
  GdkWindow* dest_ = nullptr;
  GdkDragContext* context_ = nullptr;
};

TEST_F(DragContextTest, ReadsTheContextsFields) {
  Gdk::DragContext* context = wrap();
  ASSERT_NE(context, nullptr);
  EXPECT_FALSE(context->floating());
  EXPECT_EQ(ref_count(context_), 1u);
  EXPECT_EQ(context->gdk_drag_context(), context_);
  EXPECT_EQ(context->protocol(), Gdk::DRAG_PROTO_LOCAL);
  ASSERT_NE(context->source_window(), nullptr);
  EXPECT_EQ(context->source_window()->gdk_window(), source_);
  EXPECT_EQ(context->dest_window()->gdk_window(), dest_);
  EXPECT_EQ(context->actions(), Gdk::ACTION_COPY | Gdk::ACTION_MOVE);
  EXPECT_EQ(context->suggested_action(), Gdk::ACTION_MOVE);
  EXPECT_EQ(context->start_time(), 4242u);
  EXPECT_TRUE(context->targets().empty());

  // The chosen action is stored in the context, where action() reads it back.
  context->status(Gdk::ACTION_COPY, 0);
  EXPECT_EQ(context->action(), Gdk::ACTION_COPY);
}

TEST_F(DragContextTest, TargetsComeInTheContextsOrder) {
  const GdkAtom atoms[] = {gdk_atom_intern("STRING", FALSE), gdk_atom_intern("text/plain", FALSE),
                           gdk_atom_intern("text/uri-list", FALSE)};
  // The list holds the atoms themselves, packed into pointers, so there is nothing to free but its
  // nodes. Those go with the context.
  for (GdkAtom atom : atoms)
    context_->targets = g_list_append(context_->targets, GDK_ATOM_TO_POINTER(atom));
  std::vector<GdkAtom> targets = wrap()->targets();
  ASSERT_EQ(targets.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(targets[i], atoms[i]);
  EXPECT_EQ(g_list_length(context_->targets), 3u);  // the list stays the context's
}

TEST_F(DragContextTest, ProxyLivesAsLongAsTheContext) {
  Gdk::DragContext* context = wrap();
  // Wrapping again must return the existing proxy, not a second one for the same context.
  EXPECT_EQ(wrap(), context);
  bool gone = false;
  struct Listener : Orva::DestroyListener {
    explicit Listener(bool* flag) : flag(flag) {}
    void notifier_destroyed(const Orva::DestroyNotifier*) override { *flag = true; }
    bool* flag;
  } listener(&gone);
  // The listener is told when the proxy is destroyed, so the test can see that without touching a
  // dead object.
  context->add_destroy_listener(&listener);
  g_object_unref(context_);
  // The only reference has just been dropped; clearing the pointer keeps TearDown from dropping it
  // again.
  context_ = nullptr;
  EXPECT_TRUE(gone);
}

}  // namespace
