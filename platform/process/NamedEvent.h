#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// An event shared by name within the process: threads that open the same name wait on and signal one
// state. A manual-reset event stays signalled until reset; an auto-reset one lets one waiter through and
// resets itself.
class NamedEvent {
  public:
    // Makes the name's event when there is none (an existing one keeps its kind and state).
    static NamedEvent Create(const std::string& name, bool manualReset, bool signalled);
    // The name's event; an invalid one when none was made.
    static NamedEvent Open(const std::string& name);

    bool IsValid() const { return state_ != nullptr; }
    void Set();
    void Reset();
    // True when the event was signalled within the time.
    bool Wait(uint32_t milliseconds);

    struct State;

  private:
    explicit NamedEvent(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace platform
