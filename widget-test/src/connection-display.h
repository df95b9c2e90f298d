// Shows one connection's state and lets the user block, unblock and
// disconnect it.
#ifndef WIDGET_TEST_CONNECTION_DISPLAY_H
#define WIDGET_TEST_CONNECTION_DISPLAY_H

#include <orva/base/connection.h>
#include <orva/base/ptr.h>
#include <orva/gtk/button.h>
#include <orva/gtk/label.h>
#include <orva/gtk/vbox.h>

namespace widget_test {

class ConnectionDisplay : public Orva::Gtk::VBox {
 public:
  ConnectionDisplay();
  ~ConnectionDisplay() override;

  // Disconnects the connection held so far and takes `connection`.
  void set_connection(const Orva::Connection& connection);

 private:
  void disconnect_clicked();
  void block_clicked();
  void unblock_clicked();
  void show_block_count();

  Orva::Connection connection_;
  // The blocks not yet undone through this display.
  int block_count_ = 0;
  Orva::Ptr<Orva::Gtk::Label> status_label_, block_count_label_;
  Orva::Ptr<Orva::Gtk::Button> disconnect_button_, block_button_, unblock_button_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_CONNECTION_DISPLAY_H
