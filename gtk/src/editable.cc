/*
 * Wraps the toolkit's editable interface in both directions. Public calls go through
 * gtk_editable(), which finds the GObject behind the C++ object, and on to the toolkit's
 * functions. In the other direction the two proxy functions look up the C++ object for a toolkit
 * instance, convert the arguments and call its virtual-style _impl methods, which run the original
 * class function. Without a C++ object they go straight to the toolkit. Claiming the primary
 * selection relies on two clipboard callbacks that read the widget afresh at each request.
 */
#include "orva/gtk/editable.h"

#include "marshal.h"
#include "orva/gtk/editable-class.h"
#include "proxy-dispatch.h"

namespace Orva {
namespace Gtk {

Editable::~Editable() {}

Private::ConcreteEditable::~ConcreteEditable() {}

// Finds the Object part of the complete object by its run-time type. gtk_editable() dereferences
// the result unchecked, so a concrete class must derive from Object as well as Editable.
Object* Editable::object() const {
  return dynamic_cast<Object*>(const_cast<Editable*>(this));
}

GtkEditable* Editable::gtk_editable() const {
  return GTK_EDITABLE(object()->g_object());
}

// The length is passed in bytes, while position counts characters: inserting a two-byte letter at
// 0 passes length 2 and leaves position at 1.
void Editable::insert_text(const std::string& text, int* position) {
  gtk_editable_insert_text(gtk_editable(), text.data(), static_cast<gint>(text.size()), position);
}

void Editable::insert_text(const char* text, int* position) {
  gtk_editable_insert_text(gtk_editable(), text, -1, position);
}

void Editable::delete_text(int start, int end) {
  gtk_editable_delete_text(gtk_editable(), start, end);
}

// The toolkit returns a newly allocated string, so it is copied and then freed here. A negative
// end reads up to the end of the text.
std::string Editable::get_chars(int start, int end) const {
  gchar* chars = gtk_editable_get_chars(gtk_editable(), start, end);
  std::string result = chars ? chars : "";
  g_free(chars);
  return result;
}

void Editable::select_region(int start, int end) {
  gtk_editable_select_region(gtk_editable(), start, end);
}

void Editable::set_position(int position) {
  gtk_editable_set_position(gtk_editable(), position);
}

int Editable::position() const {
  return gtk_editable_get_position(gtk_editable());
}

void Editable::set_editable(bool editable) {
  gtk_editable_set_editable(gtk_editable(), editable);
}

bool Editable::editable() const {
  return gtk_editable_get_editable(gtk_editable()) != FALSE;
}

namespace {

// Text shown as invisible characters is never put on a selection, as the
// toolkit's own entry refuses to copy it.
bool hides_text(GtkEditable* editable) {
  // The type test comes first because only an entry has a visibility setting; other editables are
  // never treated as hidden.
  return GTK_IS_ENTRY(editable) && !gtk_entry_get_visibility(GTK_ENTRY(editable));
}

// Runs each time a client asks for the selection. The owner given to the clipboard arrives as the
// last argument. Visibility is tested again because it may have changed since the claim; returning
// early leaves the request without data.
void serve_primary(GtkClipboard*, GtkSelectionData* data, guint, gpointer owner) {
  GtkEditable* editable = GTK_EDITABLE(owner);
  gint start = 0, end = 0;
  if (hides_text(editable) || !gtk_editable_get_selection_bounds(editable, &start, &end)) return;
  gchar* text = gtk_editable_get_chars(editable, start, end);
  gtk_selection_data_set_text(data, text, -1);
  g_free(text);
}

// Nothing is stored per claim, so there is nothing to release when ownership ends.
void forget_primary(GtkClipboard*, gpointer) {}

}  // namespace

// 2.x has no gtk_editable_claim_selection: an entry offers its selection on
// the primary clipboard by itself. Claiming does the same by hand, serving
// whatever is selected when another client asks; the toolkit's clipboard
// stamps the claim with the current event's time, so `time` is not used.
void Editable::claim_selection(bool claim, unsigned int) {
  GtkWidget* widget = GTK_WIDGET(gtk_editable());
  GtkClipboard* primary = gtk_widget_get_clipboard(widget, GDK_SELECTION_PRIMARY);
  if (!claim) {
    // Clears only a claim held by this widget, so releasing does not wipe a selection that another
    // owner has since made.
    if (gtk_clipboard_get_owner(primary) == G_OBJECT(widget)) gtk_clipboard_clear(primary);
    return;
  }
  if (hides_text(gtk_editable())) return;
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  gtk_target_list_add_text_targets(list, 0);
  gint count = 0;
  // The clipboard call takes an array, so the list is flattened first. The clipboard keeps its own
  // copy of the targets, which lets both the table and the list be released right after the call.
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  gtk_clipboard_set_with_owner(primary, targets, static_cast<guint>(count), &serve_primary,
                               &forget_primary, G_OBJECT(widget));
  gtk_target_table_free(targets, count);
  gtk_target_list_unref(list);
}

void Editable::delete_selection() {
  gtk_editable_delete_selection(gtk_editable());
}

void Editable::cut_clipboard() {
  gtk_editable_cut_clipboard(gtk_editable());
}

void Editable::copy_clipboard() {
  gtk_editable_copy_clipboard(gtk_editable());
}

void Editable::paste_clipboard() {
  gtk_editable_paste_clipboard(gtk_editable());
}

// An instance without a C++ object keeps the toolkit's behaviour. Otherwise the insertion runs
// before on_insert_text, and both share the same position pointer, so the hook sees the position
// as the insertion left it.
void Editable::insert_text_proxy(GtkEditable* instance, const gchar* text, gint length,
                                 gint* position) {
  Editable* proxy = Private::bridged_proxy<Editable>(instance);
  if (!proxy) {
    return Private::call_toolkit<&GtkEditableClass::insert_text>(instance, text, length, position);
  }
  // The toolkit's text need not end at length: "abcdef" with length 3 becomes "abc", and a
  // negative length takes the whole text.
  const std::string inserted = Private::convert_text(text, length);
  proxy->insert_text_impl(inserted, position);
  proxy->on_insert_text(inserted, position);
}

void Editable::insert_text_impl(const std::string& text, int* position) {
  Private::call_original<&GtkEditableClass::insert_text>(this, text.c_str(),
                                                         static_cast<gint>(text.size()), position);
}

// The text is allocated twice on this path: get_chars_impl frees the original's buffer after
// copying it, and the caller receives a fresh duplicate from g_strdup.
gchar* Editable::get_chars_proxy(GtkEditable* instance, gint start, gint end) {
  Editable* proxy = Private::bridged_proxy<Editable>(instance);
  if (!proxy) return Private::call_toolkit<&GtkEditableClass::get_chars>(instance, start, end);
  // The toolkit frees the result.
  return g_strdup(proxy->get_chars_impl(start, end).c_str());
}

std::string Editable::get_chars_impl(int start, int end) {
  gchar* chars = Private::call_original<&GtkEditableClass::get_chars>(this, start, end);
  std::string result = chars ? chars : "";
  g_free(chars);
  return result;
}

// The class function behind this is named set_selection_bounds, unlike the method.
void Editable::set_selection_impl(int start, int end) {
  Private::call_original<&GtkEditableClass::set_selection_bounds>(this, start, end);
}

// Needs the hand-written marshal: the class function has three arguments after the instance, while
// the slot takes two, with text and length joined into one string.
const TypedWrapSignal<Slot2<void, const std::string&, int*>> Editable::insert_text_signal(
    "insert_text", Private::slot2_void_string_length_intp_callback);

// BEGIN GENERATED by gtk/tools/bridge from src/editable.members
void Editable::changed_impl() {
  Private::call_original<&GtkEditableClass::changed>(this);
}

void Editable::delete_text_impl(int start, int end) {
  Private::call_original<&GtkEditableClass::delete_text>(this, start, end);
}

void Editable::set_position_impl(int position) {
  Private::call_original<&GtkEditableClass::set_position>(this, position);
}

const TypedWrapSignal<Slot0<void>> Editable::changed_signal(
    "changed", Private::class_marshal<&GtkEditableClass::changed>);

// Both positions are plain gint values, so the marshal derived from the class function fits the
// slot without a special conversion.
const TypedWrapSignal<Slot2<void, int, int>> Editable::delete_text_signal(
    "delete_text", Private::class_marshal<&GtkEditableClass::delete_text>);
// END GENERATED

}  // namespace Gtk
}  // namespace Orva
