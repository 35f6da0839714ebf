#include "platform/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace kamar {

namespace {

volatile sig_atomic_t g_stop = 0;

void on_stop(int sig) {
    if (g_stop != 0) _exit(128 + sig);  // asked twice: the player wants it gone now
    g_stop = sig;
}

}  // namespace

void install_stop_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

int stop_signal() { return g_stop; }

}  // namespace kamar
