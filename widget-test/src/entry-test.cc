/*
 * Fills a window with entries that show different ways of setting text, and wires one of them to a
 * label through its changed signal. AlphaEntry filters at the insertion step, passing text without
 * digits to the base class and sending anything else round again once stripped.
 */
#include "entry-test.h"

#include <orva/base/bind.h>
#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/gdk/gdkbase.h>

#include <cctype>

using namespace Orva;

namespace widget_test {

void AlphaEntry::insert_text_impl(const std::string& text, int* position) {
  std::string letters;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) letters += c;
  if (letters.size() == text.size()) {
    Gtk::Entry::insert_text_impl(text, position);
    return;
  }
  Gdk::beep();
  // The whole insertion runs again with what is left, which has no digit.
  if (!letters.empty()) insert_text(letters, position);
}

EntryTest::EntryTest() : synchronised_label_(new Gtk::Label) {
  auto pack = [this](Gtk::Widget* widget) { box()->pack_start(widget, true, true, 5); };

  auto* plain = new Gtk::Entry;
  plain->set_text(_("This entry has some text in it"));
  pack(plain);

  auto* password = new Gtk::Entry;
  password->set_text(_("Pa55w0rd!x"));
  // Shown as it is, not as a password.
  password->set_password_mode(false);
  pack(password);

  auto* appended = new Gtk::Entry;
  appended->set_text(_("Initial Text"));
  appended->append_text(_("[Appended]"));
  appended->prepend_text(_("[Prepended]"));
  pack(appended);

  pack(synchronised_label_.get());

  auto* synchronised = new Gtk::Entry;
  synchronised->set_text(_("This entry is synchronized with the label above it"));
  pack(synchronised);
  synchronised->sig_changed().connect(new BoundSlot0_1<void, Gtk::Entry*>(
      new MethodSlot1<EntryTest, void, Gtk::Entry*>(this, &EntryTest::synchronise),
      synchronised));
  // The text was set before the handler was connected, so the label needs this first copy.
  synchronise(synchronised);

  auto* alpha = new AlphaEntry;
  alpha->set_text(_("This entry won't let you enter digits"));
  pack(alpha);

  box()->show_all();
}

EntryTest::~EntryTest() {}

void EntryTest::synchronise(Gtk::Entry* entry) {
  synchronised_label_->set_text(entry->text());
}

}  // namespace widget_test
