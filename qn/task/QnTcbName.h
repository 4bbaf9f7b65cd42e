#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A TCB's name: a copy of the creator's text, which may be a temporary. A name as long as the client's
// (the longest it gives a TCB has 34 characters) lies in the name itself, so that making a TCB allocates
// nothing for it, not even for the one-shots made in every frame; a longer one goes on the heap. It reads
// as a string view, converts to a standard string and compares with any text.
class QnTcbName {
  public:
    static constexpr std::size_t kRoomChars = 34;

    QnTcbName() = default;
    QnTcbName(const QnTcbName&) = delete;
    QnTcbName& operator=(const QnTcbName&) = delete;

    // The text up to its terminator; null gives the empty name.
    void Assign(const char16_t* text) {
        longer_.reset();
        std::size_t size = 0;
        // Copied as it is measured: one pass over a short name.
        if (text) {
            for (; size < kRoomChars && text[size] != u'\0'; ++size) room_[size] = text[size];
            if (size == kRoomChars && text[size] != u'\0') {
                size += std::char_traits<char16_t>::length(text + size);
                longer_ = std::make_unique_for_overwrite<char16_t[]>(size);
                std::char_traits<char16_t>::copy(longer_.get(), text, size);
            }
        }
        size_ = static_cast<std::uint32_t>(size);
    }

    std::u16string_view View() const { return {longer_ ? longer_.get() : room_, size_}; }
    operator std::u16string_view() const { return View(); }
    operator std::u16string() const { return std::u16string(View()); }

    friend bool operator==(const QnTcbName& name, std::u16string_view text) { return name.View() == text; }

  private:
    std::unique_ptr<char16_t[]> longer_;
    std::uint32_t size_ = 0;
    // Left as it is until a name is assigned: only the name's characters are read.
    char16_t room_[kRoomChars];
};
