#include <orva/base/destroy-notify.h>

namespace Orva {

DestroyNotifier::~DestroyNotifier() {}

DestroyListener::~DestroyListener() {}

SimpleDestroyNotifier::SimpleDestroyNotifier() {}

SimpleDestroyNotifier::~SimpleDestroyNotifier() {
  // A listener's reaction may remove other listeners of this notifier; they
  // are blanked (see remove_destroy_listener) so the walk stays valid.
  destroying_ = true;
  for (notifying_ = 0; notifying_ < listeners_.size(); ++notifying_) {
    DestroyListener* listener = listeners_[notifying_];
    if (listener) listener->notifier_destroyed(this);
  }
}

void SimpleDestroyNotifier::add_destroy_listener(DestroyListener* listener) {
  listeners_.push_back(listener);
}

void SimpleDestroyNotifier::remove_destroy_listener(DestroyListener* listener) {
  if (destroying_) {
    // Only registrations not yet told can still be withdrawn.
    for (auto i = notifying_ + 1; i < listeners_.size(); ++i) {
      if (listeners_[i] == listener) {
        listeners_[i] = nullptr;
        return;
      }
    }
    return;
  }
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (*it == listener) {
      listeners_.erase(it);
      return;
    }
  }
}

}  // namespace Orva
