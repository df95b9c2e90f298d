/*
 * Wraps GtkTable, a container that places children in a grid of cells. Changes go through the
 * toolkit's functions, while the two spacing getters read the C struct directly and so do their
 * own range checks.
 */
#include "orva/gtk/table.h"

#include "orva/gtk/table-class.h"
#include "private-util.h"

namespace Orva {
namespace Gtk {

Table::Table()
    : Container(
          reinterpret_cast<GtkContainer*>(g_object_new(Private::TableClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkContainerClass*>(Private::TableClass::original_class())) {}

Table::Table(GtkTable* instance, GtkTableClass* klass)
    : Container(reinterpret_cast<GtkContainer*>(instance),
                reinterpret_cast<GtkContainerClass*>(klass)) {}

Table::Table(unsigned int rows, unsigned int columns, bool homogeneous) : Table() {
  resize(rows, columns);
  set_homogeneous(homogeneous);
}

Table::~Table() {}

// Right and bottom are the cell edges after the child: left 0 and right 2 cover columns 0 and 1.
// GTK enlarges the table when the child reaches past its present size. The child is dereferenced
// here, so it must not be null.
void Table::attach(Widget* child, unsigned int left, unsigned int right, unsigned int top,
                   unsigned int bottom, unsigned int xoptions, unsigned int yoptions,
                   unsigned int xpadding, unsigned int ypadding) {
  gtk_table_attach(gtk_table(), child->gtk_widget(), left, right, top, bottom,
                   static_cast<GtkAttachOptions>(xoptions), static_cast<GtkAttachOptions>(yoptions),
                   xpadding, ypadding);
}

// GTK does not shrink the table below the cells its children occupy.
void Table::resize(unsigned int rows, unsigned int columns) {
  gtk_table_resize(gtk_table(), rows, columns);
}

void Table::set_row_spacing(unsigned int row, unsigned int spacing) {
  gtk_table_set_row_spacing(gtk_table(), row, spacing);
}

void Table::set_column_spacing(unsigned int column, unsigned int spacing) {
  gtk_table_set_col_spacing(gtk_table(), column, spacing);
}

void Table::set_row_spacings(unsigned int spacing) {
  gtk_table_set_row_spacings(gtk_table(), spacing);
}

void Table::set_column_spacings(unsigned int spacing) {
  gtk_table_set_col_spacings(gtk_table(), spacing);
}

void Table::set_homogeneous(bool homogeneous) {
  gtk_table_set_homogeneous(gtk_table(), homogeneous);
}

// With 3 rows, 0 to 2 are accepted; 3 is logged and gives 0, which is also a valid spacing. The
// check must come before the array access, which has no bounds check of its own.
unsigned int Table::row_spacing(unsigned int row) const {
  if (row >= gtk_table()->nrows) {
    Orva::Private::log_assertion_failed(
        Private::log_domain, "table", __LINE__,
        "unsigned int Orva::Gtk::Table::row_spacing (unsigned int) const",
        "row < gtk_table ()->nrows");
    return 0;
  }
  return gtk_table()->rows[row].spacing;
}

unsigned int Table::column_spacing(unsigned int column) const {
  if (column >= gtk_table()->ncols) {
    Orva::Private::log_assertion_failed(
        Private::log_domain, "table", __LINE__,
        "unsigned int Orva::Gtk::Table::column_spacing (unsigned int) const",
        "column < gtk_table ()->ncols");
    return 0;
  }
  return gtk_table()->cols[column].spacing;
}

}  // namespace Gtk
}  // namespace Orva
