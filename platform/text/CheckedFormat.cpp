/*
 * Formats text whose format string comes from data, checking each directive against the argument
 * it is given before anything is printed. FormatDataText walks the format, takes arguments in
 * order and settles width and precision into a Layout; FormatOne then has Rewritten build a new
 * directive that matches the argument's real C type and passes both to WideFormatString. A
 * directive that does not fit is logged and copied to the output as written, so a bad format
 * yields odd text instead of a misread argument.
 */
#include "platform/text/CheckedFormat.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/output/Output.h"
#include "platform/text/FormatDirective.h"
#include "platform/text/Utf8.h"
#include "platform/text/WideFormat.h"

namespace platform {
namespace {

using Kind = FormatArg::Kind;

// The texts complete the log's "given ...". A null argument means that the list had run out, and
// the limit is named first because the argument itself was fine then.
const char* KindName(const FormatArg* arg, bool tooWide) {
    if (tooWide) return "a width or precision beyond the limit";
    if (!arg) return "no argument";
    switch (arg->GetKind()) {
        case Kind::Signed:
        case Kind::Unsigned:
            return "an integer";
        case Kind::Real:
            return "a real number";
        case Kind::NarrowText:
        case Kind::WideText:
            return "text";
        case Kind::Pointer:
            return "a pointer";
    }
    return "no argument";
}

bool IsInteger(const FormatArg* arg) {
    // Null counts as no integer, so a star with no argument left is a mismatch like a wrong kind.
    return arg && (arg->GetKind() == Kind::Signed || arg->GetKind() == Kind::Unsigned);
}

// Whether the directive's conversion takes an argument of that kind.
bool Fits(char conversion, const FormatArg* arg) {
    switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'c':
        case 'C':
            return IsInteger(arg);
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return arg && arg->GetKind() == Kind::Real;
        // Narrow and wide text are accepted for either letter, since FormatOne names the width
        // from the argument and not from the letter.
        case 's':
        case 'S':
            return arg && (arg->GetKind() == Kind::NarrowText || arg->GetKind() == Kind::WideText);
        case 'p':
            return arg && arg->GetKind() == Kind::Pointer;
        // Other conversions fit nothing, among them "n", which in C writes through its argument.
        default:
            return false;
    }
}

// A directive's width and precision once those taken from the arguments are known.
struct Layout {
    bool leftAlign = false;
    int width = -1;  // -1: none
    int precision = -1;
};

// The directive with its layout put in and the size for the value's own C type.
std::u16string Rewritten(const FormatDirective& d, const Layout& layout, const char16_t* size, char letter) {
    // Stars are replaced by their numbers, so the new directive needs only the value itself. "%*d"
    // given -6 becomes "%-6I64d".
    std::u16string text = u"%";
    for (char flag : d.flags) text += char16_t(flag);
    // A negative star width asks for left alignment that the directive's own flags do not contain,
    // so the sign is added only in that case.
    if (layout.leftAlign && !d.leftAlign) text += u'-';
    if (layout.width >= 0) text += Utf8ToUtf16(std::to_string(layout.width));
    // A precision of 0 is written out, as it differs from none; -1 leaves it away.
    if (layout.precision >= 0) text += u"." + Utf8ToUtf16(std::to_string(layout.precision));
    return text + size + char16_t(letter);
}

std::u16string FormatOne(const FormatDirective& d, const Layout& layout, const FormatArg& arg) {
    const char letter = d.conversion;
    switch (arg.GetKind()) {
        case Kind::Signed:
        case Kind::Unsigned: {
            // A character is passed as an int with no size prefix, so it skips the 64-bit path
            // below.
            if (letter == 'c' || letter == 'C')
                return WideFormatString(Rewritten(d, layout, u"", letter).c_str(), int(arg.Integer()));
            // The directive's size cuts the value as the C library would: 16, 8, 32 or 64 bits.
            std::uint64_t value = arg.Integer();
            switch (d.size) {
                case FormatSize::Char:
                    value = arg.GetKind() == Kind::Signed ? std::uint64_t(std::int64_t(std::int8_t(value)))
                                                          : std::uint8_t(value);
                    break;
                case FormatSize::Short:
                    value = arg.GetKind() == Kind::Signed ? std::uint64_t(std::int64_t(std::int16_t(value)))
                                                          : std::uint16_t(value);
                    break;
                case FormatSize::LongLong:
                case FormatSize::Pointer:
                    break;
                default:
                    // Without a size the letter decides how the low 32 bits are read: 4294967295
                    // under "%d" prints -1, and -1 under "%u" prints 4294967295. The result is
                    // widened again because it is printed as a 64-bit value.
                    value = (letter == 'd' || letter == 'i')
                                ? std::uint64_t(std::int64_t(std::int32_t(value)))
                                : std::uint32_t(value);
                    break;
            }
            // The value passed is always 64 bits wide, so the directive must say I64 whatever size
            // was written; another size would make the formatter read the argument wrongly.
            return WideFormatString(Rewritten(d, layout, u"I64", letter).c_str(), value);
        }
        case Kind::Real:
            return WideFormatString(Rewritten(d, layout, u"", letter).c_str(), arg.Real());
        case Kind::NarrowText:
            // The prefix and a plain "s" state the text's real width, so "%S" and "%ls" given
            // narrow text still read it as narrow.
            return WideFormatString(Rewritten(d, layout, u"h", 's').c_str(), arg.Narrow());
        case Kind::WideText:
            return WideFormatString(Rewritten(d, layout, u"l", 's').c_str(), arg.Wide());
        case Kind::Pointer:
            return WideFormatString(Rewritten(d, layout, u"", 'p').c_str(), arg.Pointer());
    }
    return {};
}

void LogMismatch(std::u16string_view format, std::u16string_view directive, const FormatArg* arg,
                 bool tooWide) {
    output::Write(output::Stream::Err, "[format] \"" + Utf16ToUtf8(format) + "\": " + Utf16ToUtf8(directive) +
                                           " given " + KindName(arg, tooWide) + "\n");
}

}  // namespace

std::u16string FormatDataText(std::u16string_view format, std::initializer_list<FormatArg> args) {
    std::u16string text(format);  // terminated, for the parser
    std::u16string out;
    const FormatArg* next = args.begin();
    // Hands out the arguments from left to right, and null once they are used up, without stepping
    // past the end.
    auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != u'%') {
            out += text[i++];
            continue;
        }
        const FormatDirective d = ParseFormatDirective(text.c_str() + i, FormatDialect::Print);
        const std::u16string_view written(text.data() + i, d.length);
        // Stepping over the directive now lets each path below simply continue with the text after
        // it.
        i += d.length;
        // A percent sign takes no argument, so the ones left stay lined up with later directives.
        if (d.conversion == '%') {
            out += u'%';
            continue;
        }
        Layout layout{d.leftAlign, d.width, d.precision};
        const FormatArg* starArg = nullptr;
        bool fits = true;
        if (d.widthFromArgument) {
            starArg = take();
            fits = IsInteger(starArg);
            if (fits) {
                const int width = int(starArg->Integer());
                layout.leftAlign = layout.leftAlign || width < 0;
                // A width of -5 means 5, left aligned. The smallest int cannot be negated, so the
                // largest int stands in for it.
                layout.width = width == INT_MIN ? INT_MAX : width < 0 ? -width : width;
            }
        }
        if (fits && d.precisionFromArgument) {
            starArg = take();
            fits = IsInteger(starArg);
            // In C a negative precision counts as none given, and -1 is how Layout says so.
            if (fits) layout.precision = std::max(int(starArg->Integer()), -1);
        }
        // When a star got the wrong kind, the value is not taken; the star's argument is the one
        // reported.
        const FormatArg* arg = fits ? take() : starArg;
        fits = fits && IsDefinedPrintPair(d) && Fits(d.conversion, arg);
        // A data text has no use for a huge field; it would only cost memory and time.
        const bool tooWide = layout.width > kMaxDataTextWidth || layout.precision > kMaxDataTextWidth;
        // The arguments taken so far stay used up, so later directives still get their own: "%s
        // %d" given 5 and 7 comes out as "%s 7".
        if (!fits || tooWide) {
            // A wrong kind is reported ahead of a field that is too wide, since the limit is named
            // only if the argument fits.
            LogMismatch(format, written, arg, fits && tooWide);
            out += written;
            continue;
        }
        out += FormatOne(d, layout, *arg);
    }
    return out;
}

}  // namespace platform
