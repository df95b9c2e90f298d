// The text entry and its editing mix-in: the interface's class functions
// reached through the entry's proxy type, typed text through the insertion
// path, activation, and cut, copy and paste through the real X clipboard.
#include <gtest/gtest.h>
#include <orva/gtk/editable-class.h>
#include <orva/gtk/entry-class.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "pointer-click.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_until;
using gtk_test::show_in_toplevel;

namespace {

// Records every bridged class function it is reached through, then does
// what the toolkit does.
class RecordingEntry : public Gtk::Entry {
 public:
  // Shared by the overrides here and by slots the tests connect, so one list shows the order in
  // which implementations, hooks and slots ran. Tests clear it after their setup calls, since
  // setting the text is logged too.
  std::vector<std::string> log;
  // When set, only the non-digits of an insertion are passed on to the toolkit; the log still gets
  // the text as it was offered.
  bool reject_digits = false;
  // When set, callers of the get-chars function receive upper case, while the stored text stays as
  // it is.
  bool upper_case_chars = false;

 protected:
  // Logs before filtering, so "a1b2" is recorded whole although only "ab" goes on. The base call
  // advances `position`; when nothing is left, as for a lone "1", it is skipped, so the text and
  // the position stay put and no change is reported.
  void insert_text_impl(const std::string& text, int* position) override {
    log.push_back("insert_text_impl " + text);
    if (!reject_digits) return Gtk::Entry::insert_text_impl(text, position);
    std::string kept;
    for (char c : text)
      if (!g_ascii_isdigit(c)) kept += c;
    if (!kept.empty()) Gtk::Entry::insert_text_impl(kept, position);
  }
  // The hooks only log and do not call the base class. The toolkit's work is done in the matching
  // `_impl`, so a hook that repeated it would apply the edit twice.
  void on_insert_text(const std::string& text, int*) override {
    log.push_back("on_insert_text " + text);
  }
  void delete_text_impl(int start, int end) override {
    log.push_back("delete_text_impl " + std::to_string(start) + " " + std::to_string(end));
    Gtk::Entry::delete_text_impl(start, end);
  }
  void on_delete_text(int start, int end) override {
    log.push_back("on_delete_text " + std::to_string(start) + " " + std::to_string(end));
  }
  void changed_impl() override {
    log.push_back("changed_impl");
    Gtk::Entry::changed_impl();
  }
  void on_changed() override { log.push_back("on_changed"); }
  // The base class is asked first because the log line holds the characters it returned. They are
  // logged before any upper-casing, so the log shows the toolkit's text and the return value shows
  // the override's.
  std::string get_chars_impl(int start, int end) override {
    std::string chars = Gtk::Entry::get_chars_impl(start, end);
    log.push_back("get_chars_impl " + chars);
    if (upper_case_chars)
      for (char& c : chars) c = g_ascii_toupper(c);
    return chars;
  }
  void set_selection_impl(int start, int end) override {
    log.push_back("set_selection_impl " + std::to_string(start) + " " + std::to_string(end));
    Gtk::Entry::set_selection_impl(start, end);
  }
  void set_position_impl(int position) override {
    log.push_back("set_position_impl " + std::to_string(position));
    Gtk::Entry::set_position_impl(position);
  }
  void activate_impl() override {
    log.push_back("activate_impl");
    Gtk::Entry::activate_impl();
  }
  void on_activate() override { log.push_back("on_activate"); }
  // The step is logged as its numeric enum value, so moving back two logical positions reads
  // "move_cursor_impl 0 -2 move". The last word tells whether the selection is extended.
  void move_cursor_impl(Gtk::MovementStep step, int count, bool extend) override {
    log.push_back("move_cursor_impl " + std::to_string(step) + " " + std::to_string(count) + " " +
                  (extend ? "extend" : "move"));
    Gtk::Entry::move_cursor_impl(step, count, extend);
  }
  void cut_clipboard_impl() override {
    log.push_back("cut_clipboard_impl");
    Gtk::Entry::cut_clipboard_impl();
  }
  void copy_clipboard_impl() override {
    log.push_back("copy_clipboard_impl");
    Gtk::Entry::copy_clipboard_impl();
  }
  void paste_clipboard_impl() override {
    log.push_back("paste_clipboard_impl");
    Gtk::Entry::paste_clipboard_impl();
  }
};

// Turns the floating reference of a new object into one the test owns: `ref` adds a reference,
// then `sink` drops the floating one. Each test ends with a matching `unref`.
template <class T>
T* owned(T* object) {
  object->ref();
  object->sink();
  return object;
}

// Compares whole lines, arguments included: "insert_text_impl" alone does not match
// "insert_text_impl 1".
bool contains(const std::vector<std::string>& log, const std::string& line) {
  for (const std::string& entry : log)
    if (entry == line) return true;
  return false;
}

int count(const std::vector<std::string>& log, const std::string& line) {
  int n = 0;
  // The comparison yields 0 or 1, so the sum is the number of equal lines.
  for (const std::string& entry : log) n += entry == line;
  return n;
}

// Entries in a toplevel that has the X keyboard focus.
struct EntryWindow {
  GtkWidget* toplevel;
  // Packing gives the box its own reference to each entry. Tests can therefore drop theirs at the
  // end of the body while this object still stands; the entries go when the destructor destroys
  // the toplevel.
  explicit EntryWindow(std::vector<Gtk::Entry*> entries) {
    GtkWidget* box = gtk_vbox_new(FALSE, 4);
    for (Gtk::Entry* entry : entries)
      gtk_box_pack_start(GTK_BOX(box), entry->gtk_widget(), FALSE, FALSE, 0);
    toplevel = show_in_toplevel(box, 200, 80);
    // No window manager runs: the X focus follows the pointer, which the
    // tests move into the window with their first click.
  }
  ~EntryWindow() { gtk_widget_destroy(toplevel); }
};

using gtk_test::settle;
using gtk_test::xdotool;
using gtk_test::unregistered_child_of;

// Gives `widget` the keyboard focus with a click, as a user would.
void click(Gtk::Widget* widget) {
  // The assertions need a function returning void, and a failing one leaves only this function,
  // not the calling test. The click also places the text cursor, so tests that need a certain
  // position or selection set it afterwards.
  ASSERT_TRUE(gtk_test::click_widget(widget->gtk_widget()));
  ASSERT_TRUE(pump_until([&] { return gtk_widget_has_focus(widget->gtk_widget()); }));
  settle();
}

// Another X client, run while the toolkit keeps answering the X server, so
// that it can serve selections this process owns.
struct XClient {
  GPid pid = 0;
  // Set by the child watch, or at once when the spawn fails, so that nobody waits for a process
  // that never started.
  bool exited = false;
  // A wait status as the child watch delivers it, to be read with the W... macros. The initial -1
  // does not count as a normal exit, so `wait` reports failure for a client that was never
  // spawned.
  int status = -1;
  std::string output;

  // The arguments are taken by value because the spawn call wants mutable `char*` pointers, and
  // `argv` points straight into these strings. They have to stay unchanged until the spawn call
  // returns.
  XClient(std::vector<std::string> arguments, const std::string& input = std::string()) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    gint in = -1, out = -1;
    GError* error = nullptr;
    // Leaving the child unreaped is required for the child watch below, which collects the exit
    // status itself. The search path flag lets callers name a program without its directory.
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                                  nullptr, nullptr, &pid, &in, &out, nullptr, &error)) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
      // `out_` is still null and `pid` still 0 here, so `drain` and the destructor have nothing to
      // read, signal or release.
      exited = true;
      return;
    }
    if (!input.empty()) {
      EXPECT_EQ(write(in, input.data(), input.size()), ssize_t(input.size()));
    }
    // Closing our end gives the client its end of file. A client that reads its standard input to
    // the end would otherwise never finish reading.
    close(in);
    out_ = g_io_channel_unix_new(out);
    // From here the channel owns the descriptor, so dropping the channel in the destructor also
    // closes the pipe.
    g_io_channel_set_close_on_unref(out_, TRUE);
    // A blocking read would stop the main loop. If the client were at that moment waiting for this
    // process to hand over a selection, neither side could go on.
    g_io_channel_set_flags(out_, G_IO_FLAG_NONBLOCK, nullptr);
    // The callback keeps a bare pointer to this object and runs from the main loop, so the object
    // must stay at its address until the child has ended; the destructor sees to that.
    g_child_watch_add(
        pid,
        [](GPid, gint status, gpointer self) {
          static_cast<XClient*>(self)->exited = true;
          static_cast<XClient*>(self)->status = status;
        },
        this);
  }
  // Waits for the client to end, reading what it writes.
  bool wait() {
    // Draining on every poll keeps the pipe from filling up, which would block a client with much
    // to write before it could exit.
    bool ended = pump_until([&] {
      drain();
      return exited;
    });
    drain();
    // True only if the client ended in time, by a normal exit and with code 0. Death by a signal
    // counts as failure.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ~XClient() {
    // Needed for a client that keeps running to serve a selection, as `xclip -quiet -i` does. The
    // test on `pid` matters because signalling process 0 would reach this process's own group.
    if (!exited && pid > 0) {
      kill(pid, SIGTERM);
      // Lets the child watch fire while `this` is still valid; its callback writes to `exited` and
      // `status`.
      pump_until([&] { return exited; });
    }
    if (out_) g_io_channel_unref(out_);
    if (pid > 0) g_spawn_close_pid(pid);
  }

 private:
  // Appends whatever is ready, in pieces of up to 256 bytes, and returns as soon as the pipe is
  // empty for now or at its end. It can thus be called repeatedly from a polling predicate.
  void drain() {
    if (!out_) return;
    char buffer[256];
    gsize got = 0;
    while (g_io_channel_read_chars(out_, buffer, sizeof buffer, &got, nullptr) ==
               G_IO_STATUS_NORMAL &&
           got > 0) {
      output.append(buffer, got);
    }
  }
  // Null until the spawn has succeeded.
  GIOChannel* out_ = nullptr;
};

// The text another X client reads from `selection`, or "(none)".
std::string read_selection(const char* selection) {
  XClient reader({"xclip", "-o", "-selection", selection});
  // The marker keeps a failed read, such as one from a selection without an owner, apart from a
  // successful read of empty text.
  return reader.wait() ? reader.output : "(none)";
}

}  // namespace

TEST(Entry, ToolkitMadeObjectsWrapToTheirClass) {
  struct Case {
    const char* what;
    std::function<GObject*()> make;
    // A reference is enough, since type_info objects live until the program ends.
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkEntry", [] { return G_OBJECT(gtk_entry_new()); }, typeid(Gtk::Entry)},
      {"GtkSpinButton", [] { return G_OBJECT(gtk_spin_button_new_with_range(0, 1, 1)); },
       typeid(Gtk::Entry)},
      {"editable of the old kind",
       [] {
         // The old editable is an abstract type, so a child type is registered to have something
         // that can be created. No entry class fits it, which is why the interface's own concrete
         // proxy is expected.
         return G_OBJECT(g_object_new(
             unregistered_child_of(GTK_TYPE_OLD_EDITABLE, "TestOldEditable"), nullptr));
       },
       typeid(Gtk::Private::ConcreteEditable)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GObject* object = c.make();
    // The test takes its own reference before wrapping, so the object is still there for the
    // checks and is given back by the destroy and unref at the end of the loop.
    g_object_ref_sink(object);
    Object* proxy = Object::wrap(object);
    // Fatal on purpose: `typeid` on a dereferenced null pointer would throw.
    ASSERT_NE(proxy, nullptr);
    // Compares the exact dynamic type. A spin button therefore has to wrap as the entry proxy, the
    // class of its parent type, and not as something merely derived from it.
    EXPECT_EQ(typeid(*proxy), c.proxy_class);
    EXPECT_EQ(proxy->original_class(), G_OBJECT_GET_CLASS(object));
    // The mix-in reaches the same toolkit object.
    Gtk::Editable* editable = dynamic_cast<Gtk::Editable*>(proxy);
    ASSERT_NE(editable, nullptr);
    EXPECT_EQ(G_OBJECT(editable->gtk_editable()), object);
    gtk_object_destroy(GTK_OBJECT(object));
    g_object_unref(object);
  }
}

TEST(Entry, ConstructorMakesTheProxyTypeImplementingTheInterfaceAgain) {
  Gtk::Entry* entry = owned(new Gtk::Entry);
  EXPECT_STREQ(G_OBJECT_TYPE_NAME(entry->g_object()), "Orva_Gtk_Entry");
  EXPECT_TRUE(GTK_IS_ENTRY(entry->gtk_entry()));
  GtkEditableClass* bridged = static_cast<GtkEditableClass*>(
      g_type_interface_peek(G_OBJECT_GET_CLASS(entry->g_object()), GTK_TYPE_EDITABLE));
  // Peeking does not create a class, it only finds one already in use. That holds here because the
  // entry made above has initialised its parent class.
  GtkEditableClass* toolkit = static_cast<GtkEditableClass*>(
      g_type_interface_peek(g_type_class_peek(GTK_TYPE_ENTRY), GTK_TYPE_EDITABLE));
  // A derived type that does not implement the interface again shares its parent's function table,
  // so two different tables show that the proxy type did.
  EXPECT_NE(bridged, toolkit);
  EXPECT_NE(bridged->insert_text, toolkit->insert_text);
  // Functions not bridged stay the toolkit's.
  EXPECT_EQ(bridged->do_insert_text, toolkit->do_insert_text);
  EXPECT_EQ(bridged->get_selection_bounds, toolkit->get_selection_bounds);
  entry->unref();
}

// Each toolkit call on a bridged entry reaches the class function through
// the interface (or the entry's class) and so the `_impl` and hook.
TEST(Entry, ToolkitCallsReachTheBridgedClassFunctions) {
  struct Case {
    const char* what;
    std::function<void(RecordingEntry*)> act;
    std::vector<std::string> expected;
    std::string text_after;
  } cases[] = {
      {"insertion",
       [](RecordingEntry* e) {
         // Position 3 lies between "abc" and "def". The two inserted characters move it to 5, and
         // the change is reported inside the insertion, which is why the insert hook comes last in
         // the expected log.
         int position = 3;
         gtk_editable_insert_text(e->gtk_editable(), "XY", 2, &position);
         EXPECT_EQ(position, 5);
       },
       {"insert_text_impl XY", "changed_impl", "on_changed", "on_insert_text XY"},
       "abcXYdef"},
      {"deletion",
       [](RecordingEntry* e) { gtk_editable_delete_text(e->gtk_editable(), 1, 3); },
       {"delete_text_impl 1 3", "changed_impl", "on_changed", "on_delete_text 1 3"},
       "adef"},
      {"characters",
       [](RecordingEntry* e) {
         // The end is exclusive, so 2 to 4 yields "cd". The returned string belongs to the caller,
         // who frees it.
         gchar* chars = gtk_editable_get_chars(e->gtk_editable(), 2, 4);
         EXPECT_STREQ(chars, "cd");
         g_free(chars);
       },
       {"get_chars_impl cd"},
       "abcdef"},
      {"selection",
       [](RecordingEntry* e) {
         gtk_editable_select_region(e->gtk_editable(), 1, 4);
         gint start = 0, end = 0;
         // Reading the bounds adds no log line, because that interface function is not bridged.
         EXPECT_TRUE(gtk_editable_get_selection_bounds(e->gtk_editable(), &start, &end));
         EXPECT_EQ(start, 1);
         EXPECT_EQ(end, 4);
       },
       {"set_selection_impl 1 4"},
       "abcdef"},
      {"position",
       [](RecordingEntry* e) {
         gtk_editable_set_position(e->gtk_editable(), 2);
         EXPECT_EQ(e->position(), 2);
       },
       {"set_position_impl 2"},
       "abcdef"},
      {"activation",
       [](RecordingEntry* e) { gtk_widget_activate(e->gtk_widget()); },
       {"activate_impl", "on_activate"},
       "abcdef"},
      {"cursor movement",
       [](RecordingEntry* e) {
         // Starts at the end of the six characters, so moving by -2 gives 4. The toolkit's own
         // cursor code then sets the position through the interface, which is where the second
         // "set_position_impl" line comes from.
         gtk_editable_set_position(e->gtk_editable(), 6);
         g_signal_emit_by_name(e->g_object(), "move-cursor", GTK_MOVEMENT_LOGICAL_POSITIONS, -2,
                               FALSE);
         EXPECT_EQ(e->position(), 4);
       },
       {"set_position_impl 6", "move_cursor_impl 0 -2 move", "set_position_impl 4"},
       "abcdef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingEntry* entry = owned(new RecordingEntry);
    entry->set_text("abcdef");
    // Drops the lines logged while the initial text was set; the comparison below is exact.
    entry->log.clear();
    c.act(entry);
    EXPECT_EQ(entry->log, c.expected);
    EXPECT_EQ(entry->text(), c.text_after);
    entry->unref();
  }
}

// Each signal of the entry: a connected slot gets the toolkit's arguments,
// after the bridged hooks.
TEST(Entry, SignalsReachSlotsWithTheirArguments) {
  RecordingEntry* entry = owned(new RecordingEntry);
  entry->set_text("abcdef");
  entry->log.clear();
  // The slots write to the same log as the overrides, so one comparison covers the order between
  // them.
  connect_lambda(entry->sig_changed(), [&] { entry->log.push_back("slot changed"); });
  connect_lambda(entry->sig_delete_text(), [&](int start, int end) {
    entry->log.push_back("slot delete_text " + std::to_string(start) + " " + std::to_string(end));
  });
  connect_lambda(entry->sig_insert_text(), [&](const std::string& text, int* position) {
    entry->log.push_back("slot insert_text " + text + " " + std::to_string(*position));
  });
  connect_lambda(entry->sig_activate(), [&] { entry->log.push_back("slot activate"); });
  // Deleting 1 to 3 turns "abcdef" into "adef"; inserting at 2 then gives "adXYef" and leaves the
  // position at 4.
  entry->delete_text(1, 3);
  int position = 2;
  entry->insert_text("XY", &position);
  gtk_widget_activate(entry->gtk_widget());
  EXPECT_EQ(entry->log,
            (std::vector<std::string>{
                "delete_text_impl 1 3", "changed_impl", "on_changed", "slot changed",
                "on_delete_text 1 3", "slot delete_text 1 3", "insert_text_impl XY", "changed_impl",
                "on_changed", "slot changed", "on_insert_text XY",
                // The slot runs after the insertion, which moved the position.
                "slot insert_text XY 4", "activate_impl", "on_activate", "slot activate"}));
  EXPECT_EQ(entry->text(), "adXYef");
  entry->unref();
}

TEST(Entry, GetCharsImplDecidesWhatTheToolkitGets) {
  RecordingEntry* entry = owned(new RecordingEntry);
  entry->set_text("quiet");
  entry->upper_case_chars = true;
  // An end of -1 means up to the end of the text.
  gchar* chars = gtk_editable_get_chars(entry->gtk_editable(), 0, -1);
  EXPECT_STREQ(chars, "QUIET");
  g_free(chars);
  // The proxy's own method passes through the override as well: characters 1 to 3 of "QUIET" are
  // "UI".
  EXPECT_EQ(entry->get_chars(1, 3), "UI");
  entry->upper_case_chars = false;
  EXPECT_EQ(entry->get_chars(0, -1), "quiet");
  entry->unref();
}

TEST(Entry, OperationsKeepTheToolkitText) {
  struct Case {
    const char* what;
    std::function<void(Gtk::Entry*)> act;
    std::string text;
    int position;
  } cases[] = {
      {"set", [](Gtk::Entry* e) { e->set_text(std::string("hello")); }, "hello", 0},
      {"append and prepend",
       [](Gtk::Entry* e) {
         // The text grows from "mid" to "mid-end" to "start-mid-end". The cursor stays at 0, since
         // text inserted exactly at the cursor does not push it along.
         e->set_text("mid");
         e->append_text(std::string("-end"));
         e->prepend_text("start-");
       },
       "start-mid-end", 0},
      {"insert, both kinds",
       [](Gtk::Entry* e) {
         e->set_text("ad");
         // The first insertion makes "abd" and moves the variable to 2, the second makes "abcd"
         // and moves it to 3. Only this variable moves, so the cursor has to be set from it
         // explicitly.
         int position = 1;
         e->insert_text(std::string("b"), &position);
         EXPECT_EQ(position, 2);
         e->insert_text("c", &position);
         EXPECT_EQ(position, 3);
         e->set_position(position);
       },
       "abcd", 3},
      {"delete and delete the selection",
       [](Gtk::Entry* e) {
         e->set_text("0123456789");
         // Leaves "23456789". The selection from 2 to 4 then covers "45", and deleting it gives
         // "236789" with the cursor where the selection began.
         e->delete_text(0, 2);
         e->select_region(2, 4);
         e->delete_selection();
       },
       "236789", 2},
      {"maximum length truncates",
       [](Gtk::Entry* e) {
         e->set_max_length(4);
         EXPECT_EQ(e->max_length(), 4);
         e->set_text("truncated");
       },
       "trun", 0},
      {"multibyte text",
       [](Gtk::Entry* e) {
         // Positions count characters, not bytes: this text has five bytes but three characters,
         // and "t" is character 1 although it is byte 2.
         e->set_text("\xc3\xa9t\xc3\xa9");
         EXPECT_EQ(e->get_chars(1, 2), "t");
       },
       "\xc3\xa9t\xc3\xa9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Entry* entry = owned(new Gtk::Entry);
    c.act(entry);
    EXPECT_EQ(entry->text(), c.text);
    EXPECT_EQ(entry->get_chars(0, -1), c.text);
    EXPECT_EQ(entry->position(), c.position);
    entry->unref();
  }
}

TEST(Entry, InsertTextSlotGetsTheOfferedTextAndItsLength) {
  RecordingEntry* entry = owned(new RecordingEntry);
  entry->reject_digits = true;
  std::vector<std::string> seen;
  connect_lambda(entry->sig_insert_text(),
                 [&](const std::string& text, int*) { seen.push_back(text); });
  int position = 0;
  // The slot is offered all four characters, but the override keeps only "ab", so `position`
  // becomes 2. The next insertions continue from there, giving "abxy" and then "abxyp".
  entry->insert_text(std::string("a1b2"), &position);
  // A length shorter than the text: exactly that many bytes.
  gtk_editable_insert_text(entry->gtk_editable(), "xyz", 2, &position);
  // The toolkit hands a signal's text on as a copy that ends at its first
  // zero byte: the slot gets the bytes before it, never more.
  gtk_editable_insert_text(entry->gtk_editable(), std::string("p\0q", 3).data(), 3, &position);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1b2", "xy", "p"}));
  EXPECT_EQ(entry->text(), "abxyp");
  entry->unref();
}

TEST(Entry, PasswordModeHidesTheText) {
  Gtk::Entry* entry = owned(new Gtk::Entry);
  entry->set_text("secret");
  EXPECT_FALSE(entry->password_mode());
  // The layout holds what is drawn, as opposed to what the entry stores.
  EXPECT_STREQ(pango_layout_get_text(gtk_entry_get_layout(entry->gtk_entry())), "secret");
  entry->set_password_mode(true);
  EXPECT_TRUE(entry->password_mode());
  std::string shown = pango_layout_get_text(gtk_entry_get_layout(entry->gtk_entry()));
  EXPECT_EQ(shown.find("secret"), std::string::npos);
  // Counted in characters, because the invisible character may take several bytes. One is shown
  // for each letter of "secret".
  EXPECT_EQ(g_utf8_strlen(shown.c_str(), -1), 6);
  EXPECT_EQ(entry->text(), "secret");
  entry->unref();
}

TEST(Entry, TypedTextGoesThroughTheInsertionPath) {
  RecordingEntry* entry = owned(new RecordingEntry);
  entry->reject_digits = true;
  std::string offered;
  connect_lambda(entry->sig_insert_text(), [&](const std::string& text, int*) { offered += text; });
  EntryWindow window({entry});
  click(entry);
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "ab12c"}));
  // Waits on what the slot was offered, not on the entry's text: the digits never reach the text,
  // so its length could not show that all five keys had arrived.
  ASSERT_TRUE(pump_until([&] { return offered.size() == 5; }));
  EXPECT_EQ(entry->text(), "abc");
  // The override saw every key, the slot still the digits it kept out.
  EXPECT_EQ(offered, "ab12c");
  EXPECT_TRUE(contains(entry->log, "insert_text_impl 1"));
  EXPECT_EQ(entry->position(), 3);
  entry->unref();
}

TEST(Entry, SlotMovesTheInsertionPointOfTypedText) {
  Gtk::Entry* entry = owned(new Gtk::Entry);
  // The toolkit reads the position back after the signal. With the cursor returned to 0 after each
  // key, the text goes from "a" to "ba" to "cba".
  connect_lambda(entry->sig_insert_text(),
                 [](const std::string&, int* position) { *position = 0; });
  EntryWindow window({entry});
  click(entry);
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "abc"}));
  ASSERT_TRUE(pump_until([&] { return entry->text().size() == 3; }));
  // Every key is inserted where the slot left the cursor: at the start.
  EXPECT_EQ(entry->text(), "cba");
  entry->unref();
}

TEST(Entry, ReturnActivatesOnce) {
  RecordingEntry* entry = owned(new RecordingEntry);
  int slots = 0;
  connect_lambda(entry->sig_activate(), [&] { ++slots; });
  EntryWindow window({entry});
  click(entry);
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(pump_until([&] { return slots > 0; }));
  // The wait ends at the first activation; handling the remaining events gives a second one the
  // chance to show up in the counts.
  gtk_test::pump_pending();
  EXPECT_EQ(slots, 1);
  EXPECT_EQ(count(entry->log, "activate_impl"), 1);
  EXPECT_EQ(count(entry->log, "on_activate"), 1);
  entry->unref();
}

TEST(Entry, KeysMoveTheCursorThroughTheBridge) {
  RecordingEntry* entry = owned(new RecordingEntry);
  entry->set_text("words");
  EntryWindow window({entry});
  click(entry);
  // Removes what setting the text and clicking logged, so only the two keys count.
  entry->log.clear();
  ASSERT_TRUE(xdotool({"key", "End", "shift+Home"}));
  std::vector<std::string> moves;
  ASSERT_TRUE(pump_until([&] {
    // The predicate runs many times over a growing log, so the list is rebuilt on each run;
    // otherwise earlier lines would be collected again.
    moves.clear();
    for (const std::string& line : entry->log)
      if (line.rfind("move_cursor_impl", 0) == 0) moves.push_back(line);
    // At least two entries are required because both are indexed below.
    return moves.size() >= 2;
  }));
  EXPECT_EQ(moves[0],
            "move_cursor_impl " + std::to_string(Gtk::MOVEMENT_DISPLAY_LINE_ENDS) + " 1 move");
  EXPECT_EQ(moves[1],
            "move_cursor_impl " + std::to_string(Gtk::MOVEMENT_DISPLAY_LINE_ENDS) + " -1 extend");
  gint start = 0, end = 0;
  EXPECT_TRUE(gtk_editable_get_selection_bounds(entry->gtk_editable(), &start, &end));
  // End put the cursor after the last letter and shift+Home extended the selection back to the
  // start, so all five letters of "words" are selected.
  EXPECT_EQ(end - start, 5);
  entry->unref();
}

TEST(Entry, NotEditableIgnoresTyping) {
  Gtk::Entry* entry = owned(new Gtk::Entry);
  entry->set_text("ro");
  entry->set_editable(false);
  EXPECT_FALSE(entry->editable());
  EntryWindow window({entry});
  click(entry);
  int changes = 0;
  // Connected after the text was set, so that change is not counted.
  connect_lambda(entry->sig_changed(), [&] { ++changes; });
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "xy"}));
  // There is no change to wait for when typing is ignored, so the events are given time to arrive
  // before the text is checked.
  settle();
  EXPECT_EQ(entry->text(), "ro");
  entry->set_editable(true);
  EXPECT_TRUE(entry->editable());
  ASSERT_TRUE(xdotool({"type", "z"}));
  ASSERT_TRUE(pump_until([&] { return changes > 0; }));
  // Exactly one change covers both halves: none came from "xy" and one from "z".
  EXPECT_EQ(changes, 1);
  // The click decided where the cursor stands, so the test checks that the letter is there and
  // that the length is 3, not where it went.
  EXPECT_NE(entry->text().find('z'), std::string::npos);
  EXPECT_EQ(entry->text().size(), 3u);
  entry->unref();
}

TEST(Entry, CutCopyAndPasteGoThroughTheXClipboard) {
  RecordingEntry* source = owned(new RecordingEntry);
  RecordingEntry* target = owned(new RecordingEntry);
  source->set_text("hello world");
  EntryWindow window({source, target});

  // Cut with the keyboard: the text leaves the entry for the clipboard,
  // where another X client reads it.
  click(source);
  // Selected after the click, because a click in the entry moves the cursor and drops the
  // selection.
  source->select_region(0, 5);
  ASSERT_TRUE(xdotool({"key", "ctrl+x"}));
  ASSERT_TRUE(pump_until([&] { return source->text() == " world"; }))
      << source->text() << " " << testing::PrintToString(source->log);
  EXPECT_EQ(count(source->log, "cut_clipboard_impl"), 1);
  // This process owns the clipboard and must answer the reader's request, which works because the
  // reader is waited for with the main loop running.
  EXPECT_EQ(read_selection("clipboard"), "hello");

  click(target);
  ASSERT_TRUE(xdotool({"key", "ctrl+v"}));
  ASSERT_TRUE(pump_until([&] { return target->text() == "hello"; }));
  EXPECT_EQ(count(target->log, "paste_clipboard_impl"), 1);

  // Copy leaves the text where it is.
  click(source);
  // The cut left " world", so 1 to 6 skips the leading space and selects "world".
  source->select_region(1, 6);
  ASSERT_TRUE(xdotool({"key", "ctrl+c"}));
  // Copying does not change the text, so the log is the only sign that the key has been handled.
  ASSERT_TRUE(pump_until([&] { return count(source->log, "copy_clipboard_impl") == 1; }));
  EXPECT_EQ(source->text(), " world");
  EXPECT_EQ(read_selection("clipboard"), "world");

  // What another client puts on the clipboard is pasted too.
  XClient owner({"xclip", "-quiet", "-i", "-selection", "clipboard"}, "from outside");
  ASSERT_TRUE(pump_until([] {
    return XGetSelectionOwner(GDK_DISPLAY(), gdk_x11_get_xatom_by_name("CLIPBOARD")) != None &&
           !gtk_clipboard_get_owner(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  }));
  click(target);
  // The click may have left the cursor anywhere; -1 puts it at the end, so the pasted text follows
  // "hello" directly.
  target->set_position(-1);
  ASSERT_TRUE(xdotool({"key", "ctrl+v"}));
  ASSERT_TRUE(pump_until([&] { return target->text() == "hellofrom outside"; }));
  source->unref();
  target->unref();
}

TEST(Entry, ClaimSelectionOffersTheSelectedTextUnlessHidden) {
  Gtk::Entry* entry = owned(new Gtk::Entry);
  entry->set_text("offered text");
  EntryWindow window({entry});
  entry->select_region(0, 7);
  entry->claim_selection(true, GDK_CURRENT_TIME);
  EXPECT_EQ(read_selection("primary"), "offered");

  entry->claim_selection(false, GDK_CURRENT_TIME);
  // With the claim given up nobody owns the primary selection, so the reader fails and the marker
  // comes back.
  EXPECT_EQ(read_selection("primary"), "(none)");

  // The text of a password entry is never offered, whoever offers the
  // selection (the toolkit offers the invisible characters).
  entry->set_password_mode(true);
  entry->select_region(0, 7);
  entry->claim_selection(true, GDK_CURRENT_TIME);
  // Checks only that the real text is absent, since what the reader gets instead may be invisible
  // characters or nothing.
  EXPECT_EQ(read_selection("primary").find("offered"), std::string::npos);
  entry->unref();
}
