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

  // Replaces the record's data by a copy of `length` bytes of `data`, of
  // the given type and format (bits per unit: 8, 16 or 32). Atoms are kept
  // whole: they are pointers in the toolkit.
  void set(GdkAtom type, int format, const void* data, int length) {
    gtk_selection_data_set(&record_, type, format, static_cast<const guchar*>(data), length);
  }

  GtkSelectionData* gtk_selection_data() { return &record_; }
  const GtkSelectionData* gtk_selection_data() const { return &record_; }

 private:
  GtkSelectionData record_;
};

// Views of the toolkit's record: its layout and nothing else.
static_assert(sizeof(SelectionData) == sizeof(GtkSelectionData),
              "SelectionData must keep the toolkit record's layout");

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SELECTION_DATA_H
