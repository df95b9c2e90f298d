// Something that reports what happens to it through a signal of the
// program's own, to whatever listens.
#ifndef WIDGET_TEST_STATUS_REPORTER_H
#define WIDGET_TEST_STATUS_REPORTER_H

#include <orva/base/signal-system.h>

namespace widget_test {

class StatusReporter : public Orva::SignalEmitter {
 public:
  // Emits status_signal on this emitter with `text`.
  void report(const char* text);

  static const Orva::Signal1<void, const char*> status_signal;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_STATUS_REPORTER_H
