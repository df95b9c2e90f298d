// Adjustments, ranges and scales: the values as the toolkit keeps them, the
// bridged change notifications, and a scale moved with the pointer.
#include <gtest/gtest.h>
#include <orva/gtk/adjustment.h>
#include <orva/gtk/hscale.h>
#include <orva/gtk/vscale.h>

#include <string>
#include <vector>

#include "gtk-test-env.h"
#include "lambda-slot.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_until;
using gtk_test::show_in_toplevel;

namespace {

// The order matters for the braced lists below: the value comes third, though set_range takes no
// value at all.
struct Values {
  float lower, upper, value, step, page_increment, page_size;
};

Values values_of(const Gtk::Adjustment* adjustment) {
  return {adjustment->lower(),          adjustment->upper(),          adjustment->value(),
          adjustment->step_increment(), adjustment->page_increment(), adjustment->page_size()};
}

// Compares without a tolerance, so a rounding anywhere between the wrapper and the toolkit shows
// up as a failure.
void expect_values(const Gtk::Adjustment* adjustment, const Values& expected) {
  Values got = values_of(adjustment);
  EXPECT_EQ(got.lower, expected.lower);
  EXPECT_EQ(got.upper, expected.upper);
  EXPECT_EQ(got.value, expected.value);
  EXPECT_EQ(got.step, expected.step);
  EXPECT_EQ(got.page_increment, expected.page_increment);
  EXPECT_EQ(got.page_size, expected.page_size);
}

// Makes the floating reference the test's own, to be given back with one unref.
Gtk::Adjustment* owned(Gtk::Adjustment* adjustment) {
  adjustment->ref();
  adjustment->sink();
  return adjustment;
}

// Records the bridged notifications in order: hooks, then slots.
class RecordingAdjustment : public Gtk::Adjustment {
 public:
  // The log belongs to the test and must outlive the adjustment, which writes to it with every
  // notification.
  explicit RecordingAdjustment(std::vector<std::string>* log) : log_(log) {}

 protected:
  void on_changed() override { log_->push_back("changed hook"); }
  void on_value_changed() override { log_->push_back("value hook"); }

 private:
  std::vector<std::string>* log_;
};

}  // namespace

// In the reversed case the bounds 10 and 0 become 0 and 10, and the value 15 comes down to 10. The
// page increment 50 and page size 20 are cut to the span of 10, while step 5 fits. With equal
// bounds the span is 0, so all three become 0.
TEST(Adjustment, SetRangeOrdersLimitsAndClamps) {
  struct Case {
    const char* what;
    float start_value;
    float lower, upper, step, page_increment, page_size;
    Values expected;
  } cases[] = {
      {"plain", 0, 0, 100, 10, 20, 0, {0, 100, 0, 10, 20, 0}},
      {"reversed bounds, value above", 15, 10, 0, 5, 50, 20, {0, 10, 10, 5, 10, 10}},
      {"value below", -3, 2, 8, 1, 1, 0, {2, 8, 2, 1, 1, 0}},
      {"equal bounds", 4, 4, 4, 1, 2, 3, {4, 4, 4, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    Gtk::Adjustment* adjustment = owned(new RecordingAdjustment(&log));
    // Wide limits let the start values 15 and -3 stand, so that it is set_range that has to clamp
    // them. Writing to the fields directly sends no notification.
    adjustment->gtk_adjustment()->lower = -100;
    adjustment->gtk_adjustment()->upper = 100;
    adjustment->set_value(c.start_value);
    log.clear();
    int changed = 0;
    connect_lambda(adjustment->sig_changed(), [&] { ++changed; });
    adjustment->set_range(c.lower, c.upper, c.step, c.page_increment, c.page_size);
    expect_values(adjustment, c.expected);
    EXPECT_EQ(changed, 1);  // one notification for the whole set
    adjustment->unref();
  }
  // The constructor with values does the same.
  Gtk::Adjustment* made = owned(new Gtk::Adjustment(0, 100, 10, 20, 0));
  expect_values(made, {0, 100, 0, 10, 20, 0});
  made->unref();
}

TEST(Adjustment, ValuesAreNotRoundedOnTheWayInOrOut) {
  Gtk::Adjustment* adjustment = owned(new Gtk::Adjustment(0, 1000, 1, 10, 0));
  // Values of very different size, which rounding to a fixed number of decimals would change.
  for (float value : {2.3f, 0.1f, 999.999f, 1e-6f, 123.456f}) {
    SCOPED_TRACE(value);
    adjustment->set_value(value);
    // In: the toolkit holds exactly the float given.
    EXPECT_EQ(gtk_adjustment_get_value(adjustment->gtk_adjustment()), static_cast<double>(value));
    // Out: the same float back.
    EXPECT_EQ(adjustment->value(), value);
  }
  // A value the toolkit computed comes back as its nearest float.
  gtk_adjustment_set_value(adjustment->gtk_adjustment(), 0.1);
  EXPECT_EQ(adjustment->value(), 0.1f);
  // These fractions are sums of powers of two, so float holds them exactly. The value is still 0.1
  // from above and is raised to the new lower limit, 0.25.
  adjustment->set_range(0.25f, 0.75f, 0.125f, 0.0625f, 0.03125f);
  expect_values(adjustment, {0.25f, 0.75f, 0.25f, 0.125f, 0.0625f, 0.03125f});
  adjustment->unref();
}

TEST(Adjustment, HooksRunBeforeSlotsForEachNotification) {
  std::vector<std::string> log;
  Gtk::Adjustment* adjustment = owned(new RecordingAdjustment(&log));
  // Makes room for the value 3 used below. The notifications this causes are cleared from the log
  // before the slots are connected.
  adjustment->set_range(0, 10, 1, 1, 0);
  log.clear();
  connect_lambda(adjustment->sig_changed(), [&] { log.push_back("changed slot"); });
  connect_lambda(adjustment->sig_value_changed(), [&] { log.push_back("value slot"); });
  adjustment->set_value(3);
  // Sends the changed notification by itself, without altering a field.
  gtk_adjustment_changed(adjustment->gtk_adjustment());
  EXPECT_EQ(log,
            (std::vector<std::string>{"value hook", "value slot", "changed hook", "changed slot"}));
  adjustment->unref();
}

// Bounds given in descending order must end up like ascending ones. For a span of 100 the step is
// 10 and the page increment 20.
TEST(Scale, ValueConstructorsSetBoundsAndIncrements) {
  struct Case {
    const char* what;
    float min, max;
  } cases[] = {{"ascending", 0, 100}, {"descending", 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Gtk::Scale* scale : {static_cast<Gtk::Scale*>(new Gtk::HScale(c.min, c.max)),
                              static_cast<Gtk::Scale*>(new Gtk::VScale(c.min, c.max))}) {
      // These scales are never put into a window, so the test holds them itself, then destroys and
      // releases them.
      g_object_ref_sink(scale->g_object());
      Gtk::Adjustment* adjustment = scale->adjustment();
      ASSERT_NE(adjustment, nullptr);
      EXPECT_EQ(adjustment->lower(), 0);
      EXPECT_EQ(adjustment->upper(), 100);
      EXPECT_EQ(adjustment->step_increment(), 10);
      EXPECT_EQ(adjustment->page_increment(), 20);
      EXPECT_EQ(adjustment->page_size(), 0);
      scale->destroy();
      scale->unref();
    }
  }
}

TEST(Scale, StartsWithAnAdjustmentAndLetsGoOfAReplacedOne) {
  Gtk::HScale* scale = new Gtk::HScale;
  // Given by the toolkit while the bridged instance was constructed.
  Gtk::Adjustment* first = scale->adjustment();
  ASSERT_NE(first, nullptr);
  // Asking again must give the same wrapper, not a new one.
  EXPECT_EQ(scale->adjustment(), first);
  // The type is the toolkit's plain adjustment, not a proxy type, because the toolkit made this
  // object itself.
  EXPECT_EQ(G_OBJECT_TYPE(first->g_object()), GTK_TYPE_ADJUSTMENT);
  first->ref();  // keep it beyond the scale's hold

  Gtk::Adjustment* second = new Gtk::Adjustment(0, 100, 1, 10, 0);
  scale->set_adjustment(second);
  EXPECT_EQ(scale->adjustment(), second);
  EXPECT_FALSE(second->floating());  // the scale took it over
  scale->set_decimal_places(0);

  GtkWidget* window = show_in_toplevel(scale->gtk_widget(), 200, 60);
  int range_changes = 0;
  // The swapped form passes the counter's address as the first argument. The plus sign turns the
  // lambda into the plain function pointer that the macro needs.
  g_signal_connect_swapped(scale->g_object(), "value-changed", G_CALLBACK(+[](int* n) { ++*n; }),
                           &range_changes);
  // The old adjustment no longer moves the scale.
  first->set_value(first->upper());
  gtk_test::pump_pending();
  EXPECT_EQ(range_changes, 0);
  EXPECT_EQ(gtk_range_get_value(scale->gtk_range()), 0);
  // The new one does.
  second->set_value(40);
  // Checked without pumping events, so the range must pass the change on during the call itself.
  EXPECT_EQ(range_changes, 1);
  EXPECT_EQ(gtk_range_get_value(scale->gtk_range()), 40);
  gtk_widget_destroy(window);
  first->unref();
}

TEST(Scale, PointerClickInTheTroughMovesTheValueByAPage) {
  Gtk::HScale* scale = new Gtk::HScale(0, 100);
  // With no value drawn, the middle of the widget's height lies on the trough, where the click has
  // to land.
  scale->set_draws_value(false);
  scale->set_update_policy(Gtk::UPDATE_CONTINUOUS);
  Gtk::Adjustment* adjustment = scale->adjustment();
  std::vector<float> seen;
  connect_lambda(adjustment->sig_value_changed(), [&] { seen.push_back(adjustment->value()); });
  GtkWidget* window = show_in_toplevel(scale->gtk_widget(), 300, 40);
  // Near the right end of the trough, well past the slider at 0.
  int x = 0, y = 0;
  gtk_test::screen_point(scale->gtk_widget(), scale->allocation().width() - 10,
                         scale->allocation().height() / 2, &x, &y);
  ASSERT_TRUE(gtk_test::run_xdotool(
      {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}));
  pump_until([&] { return !seen.empty(); });
  ASSERT_FALSE(seen.empty());
  // Only the first move is fixed at one page, from 0 to 20. More may follow, so the final value is
  // compared with the last one seen.
  EXPECT_EQ(seen.front(), 20);  // one page increment toward the pointer
  EXPECT_EQ(adjustment->value(), seen.back());
  gtk_widget_destroy(window);
}

TEST(Scale, DrawnValueSettings) {
  Gtk::VScale* scale = new Gtk::VScale(0, 1);
  g_object_ref_sink(scale->g_object());
  scale->set_decimal_places(3);
  EXPECT_EQ(scale->decimal_places(), 3);
  scale->set_draws_value(false);
  EXPECT_FALSE(scale->draws_value());
  scale->set_draws_value(true);
  EXPECT_TRUE(scale->draws_value());
  for (Gtk::PositionType position :
       {Gtk::POS_LEFT, Gtk::POS_RIGHT, Gtk::POS_TOP, Gtk::POS_BOTTOM}) {
    scale->set_value_position(position);
    EXPECT_EQ(scale->value_position(), position);
  }
  // The drawn value needs room: a value beside the scale widens it.
  Gtk::Requisition without, with;
  scale->set_draws_value(false);
  scale->size_request(without);
  scale->set_draws_value(true);
  // Beside a vertical scale the text needs extra width. Above or below it, the width might not
  // tell the two requests apart.
  scale->set_value_position(Gtk::POS_LEFT);
  scale->size_request(with);
  EXPECT_GT(with.width, without.width);
  scale->destroy();
  scale->unref();
}
