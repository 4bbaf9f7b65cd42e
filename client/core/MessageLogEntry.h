#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One line of the message log: its kind (information, warning, chat ...) and its text.
class MessageLogEntry {
  public:
    MessageLogEntry(std::u16string_view text, int32_t kind) : kind_(kind), text_(text) {}
    virtual ~MessageLogEntry() = default;

    int32_t Kind() const { return kind_; }
    const std::u16string& Text() const { return text_; }

  private:
    int32_t kind_;
    std::u16string text_;
};
