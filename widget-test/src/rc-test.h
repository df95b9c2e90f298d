// Buttons and labels given colours and fonts through resource styles.
#ifndef WIDGET_TEST_RC_TEST_H
#define WIDGET_TEST_RC_TEST_H

#include "test-window.h"

namespace widget_test {

class RcTest : public TestWindow {
 public:
  RcTest();
};

}  // namespace widget_test

#endif  // WIDGET_TEST_RC_TEST_H
