#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "client/core/MessageBoxPort.h"

// The game's message boxes. One is shown at a time; the others wait in order and are shown one after the
// other as the player answers them. Each answer goes to the box's callback with the pressed button and
// the context the caller gave.
// The kinds, buttons and callback type are in client/core/MessageBoxPort.h.
struct MessageBoxEntry {
    std::uint32_t flags = 0;
    std::u16string caption;
    std::u16string text;
    MessageBoxCallback callback = nullptr;
    std::uint32_t context = 0;
};

class MessageWindowQueue {
  public:
    void Push(MessageBoxEntry box) { boxes_.push_back(std::move(box)); }
    // The box on screen; null when none is.
    const MessageBoxEntry* Shown() const { return boxes_.empty() ? nullptr : &boxes_.front(); }
    // The player pressed a button of the shown box: it closes, its callback runs and the next box shows.
    // Buttons other than accept and decline are ignored.
    void Answer(std::int32_t button);
    void Clear() { boxes_.clear(); }
    std::size_t Count() const { return boxes_.size(); }

  private:
    std::deque<MessageBoxEntry> boxes_;
};

MessageWindowQueue& GetMessageWindowQueue();

void ShowMessageBox(std::uint32_t flags, const std::u16string& caption, const std::u16string& text,
                    MessageBoxCallback callback, std::uint32_t context);
