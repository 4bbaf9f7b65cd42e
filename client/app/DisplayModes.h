#pragma once

#include <cstdint>
#include <vector>

#include "client/app/ShellDevices.h"

// The display modes of the graphics enumeration, in its order: adapters, their usable devices, their
// modes. An index into this list is what the option file stores as the full-screen resolution.
class DisplayModeList {
  public:
    void Append(const DisplayModeEntry& entry) { entries_.push_back(entry); }
    uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
    const DisplayModeEntry& At(uint32_t index) const { return entries_.at(index); }

  private:
    std::vector<DisplayModeEntry> entries_;
};

void EnumerateDisplayModes(DisplayModeList& list);
// 0 when index is not below the count; else the engine's screen change to that entry and its result.
int32_t ChangeScreenMode(const DisplayModeList& list, int32_t index, int32_t value1, int32_t value2);
