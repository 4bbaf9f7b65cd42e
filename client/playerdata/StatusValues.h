#pragma once

#include <cstdint>
#include <vector>

#include "client/playerdata/SaturatingSum.h"

// The player's status values: the option-info list of the player record. Values 0 to 3 are counters the
// session increments, 4 the crime points, 5 the crime count. The operations act only on a list of at most
// six values (IsValue4Above1 needs at least six); a value beyond the list reads as 0 and is not written.
class StatusValues {
  public:
    explicit StatusValues(std::vector<std::int32_t>& values) : values_(values) {}

    static constexpr std::size_t kCrimePoints = 4;
    static constexpr std::size_t kCrimeCount = 5;
    static constexpr std::size_t kUsualCount = 6;

    std::int32_t GetValue4() const { return Get(kCrimePoints); }
    bool IsValue4Positive() const { return GetValue4() > 0; }
    bool IsValue4Above1() const { return values_.size() >= kUsualCount && values_[kCrimePoints] > 1; }
    std::int32_t GetSum02() const { return SaturatingSum(Get(0), Get(2)); }
    std::int32_t GetSum13() const { return SaturatingSum(Get(1), Get(3)); }
    void IncrementValue0() { Add(0, 1); }
    void IncrementValue1() { Add(1, 1); }
    void IncrementValue2() { Add(2, 1); }
    void IncrementValue3() { Add(3, 1); }

    bool Usable() const { return values_.size() <= kUsualCount; }
    std::int32_t Get(std::size_t index) const {
        return Usable() && index < values_.size() ? values_[index] : 0;
    }
    void Add(std::size_t index, std::int32_t amount) {
        if (Usable() && index < values_.size()) values_[index] = SaturatingSum(values_[index], amount);
    }

  private:
    std::vector<std::int32_t>& values_;
};
