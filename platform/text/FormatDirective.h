#pragma once

#include <climits>
#include <cstddef>
#include <string>

// One conversion directive of a printf or scanf format, read in the conventions the system's texts are
// written in: sizes h, hh, l (32-bit), ll and I64 (64-bit), I32, I, z, t, j (pointer-sized), w (wide),
// L and q; for printing the flags - + space # 0, a width and a precision, each as digits or *; for
// scanning a * that suppresses the store and a width.
namespace platform {

enum class FormatSize { Default, Char, Short, Long, LongLong, Pointer, Wide, LongDouble };
enum class FormatDialect { Print, Scan };

struct FormatDirective {
    std::string flags;  // as written, '-' included
    bool leftAlign = false;
    bool suppress = false;  // scan: '*'
    bool widthFromArgument = false;
    int width = -1;  // -1: none
    bool precisionFromArgument = false;
    int precision = -1;  // -1: none
    FormatSize size = FormatSize::Default;
    char conversion = '\0';  // the letter ('%' for "%%"); '\0' when the text ended first
    std::size_t length = 0;  // units from the '%' up to and including the letter
};

namespace format_detail {

template <class Char>
bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// Digits as a number, saturating at INT_MAX.
template <class Char>
int ReadDecimal(const Char*& p) {
    long long value = 0;
    while (IsDigit(*p)) {
        if (value < INT_MAX) value = value * 10 + (*p - Char('0'));
        ++p;
    }
    return value > INT_MAX ? INT_MAX : int(value);
}

template <class Char>
FormatSize ReadSize(const Char*& p) {
    switch (*p) {
        case Char('h'):
            if (p[1] == Char('h')) return p += 2, FormatSize::Char;
            return ++p, FormatSize::Short;
        case Char('l'):
            if (p[1] == Char('l')) return p += 2, FormatSize::LongLong;
            return ++p, FormatSize::Long;
        case Char('w'):
            return ++p, FormatSize::Wide;
        case Char('I'):
            if (p[1] == Char('6') && p[2] == Char('4')) return p += 3, FormatSize::LongLong;
            if (p[1] == Char('3') && p[2] == Char('2')) return p += 3, FormatSize::Default;
            return ++p, FormatSize::Pointer;
        case Char('z'):
        case Char('t'):
        case Char('j'):
            return ++p, FormatSize::Pointer;
        case Char('L'):
            return ++p, FormatSize::LongDouble;
        case Char('q'):
            return ++p, FormatSize::Default;
        default:
            return FormatSize::Default;
    }
}

}  // namespace format_detail

// The directive whose '%' is text[0].
template <class Char>
FormatDirective ParseFormatDirective(const Char* text, FormatDialect dialect) {
    using namespace format_detail;
    FormatDirective directive;
    const Char* p = text + 1;
    if (dialect == FormatDialect::Print) {
        for (;; ++p) {
            if (*p == Char('-')) {
                directive.leftAlign = true;
            } else if (*p != Char('+') && *p != Char(' ') && *p != Char('#') && *p != Char('0')) {
                break;
            }
            directive.flags += char(*p);
        }
        if (*p == Char('*')) {
            directive.widthFromArgument = true;
            ++p;
        } else if (IsDigit(*p)) {
            directive.width = ReadDecimal(p);
        }
        if (*p == Char('.')) {
            ++p;
            if (*p == Char('*')) {
                directive.precisionFromArgument = true;
                ++p;
            } else {
                directive.precision = ReadDecimal(p);
            }
        }
    } else {
        if (*p == Char('*')) {
            directive.suppress = true;
            ++p;
        }
        if (IsDigit(*p)) directive.width = ReadDecimal(p);
    }
    directive.size = ReadSize(p);
    // Only an ASCII letter names a conversion; anything else is an unknown one.
    directive.conversion = *p == Char('\0') ? '\0' : *p > Char(0x20) && *p < Char(0x7F) ? char(*p) : '\x01';
    if (*p != Char('\0')) ++p;
    directive.length = static_cast<std::size_t>(p - text);
    return directive;
}

// Whether the size means something for the conversion (%hhs or %I64f, say, do not): a formatter prints a
// pair it does not define as written, taking no argument for it.
inline bool IsDefinedPrintPair(const FormatDirective& d) {
    using S = FormatSize;
    switch (d.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return d.size != S::Wide && d.size != S::LongDouble;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return d.size == S::Default || d.size == S::Long || d.size == S::LongDouble;
        case 'c':
        case 'C':
        case 's':
        case 'S':
            return d.size == S::Default || d.size == S::Short || d.size == S::Long || d.size == S::Wide;
        case 'p':
        case '%':
            return d.size == S::Default;
        case 'n':
            return true;
        default:
            return false;
    }
}

}  // namespace platform
