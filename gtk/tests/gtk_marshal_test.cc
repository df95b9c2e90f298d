// The marshal functions for text, integer and boolean arguments, driven by
// signals of a small test type with the toolkit signals' C signatures.
#include <gtest/gtest.h>
#include <orva/base/object.h>
#include <orva/gtk/gtk-signals.h>

#include <string>

#include "gtk-test-env.h"
#include "lambda-slot.h"
#include "marshal.h"

using namespace Orva;
using gtk_test::connect_lambda;

namespace {

GType emitter_type() {
  static GType type = 0;
  if (!type) {
    type = g_type_register_static_simple(G_TYPE_OBJECT, "OrvaGtkTestEmitter", sizeof(GObjectClass),
                                         nullptr, sizeof(GObject), nullptr, GTypeFlags(0));
    // The shapes of "text_pushed", "insert_text", "set_editable", "set_selection"
    // and "set_position".
    g_signal_new("pushed", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 2,
                 G_TYPE_UINT, G_TYPE_STRING);
    // Static scope, as the toolkit's own: the text is passed, not copied
    // up to its first zero byte.
    g_signal_new("insert", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 3,
                 G_TYPE_STRING | G_SIGNAL_TYPE_STATIC_SCOPE, G_TYPE_INT, G_TYPE_POINTER);
    // And without: GLib hands over a copy that ends at the first zero byte.
    g_signal_new("insert_copied", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr,
                 G_TYPE_NONE, 3, G_TYPE_STRING, G_TYPE_INT, G_TYPE_POINTER);
    g_signal_new("flag", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 1,
                 G_TYPE_BOOLEAN);
    g_signal_new("range", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 2,
                 G_TYPE_INT, G_TYPE_INT);
    g_signal_new("position", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 1,
                 G_TYPE_INT);
  }
  return type;
}

class MarshalTest : public testing::Test {
 protected:
  void SetUp() override {
    object_ = G_OBJECT(g_object_new(emitter_type(), nullptr));
    emitter_ = Object::wrap(object_);
  }
  void TearDown() override { g_object_unref(object_); }

  template <class SlotT>
  Gtk::SignalProxy<Gtk::TypedWrapSignal<SlotT>> proxy(const Gtk::TypedWrapSignal<SlotT>& signal) {
    return {emitter_, &signal};
  }

  GObject* object_ = nullptr;
  Object* emitter_ = nullptr;
};

}  // namespace

TEST_F(MarshalTest, TextOnlyDropsTheContextIdAndMapsNullToEmpty) {
  static const Gtk::TypedWrapSignal<Slot1<void, const std::string&>> pushed(
      "pushed", Gtk::Private::slot1_void_uint_string_callback);
  std::vector<std::string> texts;
  connect_lambda(proxy(pushed), [&](const std::string& text) { texts.push_back(text); });
  g_signal_emit_by_name(object_, "pushed", 42u, "status");
  g_signal_emit_by_name(object_, "pushed", 43u, nullptr);
  EXPECT_EQ(texts, (std::vector<std::string>{"status", ""}));
}

TEST_F(MarshalTest, InsertedTextHasItsExactLengthAndThePositionIsWritable) {
  static const Gtk::TypedWrapSignal<Slot2<void, const std::string&, int*>> insert(
      "insert", Gtk::Private::slot2_void_string_length_intp_callback);
  std::vector<std::string> texts;
  connect_lambda(proxy(insert), [&](const std::string& text, int* position) {
    texts.push_back(text);
    *position += static_cast<int>(text.size());
  });
  int position = 10;
  // Length shorter than the text, a zero byte within the length (the text
  // ends there), no text.
  g_signal_emit_by_name(object_, "insert", "abcdef", 3, &position);
  EXPECT_EQ(position, 13);
  const char with_zero[] = {'x', '\0', 'y'};
  g_signal_emit_by_name(object_, "insert", with_zero, 3, &position);
  EXPECT_EQ(position, 14);
  g_signal_emit_by_name(object_, "insert", nullptr, 5, &position);
  EXPECT_EQ(texts, (std::vector<std::string>{"abc", "x", ""}));

  // A copied text is never read past its end, whatever the length says.
  static const Gtk::TypedWrapSignal<Slot2<void, const std::string&, int*>> insert_copied(
      "insert_copied", Gtk::Private::slot2_void_string_length_intp_callback);
  std::string copied = "(none)";
  connect_lambda(proxy(insert_copied), [&](const std::string& text, int*) { copied = text; });
  g_signal_emit_by_name(object_, "insert_copied", with_zero, 3, &position);
  EXPECT_EQ(copied, "x");
}

TEST_F(MarshalTest, IntegersAndBooleansPassThrough) {
  static const Gtk::TypedWrapSignal<Slot1<void, bool>> flag("flag",
                                                            Gtk::Private::slot1_void_bool_callback);
  static const Gtk::TypedWrapSignal<Slot2<void, int, int>> range(
      "range", Gtk::Private::slot2_void_int_int_callback);
  static const Gtk::TypedWrapSignal<Slot1<void, int>> position(
      "position", Gtk::Private::slot1_void_int_callback);
  std::vector<bool> flags;
  int start = 0, end = 0, at = 0;
  connect_lambda(proxy(flag), [&](bool value) { flags.push_back(value); });
  connect_lambda(proxy(range), [&](int s, int e) {
    start = s;
    end = e;
  });
  connect_lambda(proxy(position), [&](int p) { at = p; });
  g_signal_emit_by_name(object_, "flag", 2);  // any non-zero is true
  g_signal_emit_by_name(object_, "flag", 0);
  g_signal_emit_by_name(object_, "range", -4, 9);
  g_signal_emit_by_name(object_, "position", -1);
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(start, -4);
  EXPECT_EQ(end, 9);
  EXPECT_EQ(at, -1);
}
