/*
 * Puts a connection under the control of three buttons and mirrors its state in two labels. The
 * buttons start insensitive and come to life in set_connection; after that, each click handler
 * changes the connection and updates the labels and the buttons' sensitivity to match.
 * block_count_ ties blocking to unblocking, so Unblock can be clicked only while a block made here
 * is outstanding.
 */
#include "connection-display.h"

#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/base/text.h>

using namespace Orva;

namespace widget_test {

ConnectionDisplay::ConnectionDisplay()
    : status_label_(new Gtk::Label(_("Disconnected"))),
      block_count_label_(new Gtk::Label(_("Blocked 0 times"))),
      disconnect_button_(new Gtk::Button(_("Disconnect"))),
      block_button_(new Gtk::Button(_("Block"))),
      unblock_button_(new Gtk::Button(_("Unblock"))) {
  disconnect_button_->set_sensitive(false);
  block_button_->set_sensitive(false);
  unblock_button_->set_sensitive(false);
  for (Gtk::Widget* widget :
       {static_cast<Gtk::Widget*>(status_label_.get()),
        static_cast<Gtk::Widget*>(disconnect_button_.get()),
        static_cast<Gtk::Widget*>(block_count_label_.get()),
        static_cast<Gtk::Widget*>(block_button_.get()),
        static_cast<Gtk::Widget*>(unblock_button_.get())})
    pack_start(widget, true, true, 5);
  typedef MethodSlot0<ConnectionDisplay, void> Handler;
  disconnect_button_->sig_clicked().connect(
      new Handler(this, &ConnectionDisplay::disconnect_clicked));
  block_button_->sig_clicked().connect(new Handler(this, &ConnectionDisplay::block_clicked));
  unblock_button_->sig_clicked().connect(new Handler(this, &ConnectionDisplay::unblock_clicked));
}

// The held connection ends with the display, even if the user never clicked Disconnect.
ConnectionDisplay::~ConnectionDisplay() {
  connection_.disconnect();
}

void ConnectionDisplay::set_connection(const Connection& connection) {
  connection_.disconnect();
  connection_ = connection;
  // The count covers only blocks made through this display, so it starts again at 0 and Unblock
  // stays off until the first Block.
  block_count_ = 0;
  show_block_count();
  unblock_button_->set_sensitive(false);
  disconnect_button_->set_sensitive(true);
  block_button_->set_sensitive(true);
  status_label_->set_text(_("Connected"));
}

void ConnectionDisplay::show_block_count() {
  block_count_label_->set_text(Text::printf_format(_("Blocked %d times"), block_count_));
}

void ConnectionDisplay::disconnect_clicked() {
  disconnect_button_->set_sensitive(false);
  block_button_->set_sensitive(false);
  unblock_button_->set_sensitive(false);
  // The block count stays on show until set_connection resets it.
  status_label_->set_text(_("Disconnected"));
  connection_.disconnect();
}

void ConnectionDisplay::block_clicked() {
  ++block_count_;
  connection_.block();
  show_block_count();
  unblock_button_->set_sensitive(true);
}

void ConnectionDisplay::unblock_clicked() {
  --block_count_;
  connection_.unblock();
  show_block_count();
  // Blocks add up: after two clicks on Block, one Unblock leaves the count at 1 and the button on.
  // Turning it off at 0 keeps the count from going negative.
  if (block_count_ == 0) unblock_button_->set_sensitive(false);
}

}  // namespace widget_test
