#include "files/signal_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace tolescope {

namespace {

constexpr int kSlots = 16;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Reached from the signal handler: plain static storage, no constructors that run late.
struct Slot {
    std::atomic<bool> Claimed{false};  // taken by a save (between threads)
    std::atomic<bool> Armed{false};    // Path is whole: the handler removes it
    char Path[PATH_MAX]{};
};
Slot gSlots[kSlots];
struct sigaction gPrevious[NSIG];
std::once_flag gInstalled;

void RemoveRegistered(int signal) {
    for (Slot& slot : gSlots) {
        if (slot.Armed.load()) ::unlink(slot.Path);
    }
    const struct sigaction& previous = gPrevious[signal];
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // The default action (or a handler that wants its own information): put it back and let
    // the same signal arrive again once this handler returns.
    ::sigaction(signal, &previous, nullptr);
    ::raise(signal);
}

void Install() {
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
        gPrevious[signal] = current;
        struct sigaction ours {};
        ours.sa_handler = RemoveRegistered;
        sigemptyset(&ours.sa_mask);
        for (const int other : kSignals) sigaddset(&ours.sa_mask, other);
        ::sigaction(signal, &ours, nullptr);
    }
}

}  // namespace

int RemoveOnSignal(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string& name = error ? file.native() : absolute.native();
    if (name.size() >= PATH_MAX) return -1;
    std::call_once(gInstalled, Install);
    for (int k = 0; k < kSlots; ++k) {
        Slot& slot = gSlots[k];
        bool expected = false;
        if (!slot.Claimed.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slot.Path, name.c_str(), name.size() + 1);
        slot.Armed.store(true);
        return k;
    }
    return -1;
}

void ForgetOnSignal(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    gSlots[slot].Armed.store(false);
    gSlots[slot].Claimed.store(false);
}

}  // namespace tolescope
