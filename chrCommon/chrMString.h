#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>

namespace devUZI {

// The library's growable narrow string: code page 932 bytes, lengths and positions in bytes. The text
// runs to the first zero byte; its length is counted when needed, not stored.
class chrMString {
  public:
    chrMString() = default;
    // A null or empty text gives an empty string without buffer.
    chrMString(const char* text);
    chrMString(const chrMString& other);
    virtual ~chrMString() = default;

    // Copies the other's text; copying an empty string leaves this one unchanged.
    chrMString& operator=(const chrMString& other);

    // Assigning an empty or null text leaves the old content in place.
    void Assign(const char* text);
    void AssignBytes(std::int32_t length, const char* text);
    // The bytes may lie inside this string's own buffer.
    void AppendBytes(std::int32_t length, const char* text);

    chrMString& operator+=(const char* text);
    chrMString& operator+=(char byte);
    chrMString& operator+=(const chrMString& other);

    // Releases the buffer of a non-empty string; an empty string keeps its buffer.
    void Clear();
    void FreeBuffer();
    // A new buffer of n + 1 bytes holding the text cut to n bytes; 0 frees the buffer.
    void SetCapacity(std::int32_t n);
    // Grows the buffer to at least n bytes of text; the caller may fill it up to the capacity and
    // terminate it.
    char* EnsureCapacity(std::int32_t n);

    // Removes count characters (one byte, or two from a lead byte on) from start; a negative count
    // removes everything from start, a negative start counts as 0.
    void EraseChars(std::int32_t start, std::int32_t count);

    // printf-style; replaces the text and returns the number of bytes written (-1 when the format
    // cannot be applied, the text then stays).
    std::int32_t Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::int32_t FormatArgs(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // The text; "" for a string without buffer.
    const char* GetText() const { return buffer_ ? buffer_.get() : ""; }
    // The buffer itself, or null when the string has none.
    char* GetBuffer() { return buffer_.get(); }
    std::int32_t GetLength() const;
    std::int32_t GetCapacity() const { return capacity_; }
    bool IsEmpty() const { return !buffer_ || buffer_[0] == '\0'; }

  private:
    std::int32_t capacity_ = 0;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace devUZI
