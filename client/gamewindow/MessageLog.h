#pragma once

#include <cstdint>
#include <list>
#include <string>

// The store of message lines that the journal, talk and team windows show. Each line has one kind bit;
// a kind keeps at most 200 lines.
class MessageLog {
  public:
    static constexpr std::size_t kLinesPerKind = 200;
    static constexpr std::size_t kLinesDroppedAtOnce = 50;

    struct Entry {
        std::uint32_t kind = 0;
        std::u16string text;
    };

    // Appends the line; a kind already holding 200 lines first loses its 50 oldest.
    void AddLine(const std::u16string& text, std::uint32_t kind);
    // The newest lines sharing a bit with the mask, at most maximum of them, oldest first, each followed
    // by the separator.
    std::u16string CollectLines(std::uint32_t kindMask, std::size_t maximum, char16_t separator) const;
    void TrimKind(std::uint32_t kindMask);
    void Clear() { entries_.clear(); }
    const std::list<Entry>& Entries() const { return entries_; }

  private:
    std::list<Entry> entries_;
};

MessageLog& GetMessageLog();
