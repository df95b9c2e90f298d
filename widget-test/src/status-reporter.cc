/*
 * One static signal serves every reporter; the emitter argument tells them apart.
 */
#include "status-reporter.h"

namespace widget_test {

const Orva::Signal1<void, const char*> StatusReporter::status_signal;

void StatusReporter::report(const char* text) {
  status_signal.emit(this, text);
}

}  // namespace widget_test
