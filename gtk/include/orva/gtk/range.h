#ifndef ORVA_GTK_RANGE_H
#define ORVA_GTK_RANGE_H

#include <orva/gtk/layout-enums.h>
#include <orva/gtk/widget.h>

namespace Orva {
namespace Gtk {

class Adjustment;

namespace Private {
class RangeClass;
}

class Range : public Widget {
 public:
  typedef Private::RangeClass Record;
  Range(GtkRange* instance, GtkRangeClass* klass);
  ~Range() override = 0;

  GtkRange* gtk_range() const { return reinterpret_cast<GtkRange*>(g_object()); }

  // The range stops listening to its old adjustment and takes over a fresh
  // one's floating reference.
  void set_adjustment(Adjustment* adjustment);
  // The range's adjustment (a new one if it had none); not owned.
  Adjustment* adjustment() const;
  void set_update_policy(UpdateType policy);

 protected:
  // A new "Orva_Gtk_Range" instance, floating. The toolkit gives it a
  // default adjustment while constructing it.
  Range();
  // The same, then set_adjustment.
  explicit Range(Adjustment* adjustment);

 private:
  friend class Private::RangeClass;
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkRange of an unregistered type.
class ConcreteRange : public Range {
 public:
  ConcreteRange(GtkRange* instance, GtkRangeClass* klass) : Range(instance, klass) {}
  ~ConcreteRange() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RANGE_H
