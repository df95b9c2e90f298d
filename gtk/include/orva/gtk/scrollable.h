// What a widget that scrolls its contents by a pair of adjustments offers to
// the container that gives it those adjustments.
#ifndef ORVA_GTK_SCROLLABLE_H
#define ORVA_GTK_SCROLLABLE_H

namespace Orva {
namespace Gtk {

class Adjustment;

class Scrollable {
 public:
  virtual ~Scrollable() {}

  // The horizontal one first, then the vertical one.
  virtual void set_scroll_adjustments(Adjustment* hadjustment, Adjustment* vadjustment) = 0;
  virtual void set_scroll_hadjustment(Adjustment* adjustment) = 0;
  virtual void set_scroll_vadjustment(Adjustment* adjustment) = 0;
  virtual Adjustment* scroll_hadjustment() const = 0;
  virtual Adjustment* scroll_vadjustment() const = 0;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SCROLLABLE_H
