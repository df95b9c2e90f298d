// The toolkit's selection record, used in place: the library never makes,
// copies or frees one.
#ifndef ORVA_GTK_SELECTION_DATA_H
#define ORVA_GTK_SELECTION_DATA_H

#include <gtk/gtk.h>

namespace Orva {
namespace Gtk {

class SelectionData {
 public:
  SelectionData() = delete;
  SelectionData(const SelectionData&) = delete;
  SelectionData& operator=(const SelectionData&) = delete;

  static SelectionData* view(GtkSelectionData* data) {
    return reinterpret_cast<SelectionData*>(data);
  }
  static const SelectionData& view(const GtkSelectionData* data) {
    return *reinterpret_cast<const SelectionData*>(data);
  }

  GdkAtom selection() const { return record_.selection; }
  GdkAtom target() const { return record_.target; }
  GdkAtom type() const { return record_.type; }
  int format() const { return record_.format; }
  const guchar* data() const { return record_.data; }
  // Negative when the record carries no data.
  int length() const { return record_.length; }
  bool valid() const { return record_.length >= 0; }

  GtkSelectionData* gtk_selection_data() { return &record_; }
  const GtkSelectionData* gtk_selection_data() const { return &record_; }

 private:
  GtkSelectionData record_;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SELECTION_DATA_H
