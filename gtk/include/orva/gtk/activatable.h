// Widgets that can be activated, as a user would by choosing them.
#ifndef ORVA_GTK_ACTIVATABLE_H
#define ORVA_GTK_ACTIVATABLE_H

namespace Orva {
namespace Gtk {

class Activatable {
 public:
  virtual ~Activatable();
  virtual void activate() = 0;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_ACTIVATABLE_H
