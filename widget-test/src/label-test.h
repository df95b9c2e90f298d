// Labels with underlines, justification, alignment and line wrapping.
#ifndef WIDGET_TEST_LABEL_TEST_H
#define WIDGET_TEST_LABEL_TEST_H

#include "test-window.h"

namespace widget_test {

class LabelTest : public TestWindow {
 public:
  LabelTest();
};

}  // namespace widget_test

#endif  // WIDGET_TEST_LABEL_TEST_H
