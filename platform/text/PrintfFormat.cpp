#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/text/Cp932.h"
#include "platform/text/FormatDirective.h"
#include "platform/text/NarrowFormat.h"
#include "platform/text/WideFormat.h"

// One printf engine for both widths of text. In a format of either width a lower-case s or c is text of
// that width and an upper-case S or C text of the other; h makes it narrow, l and w wide.
namespace platform {
namespace {

template <class Char>
constexpr bool kWide = std::is_same_v<Char, char16_t>;

// Collects the output: stores what fits below the capacity, counts everything.
template <class Char>
class Sink {
  public:
    Sink(Char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void Put(Char c) {
        if (buffer_ && count_ + 1 < capacity_) buffer_[count_] = c;
        ++count_;
    }
    void Put(const Char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) Put(text[i]);
    }
    void PutAscii(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) Put(Char(static_cast<unsigned char>(text[i])));
    }
    // Stores what fits and counts the rest at once, so a huge width costs no time.
    void Repeat(Char c, std::size_t times) {
        const std::size_t stored = std::min(times, Room());
        for (std::size_t i = 0; i < stored; ++i) Put(c);
        count_ += times - stored;
    }
    // How many more units the buffer can store.
    std::size_t Room() const { return buffer_ && count_ + 1 < capacity_ ? capacity_ - 1 - count_ : 0; }
    void Terminate() {
        if (buffer_ && capacity_ > 0) buffer_[count_ < capacity_ ? count_ : capacity_ - 1] = Char('\0');
    }
    int Count() const { return count_ > std::size_t(INT_MAX) ? INT_MAX : int(count_); }

  private:
    Char* buffer_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

template <class Char>
void PutPadded(Sink<Char>& out, const FormatDirective& directive, const Char* text, std::size_t length) {
    const std::size_t width = directive.width > 0 ? std::size_t(directive.width) : 0;
    const std::size_t pad = width > length ? width - length : 0;
    if (!directive.leftAlign) out.Repeat(Char(' '), pad);
    out.Put(text, length);
    if (directive.leftAlign) out.Repeat(Char(' '), pad);
}

// Digits a precision can add beyond these are zeros: an integer has at most 22 digits, and the exact
// decimal expansion of a double ends within 1,074 places.
constexpr int kIntegerPrecisionCap = 64;
constexpr int kRealPrecisionCap = 1100;

bool IsIntegerConversion(char c) { return std::strchr("diouxX", c) != nullptr; }

// Whether the digits after the prefix are a number: "inf" and "nan" take no zeros.
bool Finite(std::string_view body, std::size_t prefix) {
    return body.size() > prefix && std::strchr("iInN", body[prefix]) == nullptr;
}

// Numbers are formatted by the C library from a conversion we build ourselves, without the width and with
// the precision capped; the width and the zeros of a larger precision are added here, counted without
// being produced where the buffer has no room, so the work stays bounded by the buffer whatever the format.
template <class Char, class Value>
void PutNumber(Sink<Char>& out, const FormatDirective& directive, const char* lengthModifier, char conversion,
               Value value) {
    const bool integer = IsIntegerConversion(conversion);
    const int cap = integer ? kIntegerPrecisionCap : kRealPrecisionCap;
    const int precision = std::min(directive.precision, cap);
    std::string flags;
    for (char flag : directive.flags) {
        if (flag != '-' && flag != '0') flags += flag;
    }
    const std::string format = "%" + flags + ".*" + lengthModifier + conversion;
    char text[kRealPrecisionCap + 400];
    // A missing precision is passed as a negative one, which printf treats as none.
    const int length = std::snprintf(text, sizeof text, format.c_str(), precision, value);
    if (length < 0) return;
    const std::string_view body(text, std::min(std::size_t(length), sizeof text - 1));

    // Sign, then the "0x" of an alternate hexadecimal form: zero padding goes after them.
    std::size_t prefix = !body.empty() && std::strchr("+- ", body[0]) ? 1 : 0;
    if (body.size() >= prefix + 2 && body[prefix] == '0' && (body[prefix + 1] == 'x' || body[prefix + 1] == 'X'))
        prefix += 2;
    // Zeros of the precision beyond the cap: after the prefix of an integer, at the end of a real's digits
    // (before its exponent); %g drops them unless # keeps them.
    std::size_t extra = 0;
    std::size_t extraAt = prefix;
    if (directive.precision > cap) {
        const bool dropsZeros = (conversion == 'g' || conversion == 'G') && directive.flags.find('#') == std::string::npos;
        if (integer || (Finite(body, prefix) && !dropsZeros)) extra = std::size_t(directive.precision - cap);
        if (!integer) extraAt = std::min(body.find_first_of("eEpP", prefix), body.size());
    }
    const std::size_t total = body.size() + extra;
    const std::size_t width = directive.width > 0 ? std::size_t(directive.width) : 0;
    const std::size_t pad = width > total ? width - total : 0;
    const bool zeroPad = directive.flags.find('0') != std::string::npos && !directive.leftAlign &&
                         !(integer && directive.precision >= 0) && Finite(body, prefix);
    if (!directive.leftAlign && !zeroPad) out.Repeat(Char(' '), pad);
    out.PutAscii(body.data(), prefix);
    if (zeroPad) out.Repeat(Char('0'), pad);
    out.PutAscii(body.data() + prefix, extraAt - prefix);
    out.Repeat(Char('0'), extra);
    out.PutAscii(body.data() + extraAt, body.size() - extraAt);
    if (directive.leftAlign) out.Repeat(Char(' '), pad);
}

template <class Char>
void PutInteger(Sink<Char>& out, const FormatDirective& directive, char conversion, va_list& args) {
    const bool isSigned = conversion == 'd' || conversion == 'i';
    switch (directive.size) {
        case FormatSize::LongLong:
            if (isSigned) return PutNumber(out, directive, "ll", conversion, va_arg(args, long long));
            return PutNumber(out, directive, "ll", conversion, va_arg(args, unsigned long long));
        case FormatSize::Pointer:
            if (isSigned)
                return PutNumber(out, directive, "ll", conversion, (long long)va_arg(args, std::intptr_t));
            return PutNumber(out, directive, "ll", conversion,
                             (unsigned long long)va_arg(args, std::uintptr_t));
        case FormatSize::Short:
            if (isSigned) return PutNumber(out, directive, "", conversion, int(short(va_arg(args, int))));
            return PutNumber(out, directive, "", conversion,
                             unsigned(static_cast<unsigned short>(va_arg(args, int))));
        case FormatSize::Char:
            if (isSigned)
                return PutNumber(out, directive, "", conversion,
                                 int(static_cast<signed char>(va_arg(args, int))));
            return PutNumber(out, directive, "", conversion,
                             unsigned(static_cast<unsigned char>(va_arg(args, int))));
        case FormatSize::Long:
            // l is 32-bit in the system's texts. Narrow formats are checked by the compiler as C printf
            // formats, so their callers pass a long, of which the low 32 bits count.
            if constexpr (!kWide<Char>) {
                const long value = va_arg(args, long);
                if (isSigned) return PutNumber(out, directive, "", conversion, std::int32_t(value));
                return PutNumber(out, directive, "", conversion, std::uint32_t(value));
            }
            [[fallthrough]];
        default:
            if (isSigned) return PutNumber(out, directive, "", conversion, va_arg(args, int));
            return PutNumber(out, directive, "", conversion, va_arg(args, unsigned));
    }
}

// Text of either width into a sink of either width, at most precision characters of it.
template <class Char>
void PutText(Sink<Char>& out, const FormatDirective& directive, const char16_t* wide, const char* narrow) {
    if (!wide && !narrow) wide = u"(null)";
    std::basic_string<Char> text;
    if (wide) {
        std::size_t length = 0;
        while (wide[length] != u'\0' &&
               (directive.precision < 0 || length < std::size_t(directive.precision)))
            ++length;
        if constexpr (kWide<Char>) {
            text.assign(wide, length);
        } else {
            text = Utf16ToCp932(std::u16string_view(wide, length));
        }
    } else {
        // With a precision the text need not be terminated: read no more bytes than that many characters
        // can take.
        const std::size_t bytes = directive.precision < 0
                                      ? std::strlen(narrow)
                                      : strnlen(narrow, 2 * std::size_t(directive.precision));
        if constexpr (kWide<Char>) {
            text = Cp932ToUtf16(std::string_view(narrow, bytes));
            if (directive.precision >= 0 && text.size() > std::size_t(directive.precision))
                text.resize(std::size_t(directive.precision));
        } else {
            text.assign(narrow,
                        directive.precision < 0 ? bytes : std::min(bytes, std::size_t(directive.precision)));
        }
    }
    PutPadded(out, directive, text.data(), text.size());
}

template <class Char>
void PutPointer(Sink<Char>& out, const FormatDirective& directive, const void* pointer) {
    char digits[2 * sizeof(void*) + 1];
    std::snprintf(digits, sizeof digits, "%0*llX", int(2 * sizeof(void*)),
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    const std::basic_string<Char> text(digits, digits + 2 * sizeof(void*));
    PutPadded(out, directive, text.data(), text.size());
}

// Whether an s or c directive names wide text: a size says so, else the letter's case against the
// format's own width.
template <class Char>
bool NamesWideText(const FormatDirective& directive) {
    if (directive.size == FormatSize::Short) return false;
    if (directive.size == FormatSize::Long || directive.size == FormatSize::Wide) return true;
    const bool ownWidth = directive.conversion == 's' || directive.conversion == 'c';
    return ownWidth == kWide<Char>;
}

// Formats one conversion; false when the letter is unknown.
template <class Char>
bool PutConversion(Sink<Char>& out, FormatDirective directive, va_list& args) {
    if (!IsDefinedPrintPair(directive)) return false;
    if (directive.widthFromArgument) {
        const int width = va_arg(args, int);
        if (width < 0) {
            directive.leftAlign = true;
            directive.width = width == INT_MIN ? INT_MAX : -width;
        } else {
            directive.width = width;
        }
    }
    if (directive.width < 0) directive.width = 0;
    if (directive.precisionFromArgument) {
        directive.precision = va_arg(args, int);
        if (directive.precision < 0) directive.precision = -1;
    }
    const char letter = directive.conversion;
    switch (letter) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            PutInteger(out, directive, letter, args);
            return true;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            PutNumber(out, directive, "", letter, va_arg(args, double));
            return true;
        case 'c':
        case 'C': {
            // One character, a zero one included, in the sink's width.
            const int value = va_arg(args, int);
            std::basic_string<Char> unit;
            if (NamesWideText<Char>(directive)) {
                const char16_t wide = char16_t(value);
                if constexpr (kWide<Char>) {
                    unit.assign(1, wide);
                } else {
                    unit = Utf16ToCp932(std::u16string_view(&wide, 1));
                }
            } else {
                const char byte = char(value);
                if constexpr (kWide<Char>) {
                    unit = Cp932ToUtf16(std::string_view(&byte, 1));
                } else {
                    unit.assign(1, byte);
                }
            }
            PutPadded(out, directive, unit.data(), unit.size());
            return true;
        }
        case 's':
        case 'S':
            if (NamesWideText<Char>(directive)) {
                const char16_t* text = va_arg(args, const char16_t*);
                PutText(out, directive, text ? text : u"(null)", nullptr);
            } else {
                const char* text = va_arg(args, const char*);
                if (text) {
                    PutText(out, directive, nullptr, text);
                } else {
                    PutText(out, directive, u"(null)", nullptr);
                }
            }
            return true;
        case 'p':
            PutPointer(out, directive, va_arg(args, const void*));
            return true;
        case 'n':
            static_cast<void>(va_arg(args, void*));
            return true;
        case '%':
            out.Put(Char('%'));
            return true;
        default:
            return false;
    }
}

template <class Char>
int VFormat(Char* buffer, std::size_t capacity, const Char* format, va_list args) {
    Sink<Char> out(buffer, capacity);
    va_list walk;
    va_copy(walk, args);
    static constexpr Char kEmpty[] = {Char('\0')};
    const Char* p = format ? format : kEmpty;
    while (*p != Char('\0')) {
        if (*p != Char('%')) {
            out.Put(*p++);
            continue;
        }
        const FormatDirective directive = ParseFormatDirective(p, FormatDialect::Print);
        // Unknown: the text as it stands, up to and including the letter that ended it.
        if (!PutConversion(out, directive, walk)) out.Put(p, directive.length);
        p += directive.length;
    }
    va_end(walk);
    out.Terminate();
    return out.Count();
}

template <class Char>
std::basic_string<Char> VFormatString(const Char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int needed = VFormat<Char>(nullptr, 0, format, measure);
    va_end(measure);
    std::basic_string<Char> text(std::size_t(needed) + 1, Char('\0'));
    va_list write;
    va_copy(write, args);
    VFormat(text.data(), text.size(), format, write);
    va_end(write);
    text.resize(std::size_t(needed));
    return text;
}

}  // namespace

int WideVFormat(char16_t* buffer, std::size_t capacity, const char16_t* format, va_list args) {
    return VFormat(buffer, capacity, format, args);
}

int WideFormat(char16_t* buffer, std::size_t capacity, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int needed = WideVFormat(buffer, capacity, format, args);
    va_end(args);
    return needed;
}

std::u16string WideVFormatString(const char16_t* format, va_list args) { return VFormatString(format, args); }

std::u16string WideFormatString(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = WideVFormatString(format, args);
    va_end(args);
    return text;
}

int NarrowVFormat(char* buffer, std::size_t capacity, const char* format, va_list args) {
    return VFormat(buffer, capacity, format, args);
}

int NarrowFormat(char* buffer, std::size_t capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int needed = NarrowVFormat(buffer, capacity, format, args);
    va_end(args);
    return needed;
}

std::string NarrowVFormatString(const char* format, va_list args) { return VFormatString(format, args); }

std::string NarrowFormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = NarrowVFormatString(format, args);
    va_end(args);
    return text;
}

}  // namespace platform
