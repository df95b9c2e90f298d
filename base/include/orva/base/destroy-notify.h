#ifndef ORVA_BASE_DESTROY_NOTIFY_H
#define ORVA_BASE_DESTROY_NOTIFY_H

#include <vector>

namespace Orva {

class DestroyListener;

// Something that tells its registered listeners when it is destroyed.
class DestroyNotifier {
 public:
  virtual ~DestroyNotifier();
  virtual void add_destroy_listener(DestroyListener* listener) = 0;
  virtual void remove_destroy_listener(DestroyListener* listener) = 0;
};

class DestroyListener {
 public:
  virtual ~DestroyListener();
  // Called once per registration while `notifier` is being destroyed.
  virtual void notifier_destroyed(const DestroyNotifier* notifier) = 0;
};

// Destroy notification for classes that are not GObject proxies.
class SimpleDestroyNotifier : public DestroyNotifier {
 public:
  SimpleDestroyNotifier();
  SimpleDestroyNotifier(const SimpleDestroyNotifier&) = delete;
  SimpleDestroyNotifier& operator=(const SimpleDestroyNotifier&) = delete;
  ~SimpleDestroyNotifier() override;
  // Duplicates are allowed: a listener added twice is told twice.
  void add_destroy_listener(DestroyListener* listener) override;
  // Removes the first entry equal to `listener`; an absent one changes nothing.
  void remove_destroy_listener(DestroyListener* listener) override;

 private:
  std::vector<DestroyListener*> listeners_;
  // Position of the listener being told while the destructor runs; entries
  // removed meanwhile are blanked instead of erased so the walk stays valid.
  std::vector<DestroyListener*>::size_type notifying_ = 0;
  bool destroying_ = false;
};

}  // namespace Orva

#endif
