#ifndef ORVA_GTK_BIN_H
#define ORVA_GTK_BIN_H

#include <orva/gtk/container.h>

namespace Orva {
namespace Gtk {

namespace Private {
class BinClass;
}

class Bin : public Container {
 public:
  typedef Private::BinClass Record;
  Bin(GtkBin* instance, GtkBinClass* klass);
  ~Bin() override = 0;

  GtkBin* gtk_bin() const { return reinterpret_cast<GtkBin*>(g_object()); }

  // Null when empty.
  Widget* child() const;

 protected:
  // A new "Orva_Gtk_Bin" instance, floating.
  Bin();
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkBin of an unregistered type.
class ConcreteBin : public Bin {
 public:
  ConcreteBin(GtkBin* instance, GtkBinClass* klass) : Bin(instance, klass) {}
  ~ConcreteBin() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BIN_H
