#include "platform/process/NamedEvent.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace platform {

struct NamedEvent::State {
    std::mutex lock;
    std::condition_variable changed;
    bool manualReset = false;
    bool signalled = false;
};

namespace {

// The registry lives for the process, as the system's named events do: a worker thread still opening an
// event while the process exits must not find it destroyed.
std::mutex& RegistryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<std::string, std::shared_ptr<NamedEvent::State>>& Registry() {
    static auto* events = new std::map<std::string, std::shared_ptr<NamedEvent::State>>;
    return *events;
}

}  // namespace

NamedEvent NamedEvent::Create(const std::string& name, bool manualReset, bool signalled) {
    std::lock_guard guard(RegistryLock());
    std::shared_ptr<State>& state = Registry()[name];
    if (!state) {
        state = std::make_shared<State>();
        state->manualReset = manualReset;
        state->signalled = signalled;
    }
    return NamedEvent(state);
}

NamedEvent NamedEvent::Open(const std::string& name) {
    std::lock_guard guard(RegistryLock());
    const auto found = Registry().find(name);
    return NamedEvent(found != Registry().end() ? found->second : nullptr);
}

void NamedEvent::Set() {
    if (!state_) return;
    {
        std::lock_guard guard(state_->lock);
        state_->signalled = true;
    }
    state_->changed.notify_all();
}

void NamedEvent::Reset() {
    if (!state_) return;
    std::lock_guard guard(state_->lock);
    state_->signalled = false;
}

bool NamedEvent::Wait(uint32_t milliseconds) {
    if (!state_) return false;
    std::unique_lock guard(state_->lock);
    if (!state_->changed.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                  [&] { return state_->signalled; }))
        return false;
    if (!state_->manualReset) state_->signalled = false;
    return true;
}

}  // namespace platform
