// A short tour of liborva-base: object proxies, signals with function, method
// and bound slots, and a primary main loop driven by a timeout, an idle
// function and an I/O watch. It ends by itself after about a second.

#include <orva/base/bind.h>
#include <orva/base/function-slot.h>
#include <orva/base/main.h>
#include <orva/base/method-slot.h>
#include <orva/base/object.h>
#include <orva/base/signal-system.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace Orva;

namespace {

// An emitter with one signal that carries a line of text.
class Station : public SignalEmitter {
 public:
  static Signal1<void, const char*> message_signal;
  void say(const char* text) { message_signal.emit(this, text); }
};
Signal1<void, const char*> Station::message_signal;

// A proxy of its own "Orva_Object" instance, used as a slot target.
class Listener : public Object {
 public:
  explicit Listener(const char* name) : name_(name) {}
  ~Listener() override {
    std::printf("  [object] %s: proxy deleted with its GObject\n", name_.c_str());
  }
  void hear(const char* text) {
    std::printf("  [method slot] %s heard \"%s\"\n", name_.c_str(), text);
  }

 private:
  std::string name_;
};

// Tells when the object it listens to goes away.
class Obituary : public DestroyListener {
 public:
  void notifier_destroyed(const DestroyNotifier*) override {
    std::printf("  [listener] told that the object is being destroyed\n");
  }
};

void print_line(const char* text) {
  std::printf("  [function slot] \"%s\"\n", text);
}

void announce(const char* what) {
  std::printf("  [bound slot] %s\n", what);
}

void objects_and_signals() {
  std::printf("Objects\n");
  Obituary obituary;
  auto* listener = new Listener("listener");
  std::printf("  new proxy: floating=%s, GObject type \"%s\", references %u\n",
              listener->floating() ? "yes" : "no", G_OBJECT_TYPE_NAME(listener->g_object()),
              G_OBJECT(listener->g_object())->ref_count);
  listener->ref();
  listener->sink();
  std::printf("  after ref()+sink(): floating=%s, references %u\n",
              listener->floating() ? "yes" : "no", G_OBJECT(listener->g_object())->ref_count);
  std::printf("  wrap() of its GObject gives the same proxy: %s\n",
              Object::wrap(listener->g_object()) == listener ? "yes" : "no");
  listener->add_destroy_listener(&obituary);

  std::printf("Signals\n");
  Station station;
  Connection function_connection =
      Station::message_signal.connect(&station, new FunctionSlot1<void, const char*>(&print_line));
  Station::message_signal.connect(
      &station, new MethodSlot1<Listener, void, const char*>(listener, &Listener::hear), listener);
  Signal0<void> ping;
  ping.connect(&station,
               new BoundSlot0_1<void, const char*>(new FunctionSlot1<void, const char*>(&announce),
                                                   "ping with a bound value"));

  station.say("hello");
  ping.emit(&station);
  std::printf("  block the function slot\n");
  function_connection.block();
  station.say("only the method slot hears this");
  function_connection.unblock();
  std::printf("  unblock it, then release the listener object\n");
  listener->unref();
  station.say("the method slot ended with its target");
  function_connection.disconnect();
  std::printf("  disconnected the function slot: disconnected=%s\n",
              function_connection.disconnected() ? "yes" : "no");
  station.say("nobody hears this");
}

// Main loop.

int pipe_fds[2];
int ticks = 0;
Connection tick;

bool on_quit() {
  std::printf("  [timeout] quitting the primary loop\n");
  Main::primary()->quit();
  return false;
}

bool on_tick() {
  ++ticks;
  std::printf("  [timeout] tick %d\n", ticks);
  if (ticks == 2) {
    std::printf("  [timeout] writing to the pipe\n");
    if (write(pipe_fds[1], "data", 4) != 4) std::perror("write");
  }
  if (ticks < 4) return true;
  Main::get()->connect_timeout(200, new FunctionSlot0<bool>(&on_quit), Main::DEFAULT);
  return false;  // false ends the timeout
}

bool on_idle() {
  std::printf("  [idle] runs once when the loop has nothing else to do\n");
  tick = Main::get()->connect_timeout(100, new FunctionSlot0<bool>(&on_tick), Main::DEFAULT);
  return false;
}

bool on_readable(int fd, unsigned int condition) {
  char buffer[16];
  ssize_t n = read(fd, buffer, sizeof buffer);
  std::printf("  [I/O watch] descriptor %d, condition %u: read %zd bytes\n", fd, condition, n);
  return false;
}

void main_loop() {
  std::printf("Main loop\n");
  if (pipe(pipe_fds) != 0) {
    std::perror("pipe");
    return;
  }
  // Each source starts the next, and the I/O watch outranks the ticks, so
  // that the lines come in the same order however busy the machine is.
  Main::Loop loop(true);
  Main* main = Main::get();
  main->connect_idle(new FunctionSlot0<bool>(&on_idle), Main::DEFAULT_IDLE);
  main->connect_io(pipe_fds[0], G_IO_IN, new FunctionSlot2<bool, int, unsigned int>(&on_readable),
                   Main::HIGH);
  loop.run();
  std::printf("  loop returned; the tick timeout is %s\n",
              tick.disconnected() ? "disconnected" : "still connected");
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace

int main() {
  objects_and_signals();
  main_loop();
  std::printf("Done.\n");
  return 0;
}
