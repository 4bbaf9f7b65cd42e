#pragma once

#include <cstdint>

struct tagQN_TCB;

// The context of the open shop and the purchase replies still awaited. While a context is held the client
// counts as busy; a TCB may wait, suspended, until every awaited reply is in. Main thread only.
class ResultWaiter {
  public:
    // The kind that means no context is held; 0 to 2 come with the shop-buy window, 3 with the sell window.
    static constexpr std::int32_t kNoResult = 4;

    void ResetResult() { SetResult(-1, -1, kNoResult); }
    void SetResult(std::int32_t value1, std::int32_t value2, std::int32_t kind);
    bool HasResult() const { return kind_ != kNoResult; }
    std::int32_t Value1() const { return value1_; }
    std::int32_t Value2() const { return value2_; }
    std::int32_t Kind() const { return kind_; }

    // Awaits count replies; the TCB, when given, is suspended until they are in (none forgets a waiting one).
    void Wait(std::int32_t count, tagQN_TCB* tcb);
    // One reply in: the waiting TCB is resumed when the count reaches 0. The count may go below 0.
    std::int32_t CountDown();
    std::int32_t PendingCount() const { return pending_; }

  private:
    std::int32_t value1_ = -1;
    std::int32_t value2_ = -1;
    std::int32_t kind_ = kNoResult;
    std::int32_t pending_ = 0;
    tagQN_TCB* waiting_ = nullptr;
};
