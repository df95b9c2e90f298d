#ifndef ORVA_GTK_TABLE_H
#define ORVA_GTK_TABLE_H

#include <orva/gtk/container.h>

namespace Orva {
namespace Gtk {

namespace Private {
class TableClass;
}

class Table : public Container {
 public:
  typedef Private::TableClass Record;
  Table(GtkTable* instance, GtkTableClass* klass);
  ~Table() override;

  GtkTable* gtk_table() const { return reinterpret_cast<GtkTable*>(g_object()); }

  // A new "Orva_Gtk_Table" instance, floating, of `rows` by `columns` cells.
  Table(unsigned int rows, unsigned int columns, bool homogeneous = false);

  // The toolkit takes over a fresh child's floating reference. The options
  // are the toolkit's attach options (GTK_EXPAND, GTK_SHRINK, GTK_FILL).
  void attach(Widget* child, unsigned int left, unsigned int right, unsigned int top,
              unsigned int bottom, unsigned int xoptions = GTK_EXPAND | GTK_FILL,
              unsigned int yoptions = GTK_EXPAND | GTK_FILL, unsigned int xpadding = 0,
              unsigned int ypadding = 0);
  void resize(unsigned int rows, unsigned int columns);
  void set_row_spacing(unsigned int row, unsigned int spacing);
  void set_column_spacing(unsigned int column, unsigned int spacing);
  void set_row_spacings(unsigned int spacing);
  void set_column_spacings(unsigned int spacing);
  void set_homogeneous(bool homogeneous);

  unsigned int row_spacings() const { return gtk_table()->row_spacing; }
  unsigned int column_spacings() const { return gtk_table()->column_spacing; }
  bool homogeneous() const { return gtk_table()->homogeneous; }
  // The space below `row` (right of `column`); a row or column the table
  // does not have is a critical and 0.
  unsigned int row_spacing(unsigned int row) const;
  unsigned int column_spacing(unsigned int column) const;

 private:
  Table();

 private:
  friend class Private::TableClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TABLE_H
