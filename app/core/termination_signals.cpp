#include "app/core/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace terminationsignals {

namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t received = 0;
bool ending = false;

// Only async-signal-safe calls here: the byte wakes the event loop.
void onSignal(int sig) {
  if (received++ > 0) {
    // Asked again while the close runs: end now, as the signal would have.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
}

void setHandlers() {
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

void install() {
  if (pipeEnds[0] >= 0 || !QCoreApplication::instance()) return;
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char buf[16];
    while (::read(pipeEnds[0], buf, sizeof buf) > 0) {
    }
    // What the consoles' own close does: the event loop ends and the start
    // program runs the exit steps.
    ending = true;
    QCoreApplication::exit(0);
  });
  setHandlers();
}

void reclaim() {
  if (pipeEnds[0] >= 0) setHandlers();
}

bool requested() { return ending; }

}  // namespace terminationsignals
