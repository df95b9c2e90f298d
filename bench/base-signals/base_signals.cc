// Signal benchmark: emission of a one-int signal with 0, 1, 10 and 100
// connected slots, and connect + disconnect churn, for this library's native
// signals, libsigc++ 2 and GObject's g_signal_emit, measured in one process.
// Prints nanoseconds per operation and the ratios against the targets.

#include <glib-object.h>
#include <orva/base/function-slot.h>
#include <orva/base/method-slot.h>
#include <orva/base/object.h>
#include <orva/base/signal-system.h>
#include <sigc++/sigc++.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Volatile makes the load and the store happen on each call, so the optimiser can't drop the slot
// bodies. The slots of all three libraries end in add_value, which keeps the work per slot the
// same.
volatile long sink_value;

void add_value(int value) {
  sink_value = sink_value + value;
}

// A timed loop: body(n) performs n operations.
struct Contender {
  std::function<void(long)> body;
  long iterations;
  // Starts far above a real timing, so the first round's figure replaces it through std::min.
  double best = 1e30;  // nanoseconds per operation
};

// Runs the contenders' rounds interleaved, so that load from elsewhere on
// the machine hits them all alike, and keeps each one's best round.
void race(std::vector<Contender*> contenders) {
  // The untimed pass runs a tenth of the iterations plus one, so a small count still runs once:
  // 2000000 gives 200001.
  for (Contender* c : contenders) c->body(c->iterations / 10 + 1);  // warm up
  for (int round = 0; round < 9; ++round) {
    for (Contender* c : contenders) {
      auto start = std::chrono::steady_clock::now();
      c->body(c->iterations);
      auto stop = std::chrono::steady_clock::now();
      // Dividing by iterations makes contenders with different loop counts comparable. The count
      // must be above zero.
      double ns = std::chrono::duration<double, std::nano>(stop - start).count() / c->iterations;
      c->best = std::min(c->best, ns);
    }
  }
}

long iterations_for(int slots) {
  // Loops get shorter as each emission calls more slots: 100 slots give 100000 emissions, or 10
  // million slot calls, while 10 slots give 500000 emissions and 5 million calls.
  return slots >= 100 ? 100000 : slots >= 10 ? 500000 : 2000000;
}

typedef Orva::Signal1<void, int> IntSignal;

class OrvaProxy : public Orva::Object {};

// Native signals of this library on one emitter.
struct OrvaEmission {
  IntSignal signal;
  Orva::SignalEmitterBase* emitter;
  std::vector<Orva::Connection> connections;
  Contender contender;
  OrvaEmission(Orva::SignalEmitterBase* e, int slots) : emitter(e) {
    // With zero slots nothing is connected, and the loop below times a bare emission.
    for (int i = 0; i < slots; ++i)
      connections.push_back(
          signal.connect(emitter, new Orva::FunctionSlot1<void, int>(&add_value)));
    // The lambda captures this, so the struct must stay where it was built. A copy would carry a
    // body that still points at the first object.
    contender = {[this](long n) {
                   for (long i = 0; i < n; ++i) signal.emit(emitter, int(i));
                 },
                 iterations_for(slots)};
  }
  // The emitter outlives this struct, since main uses the same two for each slot count, so the
  // connections are ended here. The destructor body runs before the members are destroyed, so
  // signal still exists while they disconnect.
  ~OrvaEmission() {
    for (Orva::Connection& c : connections) c.disconnect();
  }
};

struct SigcEmission {
  // The signal owns its slots and drops them when it is destroyed, so no disconnect loop is needed
  // here.
  sigc::signal<void, int> signal;
  Contender contender;
  explicit SigcEmission(int slots) {
    for (int i = 0; i < slots; ++i) signal.connect(sigc::ptr_fun(&add_value));
    contender = {[this](long n) {
                   for (long i = 0; i < n; ++i) signal.emit(int(i));
                 },
                 iterations_for(slots)};
  }
};

// Stays 0 until the class initialiser below runs, which happens when the first instance is
// created. Emit only after that.
guint gobject_signal_id;

// A type name can be registered only once per process, so the id is kept in a static and later
// calls return it.
GType bench_emitter_type() {
  static GType type = 0;
  if (!type) {
    type = g_type_register_static_simple(
        G_TYPE_OBJECT, "BenchSignalEmitter", sizeof(GObjectClass),
        [](gpointer klass, gpointer) {
          // The class offset of 0 means there is no default handler, so an emission with no
          // connected slots runs no user code.
          gobject_signal_id =
              g_signal_new("value", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                           nullptr, g_cclosure_marshal_VOID__INT, G_TYPE_NONE, 1, G_TYPE_INT);
        },
        sizeof(GObject), nullptr, GTypeFlags(0));
  }
  return type;
}

// G_CALLBACK casts away the function's type, so the parameters must match the signal by hand:
// instance, int value, user data.
void gobject_handler(GObject*, int value, gpointer) {
  add_value(value);
}

struct GObjectEmission {
  GObject* obj;
  Contender contender;
  explicit GObjectEmission(int slots) : obj(G_OBJECT(g_object_new(bench_emitter_type(), nullptr))) {
    for (int i = 0; i < slots; ++i)
      g_signal_connect(obj, "value", G_CALLBACK(gobject_handler), nullptr);
    // Runs a tenth of the other contenders' loops, such as 10000 emissions at 100 slots. race
    // divides by this same count, so the result is still per emission.
    contender = {[this](long n) {
                   for (long i = 0; i < n; ++i) g_signal_emit(obj, gobject_signal_id, 0, int(i));
                 },
                 iterations_for(slots) / 10};
  }
  // Drops the only reference, taken by g_object_new, which finalises the object and its handlers
  // with it.
  ~GObjectEmission() { g_object_unref(obj); }
};

// Churn.

struct OrvaTarget : public Orva::SimpleDestroyNotifier {
  void on_value(int value) { add_value(value); }
};

// The trackable base lets a slot made by mem_fun learn of the target's death, which the
// dying-target churn depends on.
struct SigcTarget : public sigc::trackable {
  void on_value(int value) { add_value(value); }
};

const long kChurn = 500000;

Contender orva_churn_function(Orva::SignalEmitterBase* emitter, IntSignal* signal) {
  // Captures the two pointers by value, not the objects, so the Contender can be copied freely but
  // both objects must outlive it.
  return {[=](long n) {
            for (long i = 0; i < n; ++i) {
              Orva::Connection c =
                  signal->connect(emitter, new Orva::FunctionSlot1<void, int>(&add_value));
              // Ended before the next pass, so the signal holds at most one of these connections
              // and the cost doesn't grow with n.
              c.disconnect();
            }
          },
          kChurn};
}

Contender orva_churn_dying_target(Orva::SignalEmitterBase* emitter, IntSignal* signal) {
  return {[=](long n) {
            for (long i = 0; i < n; ++i) {
              auto* target = new OrvaTarget;
              // The target is passed twice: inside the slot, for the method call, and as the last
              // argument, through which its destruction ends the connection.
              signal->connect(
                  emitter,
                  new Orva::MethodSlot1<OrvaTarget, void, int>(target, &OrvaTarget::on_value),
                  target);
              delete target;  // ends the connection
            }
          },
          kChurn};
}

Contender sigc_churn_function(sigc::signal<void, int>* signal) {
  return {[=](long n) {
            for (long i = 0; i < n; ++i) {
              sigc::connection c = signal->connect(sigc::ptr_fun(&add_value));
              c.disconnect();
            }
          },
          kChurn};
}

Contender sigc_churn_dying_target(sigc::signal<void, int>* signal) {
  return {[=](long n) {
            for (long i = 0; i < n; ++i) {
              auto* target = new SigcTarget;
              signal->connect(sigc::mem_fun(*target, &SigcTarget::on_value));
              // Deleting the trackable target removes its slot from the signal, so there is no
              // connection handle to keep. The new and delete are timed here as in the orva case.
              delete target;
            }
          },
          kChurn};
}

const char* verdict(double ratio, double target) {
  return ratio <= target ? "ok" : "MISSED";
}

}  // namespace

int main() {
  Orva::SignalEmitter plain_emitter;
  auto* proxy = new OrvaProxy;
  // This reference keeps the proxy alive through all the rounds, which use it by raw pointer. The
  // unref at the end gives it back.
  proxy->ref();
  proxy->sink();

  std::printf("Emission of a one-int signal (ns per emission, best of 9 interleaved rounds)\n");
  std::printf("%6s %10s %12s %10s %10s %16s %16s\n", "slots", "orva", "orva-Object", "sigc++",
              "GObject", "orva/sigc++", "orva/GObject");
  bool all_ok = true;
  for (int slots : {0, 1, 10, 100}) {
    // Built anew for each slot count and destroyed at the end of the pass, so connections don't
    // add up from one row to the next.
    OrvaEmission orva(&plain_emitter, slots), orva_object(proxy, slots);
    SigcEmission sigc(slots);
    GObjectEmission gobject(slots);
    race({&orva.contender, &orva_object.contender, &sigc.contender, &gobject.contender});
    double vs_sigc = orva.contender.best / sigc.contender.best;
    double vs_gobject = orva.contender.best / gobject.contender.best;
    // The sigc++ target applies up to 10 slots. At 100 the ratio is printed with a dash and left
    // out of all_ok, while the GObject ratio counts in each row.
    bool checked = slots <= 10;
    std::printf("%6d %10.2f %12.2f %10.2f %10.2f %9.2fx %-6s %9.2fx %-6s\n", slots,
                orva.contender.best, orva_object.contender.best, sigc.contender.best,
                gobject.contender.best, vs_sigc, checked ? verdict(vs_sigc, 1.5) : "-", vs_gobject,
                verdict(vs_gobject, 0.5));
    // Once false, all_ok stays false, but the loop goes on so that the whole table is printed.
    if (checked) all_ok = all_ok && vs_sigc <= 1.5;
    all_ok = all_ok && vs_gobject <= 0.5;
  }

  std::printf("\nConnect + disconnect churn (ns per connect and disconnect)\n");
  std::printf("%-34s %10s %12s %10s %16s\n", "case", "orva", "orva-Object", "sigc++",
              "orva/sigc++");
  // One signal object serves both emitters, because the emitter is an argument of connect.
  IntSignal signal;
  sigc::signal<void, int> sigc_signal;
  struct Churn {
    const char* name;
    Contender orva, orva_object, sigc;
  } churns[] = {
      {"function slot, handle disconnect", orva_churn_function(&plain_emitter, &signal),
       orva_churn_function(proxy, &signal), sigc_churn_function(&sigc_signal)},
      {"method slot, target dies", orva_churn_dying_target(&plain_emitter, &signal),
       orva_churn_dying_target(proxy, &signal), sigc_churn_dying_target(&sigc_signal)},
  };
  // Taken by reference, since race writes the best times into the array's own Contender objects.
  for (Churn& c : churns) {
    race({&c.orva, &c.orva_object, &c.sigc});
    double ratio = c.orva.best / c.sigc.best;
    std::printf("%-34s %10.2f %12.2f %10.2f %9.2fx %s\n", c.name, c.orva.best, c.orva_object.best,
                c.sigc.best, ratio, verdict(ratio, 3.0));
    all_ok = all_ok && ratio <= 3.0;
  }
  std::printf(
      "\nTargets: emission <= 1.5x sigc++ up to 10 slots and <= 0.5x g_signal_emit; "
      "churn <= 3x sigc++ (ratios on the plain emitter). %s\n",
      all_ok ? "All met." : "Some MISSED.");
  proxy->unref();
  return 0;
}
