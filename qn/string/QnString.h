#pragma once

#include <compare>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The engine's wide string: UTF-16 code units in char16_t. Comparison and ordering are by code unit.
struct tagQN_STRING {
    tagQN_STRING() = default;
    // Null reads as empty.
    tagQN_STRING(const char16_t* text);
    tagQN_STRING(const char16_t* text, std::size_t length);
    tagQN_STRING(std::u16string_view text) : text_(text) {}
    tagQN_STRING(std::u16string text) : text_(std::move(text)) {}

    // From and to code page 932; a byte sequence or character the other side lacks becomes U+FFFD or "?".
    static tagQN_STRING FromMultiByte(std::string_view text);
    std::string ToMultiByte() const;

    tagQN_STRING& operator=(const char16_t* text);
    tagQN_STRING& operator+=(const tagQN_STRING& other);
    tagQN_STRING& operator+=(const char16_t* text);
    tagQN_STRING& operator+=(char16_t unit);
    friend tagQN_STRING operator+(tagQN_STRING a, const tagQN_STRING& b) { return a += b; }
    // The text without its first occurrence of part (unchanged when part does not occur or is empty).
    tagQN_STRING operator-(const tagQN_STRING& part) const;
    tagQN_STRING& operator-=(const tagQN_STRING& part) { return *this = *this - part; }

    friend bool operator==(const tagQN_STRING& a, const tagQN_STRING& b) { return a.text_ == b.text_; }
    friend std::strong_ordering operator<=>(const tagQN_STRING& a, const tagQN_STRING& b) {
        return a.text_.compare(b.text_) <=> 0;
    }

    const char16_t* c_str() const { return text_.c_str(); }
    const std::u16string& str() const { return text_; }
    operator std::u16string_view() const { return text_; }
    std::size_t Length() const { return text_.size(); }
    bool IsEmpty() const { return text_.empty(); }

    void Release() { text_.clear(); }
    // ASCII letters only, like the rest of the engine's case handling.
    tagQN_STRING& Upper();

    // C conversion rules (leading blanks, a sign, the longest number prefix; radix 0 reads 0x and 0
    // prefixes); text that is no number reads as 0. Dword saturates at 0xFFFFFFFF and takes a minus
    // sign modulo 2^32, Long saturates at the int32 limits.
    uint32_t Dword(int radix = 10) const;
    int32_t Long(int radix = 10) const;
    double Double() const;
    float Float() const { return static_cast<float>(Double()); }
    // An optional sign and at least one decimal digit, nothing else.
    bool IsNumber() const;
    // "*" stands for any run of units, "?" for one; "*text*" asks whether the text occurs.
    bool Match(std::u16string_view pattern) const;

    // Replaces the text with the formatted one, in the conventions of the system's wide formats (wide %s,
    // narrow %S, %I64d ...). Returns the new length.
    int swprintf(const char16_t* format, ...);
    int vswprintf(const char16_t* format, va_list args);

  private:
    std::u16string text_;
};

template <>
struct std::hash<tagQN_STRING> {
    std::size_t operator()(const tagQN_STRING& s) const { return std::hash<std::u16string>{}(s.str()); }
};
