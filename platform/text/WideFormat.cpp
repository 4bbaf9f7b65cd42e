/*
 * Formats printf-style UTF-16 text in one pass: plain units are copied, and a directive is parsed
 * into flags, width, precision and size, which decide the argument type read and the routine that
 * prints it. The output goes through a sink that stores what fits and counts the rest, so the same
 * code can measure or write. The string functions rely on this and run the formatter twice, each
 * time on a fresh copy of the argument list. Narrow text is decoded from code page 932 before it
 * is padded.
 */
#include "platform/text/WideFormat.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/text/Cp932.h"

namespace platform {
namespace {

// Collects the output: stores what fits below the capacity, counts everything.
class Sink {
  public:
    Sink(char16_t* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void Put(char16_t c) {
        // The + 1 keeps the last slot for the terminator, so a capacity of 6 stores at most five
        // units. count_ advances regardless, which is how a null buffer measures a text.
        if (buffer_ && count_ + 1 < capacity_) buffer_[count_] = c;
        ++count_;
    }
    void Put(const char16_t* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) Put(text[i]);
    }
    void PutAscii(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) Put(char16_t(static_cast<unsigned char>(text[i])));
    }
    void Repeat(char16_t c, std::size_t times) {
        for (std::size_t i = 0; i < times; ++i) Put(c);
    }
    void Terminate() {
        // After a cut count_ lies past the end, so the terminator goes into the last slot instead.
        if (buffer_ && capacity_ > 0) buffer_[count_ < capacity_ ? count_ : capacity_ - 1] = u'\0';
    }
    int Count() const { return count_ > std::size_t(INT_MAX) ? INT_MAX : int(count_); }

  private:
    char16_t* buffer_;
    std::size_t capacity_;
    std::size_t count_ = 0;
};

enum class Size { Default, Char, Short, Long, LongLong, Pointer, Wide };

struct Directive {
    std::string flags;  // as written, for the C library's number formatting
    // A '-' is recorded here and not in flags; PutNumber passes it on as a negative width.
    bool leftAlign = false;
    int width = 0;
    int precision = -1;  // -1: none
    Size size = Size::Default;
};

// Width is a minimum: a longer text is put whole, and any cut by precision must be done by the
// caller beforehand. The padding is spaces even when the 0 flag was given.
void PutPadded(Sink& out, const Directive& directive, const char16_t* text, std::size_t length) {
    const std::size_t width = directive.width > 0 ? std::size_t(directive.width) : 0;
    const std::size_t pad = width > length ? width - length : 0;
    if (!directive.leftAlign) out.Repeat(u' ', pad);
    out.Put(text, length);
    if (directive.leftAlign) out.Repeat(u' ', pad);
}

// Numbers are formatted by the C library from a conversion we build ourselves, so the result is what
// printf gives for the same flags, width and precision.
template <class Value>
void PutNumber(Sink& out, const Directive& directive, const char* lengthModifier, char conversion,
               Value value) {
    // Flag 0 with "ll" and 'd' builds "%0*.*lld", so width and precision travel as arguments. The
    // type of value must match the length modifier and the conversion, or snprintf reads it
    // wrongly.
    std::string format = "%" + directive.flags + "*.*" + lengthModifier + conversion;
    const int precision = directive.precision;
    // The parser keeps width between 0 and INT_MAX, so the negation cannot overflow.
    const int width = directive.leftAlign ? -directive.width : directive.width;
    char small[128];
    // A missing precision is passed as a negative one, which printf treats as none.
    const int needed = std::snprintf(small, sizeof small, format.c_str(), width, precision, value);
    if (needed < 0) return;
    if (std::size_t(needed) < sizeof small) {
        out.PutAscii(small, std::size_t(needed));
        return;
    }
    // The extra byte is for snprintf's terminator, which is not passed on. value is a plain copy,
    // so formatting it again reads no further argument.
    std::string large(std::size_t(needed) + 1, '\0');
    std::snprintf(large.data(), large.size(), format.c_str(), width, precision, value);
    out.PutAscii(large.data(), std::size_t(needed));
}

// Reads exactly one argument, of a type chosen by the size. The list is taken by reference so that
// the next directive continues behind that argument.
void PutInteger(Sink& out, const Directive& directive, char conversion, va_list& args) {
    const bool isSigned = conversion == 'd' || conversion == 'i';
    switch (directive.size) {
        case Size::LongLong:
            if (isSigned) return PutNumber(out, directive, "ll", conversion, va_arg(args, long long));
            return PutNumber(out, directive, "ll", conversion, va_arg(args, unsigned long long));
        case Size::Pointer:
            if (isSigned)
                return PutNumber(out, directive, "ll", conversion, (long long)va_arg(args, std::intptr_t));
            return PutNumber(out, directive, "ll", conversion,
                             (unsigned long long)va_arg(args, std::uintptr_t));
        case Size::Short:
            // Variadic arguments narrower than int arrive promoted, so short and char sizes are
            // read as int and cut afterwards: 300 with %hhd prints 44.
            if (isSigned) return PutNumber(out, directive, "", conversion, int(short(va_arg(args, int))));
            return PutNumber(out, directive, "", conversion,
                             unsigned(static_cast<unsigned short>(va_arg(args, int))));
        case Size::Char:
            if (isSigned)
                return PutNumber(out, directive, "", conversion,
                                 int(static_cast<signed char>(va_arg(args, int))));
            return PutNumber(out, directive, "", conversion,
                             unsigned(static_cast<unsigned char>(va_arg(args, int))));
        default:  // 32-bit, with or without l
            if (isSigned) return PutNumber(out, directive, "", conversion, va_arg(args, int));
            return PutNumber(out, directive, "", conversion, va_arg(args, unsigned));
    }
}

void PutWideText(Sink& out, const Directive& directive, const char16_t* text) {
    if (!text) text = u"(null)";
    std::size_t length = 0;
    while (text[length] != u'\0' && (directive.precision < 0 || length < std::size_t(directive.precision)))
        ++length;
    PutPadded(out, directive, text, length);
}

void PutNarrowText(Sink& out, const Directive& directive, const char* text) {
    if (!text) return PutWideText(out, directive, u"(null)");
    // With a precision the text need not be terminated: read no more bytes than that many characters
    // can take.
    const std::size_t bytes =
        directive.precision < 0 ? std::strlen(text) : strnlen(text, 2 * std::size_t(directive.precision));
    std::u16string wide = Cp932ToUtf16(std::string_view(text, bytes));
    // Precision counts UTF-16 units here: precision 3 may read six bytes, which decode to six
    // units if they are ASCII and are then cut to three.
    if (directive.precision >= 0 && wide.size() > std::size_t(directive.precision))
        wide.resize(std::size_t(directive.precision));
    PutPadded(out, directive, wide.data(), wide.size());
}

void PutPointer(Sink& out, const Directive& directive, const void* pointer) {
    char digits[2 * sizeof(void*) + 1];
    std::snprintf(digits, sizeof digits, "%0*llX", int(2 * sizeof(void*)),
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    const std::u16string wide(digits, digits + 2 * sizeof(void*));
    PutPadded(out, directive, wide.data(), wide.size());
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int ReadDecimal(const char16_t*& p) {
    long long value = 0;
    while (IsDigit(*p)) {
        // Growth stops once value reaches INT_MAX, so it cannot overflow long long, while p still
        // moves past all the digits. 99999999999 comes back as INT_MAX.
        if (value < INT_MAX) value = value * 10 + (*p - u'0');
        ++p;
    }
    return value > INT_MAX ? INT_MAX : int(value);
}

Size ReadSize(const char16_t*& p) {
    // Longer prefixes are tested before shorter ones, or ll would be read as l and I64 as a bare
    // I. p[2] is looked at only after p[1] has matched, so the lookahead does not pass the
    // terminator. Without a size p stays where it is.
    switch (*p) {
        case u'h':
            if (p[1] == u'h') return p += 2, Size::Char;
            return ++p, Size::Short;
        case u'l':
            if (p[1] == u'l') return p += 2, Size::LongLong;
            return ++p, Size::Long;
        case u'w':
            return ++p, Size::Wide;
        case u'I':
            if (p[1] == u'6' && p[2] == u'4') return p += 3, Size::LongLong;
            if (p[1] == u'3' && p[2] == u'2') return p += 3, Size::Default;
            return ++p, Size::Pointer;
        case u'z':
        case u't':
        case u'j':
            return ++p, Size::Pointer;
        case u'L':
        case u'q':
            return ++p, Size::Default;
        default:
            return Size::Default;
    }
}

// Formats one conversion starting after its "%"; returns false when the letter is unknown.
bool PutConversion(Sink& out, const char16_t*& p, va_list& args) {
    // On success p ends just past the conversion letter. On failure it is left on the unknown
    // letter, which can be the terminator, and the caller copies the directive.
    Directive directive;
    for (;; ++p) {
        if (*p == u'-') {
            directive.leftAlign = true;
        } else if (*p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
            directive.flags += char(*p);
        } else {
            break;
        }
    }
    if (*p == u'*') {
        directive.width = va_arg(args, int);
        // A negative star width means left alignment, so -5 acts like "-5" in the format. INT_MIN
        // has no positive counterpart in an int and becomes INT_MAX.
        if (directive.width < 0)
            directive.leftAlign = true,
            directive.width = directive.width == INT_MIN ? INT_MAX : -directive.width;
        ++p;
    } else {
        directive.width = ReadDecimal(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            directive.precision = va_arg(args, int);
            if (directive.precision < 0) directive.precision = -1;
            ++p;
        } else {
            // A point without digits gives precision 0, not "none", so %.f prints no decimals.
            directive.precision = ReadDecimal(p);
        }
    }
    directive.size = ReadSize(p);
    const char16_t letter = *p;
    switch (letter) {
        case u'd':
        case u'i':
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            PutInteger(out, directive, char(letter), args);
            break;
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            PutNumber(out, directive, "", char(letter), va_arg(args, double));
            break;
        case u'c':
        case u'C': {
            // h selects narrow for both letters; a capital C is also narrow unless l or w is
            // given. So %hc and %C are narrow, %c and %lC wide.
            const bool narrow =
                directive.size == Size::Short ||
                (letter == u'C' && directive.size != Size::Long && directive.size != Size::Wide);
            const int value = va_arg(args, int);
            if (narrow) {
                const char byte = char(value);
                // The byte is decoded by itself, so a lead byte has no trail byte and comes out as
                // U+FFFD.
                const std::u16string wide = Cp932ToUtf16(std::string_view(&byte, 1));
                PutPadded(out, directive, wide.data(), wide.size());
            } else {
                const char16_t c = char16_t(value);
                PutPadded(out, directive, &c, 1);
            }
            break;
        }
        case u's':
        case u'S': {
            const bool narrow =
                directive.size == Size::Short ||
                (letter == u'S' && directive.size != Size::Long && directive.size != Size::Wide);
            if (narrow) {
                PutNarrowText(out, directive, va_arg(args, const char*));
            } else {
                PutWideText(out, directive, va_arg(args, const char16_t*));
            }
            break;
        }
        case u'p':
            PutPointer(out, directive, va_arg(args, const void*));
            break;
        case u'n':
            // Later directives would read the wrong argument if this pointer were left in the
            // list.
            static_cast<void>(va_arg(args, void*));
            break;
        case u'%':
            out.Put(u'%');
            break;
        default:
            return false;
    }
    ++p;
    return true;
}

}  // namespace

int WideVFormat(char16_t* buffer, std::size_t capacity, const char16_t* format, va_list args) {
    Sink out(buffer, capacity);
    // Where va_list is an array type, the parameter has decayed to a pointer and could not bind to
    // the va_list& of the helpers. A local copy has the right type.
    va_list walk;
    va_copy(walk, args);
    const char16_t* p = format ? format : u"";
    while (*p != u'\0') {
        if (*p != u'%') {
            out.Put(*p++);
            continue;
        }
        const char16_t* start = p++;
        if (!PutConversion(out, p, walk)) {
            // Unknown: the text as it stands, up to and including the letter that ended it.
            if (*p != u'\0') ++p;
            // When the format ends inside a directive, p stays on the terminator: "%-5" is copied
            // as its three units and the loop ends.
            out.Put(start, std::size_t(p - start));
        }
    }
    va_end(walk);
    out.Terminate();
    return out.Count();
}

int WideFormat(char16_t* buffer, std::size_t capacity, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int needed = WideVFormat(buffer, capacity, format, args);
    va_end(args);
    return needed;
}

std::u16string WideVFormatString(const char16_t* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int needed = WideVFormat(nullptr, 0, format, measure);
    va_end(measure);
    // The second pass needs room for its terminator, or it would cut the last unit: "abc" measures
    // 3, is written into 4 and resized back to 3.
    std::u16string text(std::size_t(needed) + 1, u'\0');
    va_list write;
    va_copy(write, args);
    WideVFormat(text.data(), text.size(), format, write);
    va_end(write);
    text.resize(std::size_t(needed));
    return text;
}

std::u16string WideFormatString(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string text = WideVFormatString(format, args);
    va_end(args);
    return text;
}

}  // namespace platform
