// Nested panes whose children resize and shrink in the four ways.
#ifndef WIDGET_TEST_PANED_TEST_H
#define WIDGET_TEST_PANED_TEST_H

#include "test-window.h"

namespace widget_test {

class PanedTest : public TestWindow {
 public:
  PanedTest();
};

}  // namespace widget_test

#endif  // WIDGET_TEST_PANED_TEST_H
