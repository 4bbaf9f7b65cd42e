#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// Formatting of a text that comes from data (the string table, the error tables) with the arguments the
// code passes. The text cannot be checked when the program is built, so each directive is checked against
// the kind of its argument when it is formatted: a directive that does not fit (an integer for %s, text for
// %d, a missing argument, %n, a width or precision above kMaxDataTextWidth) is printed as it was written
// and the mismatch is logged on standard error.
// Conventions as in WideFormat.h.
namespace platform {

class FormatArg {
  public:
    enum class Kind { Signed, Unsigned, Real, NarrowText, WideText, Pointer };

    template <class T>
    requires std::is_arithmetic_v<T> FormatArg(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            kind_ = Kind::Real;
            real_ = value;
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            integer_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        } else {
            kind_ = Kind::Unsigned;
            integer_ = value;
        }
    }
    FormatArg(const char* text) : kind_(Kind::NarrowText), narrow_(text) {}
    FormatArg(const char16_t* text) : kind_(Kind::WideText), wide_(text) {}
    FormatArg(const std::string& text) : FormatArg(text.c_str()) {}
    FormatArg(const std::u16string& text) : FormatArg(text.c_str()) {}
    FormatArg(const void* pointer) : kind_(Kind::Pointer), pointer_(pointer) {}

    Kind GetKind() const { return kind_; }
    std::uint64_t Integer() const { return integer_; }
    double Real() const { return real_; }
    const char* Narrow() const { return narrow_; }
    const char16_t* Wide() const { return wide_; }
    const void* Pointer() const { return pointer_; }

  private:
    Kind kind_;
    std::uint64_t integer_ = 0;
    double real_ = 0;
    const char* narrow_ = nullptr;
    const char16_t* wide_ = nullptr;
    const void* pointer_ = nullptr;
};

inline constexpr int kMaxDataTextWidth = 1024;

std::u16string FormatDataText(std::u16string_view format, std::initializer_list<FormatArg> args);

}  // namespace platform
