/*
 * Proxy class for the toolkit's pane container with two children side by side.
 */
#ifndef ORVA_GTK_HPANED_H
#define ORVA_GTK_HPANED_H

#include <orva/gtk/paned.h>

namespace Orva {
namespace Gtk {

namespace Private {
class HPanedClass;
}

class HPaned : public Paned {
 public:
  typedef Private::HPanedClass Record;
  // Takes an instance that already exists, while the default constructor makes its own.
  HPaned(GtkHPaned* instance, GtkHPanedClass* klass);
  ~HPaned() override;

  GtkHPaned* gtk_hpaned() const { return reinterpret_cast<GtkHPaned*>(g_object()); }

  // A new "Orva_Gtk_HPaned" instance, floating.
  HPaned();

 private:
  friend class Private::HPanedClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HPANED_H
