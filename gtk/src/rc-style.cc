/*
 * Reads and writes the fields of a GtkRcStyle directly, keeping its strings, font description and
 * colour flags consistent as it does. Names, pixmap names and the font count as set when their
 * pointer is not null; a colour counts as set when its flag bit is on for that state. Per-state
 * access goes through one range check, and the four kinds of colour share helpers that take a slot
 * naming the array and its flag.
 */
#include "orva/gtk/rc-style.h"

#include "orva/gtk/rc-style-class.h"
#include "private-util.h"

namespace Orva {
namespace Gtk {

namespace {

// The per-state arrays have five entries: any other state would read or
// write past them.
int state_index(StateType state, const char* function) {
  if (state < STATE_NORMAL || state > STATE_INSENSITIVE) {
    Orva::Private::log_assertion_failed(Private::log_domain, "rc-style", __LINE__, function,
                                        "state >= STATE_NORMAL && state <= STATE_INSENSITIVE");
    // A bad state is reported and then handled as the normal one, so a setter given state 5
    // changes the normal entry instead of doing nothing.
    return STATE_NORMAL;
  }
  return state;
}

// The field owns its string. Null `text` leaves the field null, which is how the unset methods
// clear it, since g_free and g_strdup both accept null. `text` must not point into the old string,
// which is freed before the copy is made.
void replace_text(gchar*& field, const char* text) {
  g_free(field);
  field = g_strdup(text);
}

// Unset text gives a warning and an empty string, so the result alone can't tell unset from set to
// empty; name_set and bg_pixmap_set can.
std::string text_or_warning(const gchar* text, const char* warning) {
  if (text) return text;
  g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "%s", warning);
  return std::string();
}

}  // namespace

RcStyle::RcStyle()
    : Object(G_OBJECT(g_object_new(Private::RcStyleClass::proxy_type(), nullptr)),
             G_OBJECT_CLASS(Private::RcStyleClass::original_class())) {}

RcStyle::RcStyle(GtkRcStyle* rc_style, GtkRcStyleClass* klass)
    : Object(G_OBJECT(rc_style), G_OBJECT_CLASS(klass)) {}

// Ends the life of the reference that font_description() handed out; the pointer is null if that
// was never called.
RcStyle::~RcStyle() {
  delete font_description_;
}

void RcStyle::set_name(const char* name) {
  replace_text(gtk_rc_style()->name, name);
}
void RcStyle::set_name(const std::string& name) {
  set_name(name.c_str());
}
void RcStyle::unset_name() {
  set_name(static_cast<const char*>(nullptr));
}
bool RcStyle::name_set() const {
  return gtk_rc_style()->name != nullptr;
}
std::string RcStyle::name() const {
  return text_or_warning(gtk_rc_style()->name, "RcStyle name is unset!");
}

void RcStyle::set_bg_pixmap_name(StateType state, const char* name) {
  replace_text(
      gtk_rc_style()->bg_pixmap_name[state_index(state, "Orva::Gtk::RcStyle::set_bg_pixmap_name")],
      name);
}
void RcStyle::set_bg_pixmap_name(StateType state, const std::string& name) {
  set_bg_pixmap_name(state, name.c_str());
}
void RcStyle::unset_bg_pixmap(StateType state) {
  set_bg_pixmap_name(state, static_cast<const char*>(nullptr));
}
bool RcStyle::bg_pixmap_set(StateType state) const {
  return gtk_rc_style()->bg_pixmap_name[state_index(state, "Orva::Gtk::RcStyle::bg_pixmap_set")] !=
         nullptr;
}
std::string RcStyle::bg_pixmap_name(StateType state) const {
  return text_or_warning(
      gtk_rc_style()->bg_pixmap_name[state_index(state, "Orva::Gtk::RcStyle::bg_pixmap_name")],
      "RcStyle background pixmap name is unset!");
}

void RcStyle::set_font_description(const Pango::FontDescription& description) {
  GtkRcStyle* style = gtk_rc_style();
  if (style->font_desc) pango_font_description_free(style->font_desc);
  // The style holds its own copy, so the caller keeps ownership of `description`.
  style->font_desc = pango_font_description_copy(description.pango_font_description());
}
bool RcStyle::font_description_set() const {
  return gtk_rc_style()->font_desc != nullptr;
}
void RcStyle::unset_font_description() {
  GtkRcStyle* style = gtk_rc_style();
  if (style->font_desc) pango_font_description_free(style->font_desc);
  // Null marks the font as unset and keeps the next set_font_description from freeing the same
  // description twice.
  style->font_desc = nullptr;
}
const Pango::FontDescription& RcStyle::font_description() const {
  const PangoFontDescription* description = gtk_rc_style()->font_desc;
  if (!description) {
    g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "RcStyle font description is unset!");
  }
  // One wrapper object is made on the first call and refilled on later ones, so every call returns
  // the same object and an earlier reference shows the latest refill. An unset font is warned
  // about, and null is still passed on.
  if (font_description_) {
    font_description_->set(description);
  } else {
    font_description_ = new Pango::FontDescription(description);
  }
  return *font_description_;
}

namespace {

// The colour flag of each of the resource style's colour arrays.
struct ColorSlot {
  // A pointer to member, so that `style->*slot.colors` selects the array at run time.
  GdkColor (GtkRcStyle::*colors)[5];
  GtkRcFlags flag;
};
// Array and flag must match: with a wrong flag, a colour would be stored in one array and marked
// as set for another.
constexpr ColorSlot fg_slot{&GtkRcStyle::fg, GTK_RC_FG};
constexpr ColorSlot bg_slot{&GtkRcStyle::bg, GTK_RC_BG};
constexpr ColorSlot text_slot{&GtkRcStyle::text, GTK_RC_TEXT};
constexpr ColorSlot base_slot{&GtkRcStyle::base, GTK_RC_BASE};

// The flag is not consulted: for an unset colour this gives whatever the array entry holds.
const Gdk::Color& color_of(const GtkRcStyle* style, const ColorSlot& slot, StateType state) {
  return Gdk::Color::view(&(style->*slot.colors)[state_index(state, "Orva::Gtk::RcStyle colour")]);
}
void set_color(GtkRcStyle* style, const ColorSlot& slot, StateType state, const Gdk::Color& color) {
  int i = state_index(state, "Orva::Gtk::RcStyle::set colour");
  (style->*slot.colors)[i] = *color.gdk_color();
  // The other colours' bits for this state are kept: with GTK_RC_FG (1) already on, setting the
  // background (2) gives 3. The cast is needed because `|` on the enum yields an int.
  style->color_flags[i] = GtkRcFlags(style->color_flags[i] | slot.flag);
}
bool color_set(const GtkRcStyle* style, const ColorSlot& slot, StateType state) {
  return style->color_flags[state_index(state, "Orva::Gtk::RcStyle colour set")] & slot.flag;
}
// Only the flag goes; the colour value stays in its array. Flags of 3 with the foreground unset
// become 3 & ~1 = 2, so the background stays set.
void unset_color(GtkRcStyle* style, const ColorSlot& slot, StateType state) {
  int i = state_index(state, "Orva::Gtk::RcStyle::unset colour");
  style->color_flags[i] = GtkRcFlags(style->color_flags[i] & ~slot.flag);
}

}  // namespace

// Check fg_set first when it matters whether the colour was set; the same holds for the other
// three getters.
const Gdk::Color& RcStyle::fg(StateType state) const {
  return color_of(gtk_rc_style(), fg_slot, state);
}
const Gdk::Color& RcStyle::bg(StateType state) const {
  return color_of(gtk_rc_style(), bg_slot, state);
}
const Gdk::Color& RcStyle::text(StateType state) const {
  return color_of(gtk_rc_style(), text_slot, state);
}
const Gdk::Color& RcStyle::base(StateType state) const {
  return color_of(gtk_rc_style(), base_slot, state);
}
void RcStyle::set_fg(StateType state, const Gdk::Color& color) {
  set_color(gtk_rc_style(), fg_slot, state, color);
}
void RcStyle::set_bg(StateType state, const Gdk::Color& color) {
  set_color(gtk_rc_style(), bg_slot, state, color);
}
void RcStyle::set_text(StateType state, const Gdk::Color& color) {
  set_color(gtk_rc_style(), text_slot, state, color);
}
void RcStyle::set_base(StateType state, const Gdk::Color& color) {
  set_color(gtk_rc_style(), base_slot, state, color);
}
bool RcStyle::fg_set(StateType state) const {
  return color_set(gtk_rc_style(), fg_slot, state);
}
bool RcStyle::bg_set(StateType state) const {
  return color_set(gtk_rc_style(), bg_slot, state);
}
bool RcStyle::text_set(StateType state) const {
  return color_set(gtk_rc_style(), text_slot, state);
}
bool RcStyle::base_set(StateType state) const {
  return color_set(gtk_rc_style(), base_slot, state);
}
// Afterwards fg_set is false for this state, though fg still returns the old value.
void RcStyle::unset_fg(StateType state) {
  unset_color(gtk_rc_style(), fg_slot, state);
}
void RcStyle::unset_bg(StateType state) {
  unset_color(gtk_rc_style(), bg_slot, state);
}
void RcStyle::unset_text(StateType state) {
  unset_color(gtk_rc_style(), text_slot, state);
}
void RcStyle::unset_base(StateType state) {
  unset_color(gtk_rc_style(), base_slot, state);
}

}  // namespace Gtk
}  // namespace Orva
