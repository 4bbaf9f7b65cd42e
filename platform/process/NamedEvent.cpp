#include "platform/process/NamedEvent.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

namespace platform {

struct NamedEvent::State {
    explicit State(std::string eventName) : name(std::move(eventName)) {}
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    std::string name;
    std::mutex lock;
    std::condition_variable changed;
    bool manualReset = false;
    bool signalled = false;
};

namespace {

// The registry lives for the process, as the system's named events do: a worker thread still opening an
// event while the process exits must not find it destroyed. It knows each name's event only while a handle
// holds it: as the system's, an event goes with its last handle, and the name is then free.
std::mutex& RegistryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<std::string, std::weak_ptr<NamedEvent::State>>& Registry() {
    static auto* events = new std::map<std::string, std::weak_ptr<NamedEvent::State>>;
    return *events;
}

}  // namespace

// The last handle's release forgets the name, unless another event has taken it meanwhile. Handles are
// never released while the registry's lock is held; and as the event is made in one allocation, a making
// that fails has nothing to release.
NamedEvent::State::~State() {
    std::lock_guard guard(RegistryLock());
    const auto found = Registry().find(name);
    if (found != Registry().end() && found->second.expired()) Registry().erase(found);
}

NamedEvent NamedEvent::Create(const std::string& name, bool manualReset, bool signalled) {
    std::lock_guard guard(RegistryLock());
    std::weak_ptr<State>& known = Registry()[name];
    std::shared_ptr<State> state = known.lock();
    if (!state) {
        state = std::make_shared<State>(name);
        state->manualReset = manualReset;
        state->signalled = signalled;
        known = state;
    }
    return NamedEvent(std::move(state));
}

NamedEvent NamedEvent::Open(const std::string& name) {
    std::lock_guard guard(RegistryLock());
    const auto found = Registry().find(name);
    return NamedEvent(found != Registry().end() ? found->second.lock() : nullptr);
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
