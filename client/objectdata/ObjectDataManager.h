#pragma once

#include <cstdint>

// The client's register of machine and object data. Bit 0 of its state word is set while a reload awaits
// its reply; bit 1 while a weapon change does.
class ObjectDataManager {
  public:
    void SetStateBit0(bool on) { SetBit(1, on); }
    void SetStateFlag(bool on) { SetBit(2, on); }
    std::uint16_t StateWord() const { return stateWord_; }

  private:
    void SetBit(std::uint16_t bit, bool on) {
        stateWord_ = static_cast<std::uint16_t>(on ? stateWord_ | bit : stateWord_ & ~bit);
    }

    std::uint16_t stateWord_ = 0;
};
