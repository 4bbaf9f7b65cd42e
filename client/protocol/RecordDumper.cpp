#include "client/protocol/RecordDumper.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/text/FormatDirective.h"
#include "serial/DumpPrint.h"

namespace record {

std::int64_t DumpArg::AsSigned() const {
    if (kind_ == Kind::Real) {
        // Out-of-range and NaN values have no integer form; they print as 0.
        constexpr double kLimit = 9.2e18;
        return std::isfinite(real_) && std::fabs(real_) < kLimit ? static_cast<std::int64_t>(real_) : 0;
    }
    return static_cast<std::int64_t>(integer_);
}

std::uint64_t DumpArg::AsUnsigned() const {
    if (kind_ == Kind::Real) return static_cast<std::uint64_t>(AsSigned());
    return integer_;
}

double DumpArg::AsReal() const {
    if (kind_ == Kind::Real) return real_;
    if (kind_ == Kind::Signed) return static_cast<double>(AsSigned());
    return static_cast<double>(integer_);
}

namespace {

template <class Char>
void Append(std::basic_string<Char>& out, std::string_view text) {
    for (char c : text) out.push_back(static_cast<Char>(static_cast<unsigned char>(c)));
}

// Narrow text inside a wide line is widened byte by byte.
template <class Char>
void AppendText(std::basic_string<Char>& out, const DumpArg& arg) {
    if constexpr (std::is_same_v<Char, char16_t>) {
        if (arg.GetKind() == DumpArg::Kind::Wide) {
            out.append(arg.Wide());
            return;
        }
    }
    if (arg.GetKind() == DumpArg::Kind::Narrow) Append(out, arg.Narrow());
}

// The conversion of one value under its directive (flags, width and precision kept): a plain "%d"/"%u"/"%x"
// takes the low 32 bits as printf would, "h" the low 16, "I64" and "ll" all 64.
std::string FormatValue(const platform::FormatDirective& d, const DumpArg& arg) {
    std::string directive = "%" + d.flags;
    if (d.width >= 0) directive += std::to_string(d.width);
    if (d.precision >= 0) directive += "." + std::to_string(d.precision);
    const bool wide64 = d.size == platform::FormatSize::LongLong;
    const bool narrow16 = d.size == platform::FormatSize::Short;
    char text[128];
    switch (d.conversion) {
        case 'd':
        case 'i': {
            long long v = arg.AsSigned();
            if (!wide64) v = narrow16 ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
            directive += "lld";
            std::snprintf(text, sizeof text, directive.c_str(), v);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            unsigned long long v = arg.AsUnsigned();
            if (!wide64) v = narrow16 ? static_cast<std::uint16_t>(v) : static_cast<std::uint32_t>(v);
            directive += "ll";
            directive += d.conversion;
            std::snprintf(text, sizeof text, directive.c_str(), v);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            directive += d.conversion;
            std::snprintf(text, sizeof text, directive.c_str(), arg.AsReal());
            break;
        case 'c':
            directive += 'c';
            std::snprintf(text, sizeof text, directive.c_str(), static_cast<int>(arg.AsSigned() & 0xFF));
            break;
        default:
            return {};
    }
    return text;
}

template <class Char>
std::basic_string<Char> Format(const char* format, std::initializer_list<DumpArg> args) {
    std::basic_string<Char> out;
    const DumpArg* next = args.begin();
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out.push_back(static_cast<Char>(static_cast<unsigned char>(*p++)));
            continue;
        }
        const platform::FormatDirective d = platform::ParseFormatDirective(p, platform::FormatDialect::Print);
        const std::string_view written(p, d.length);
        p += d.length;
        if (d.conversion == '%') {
            out.push_back(static_cast<Char>('%'));
            continue;
        }
        if (d.conversion == '\0' || args.size() == 0 || d.widthFromArgument || d.precisionFromArgument) {
            Append(out, written);
            continue;
        }
        const DumpArg& arg = *next;
        if (next + 1 != args.end()) ++next;
        if (arg.GetKind() == DumpArg::Kind::Mask) {
            Append(out, kDumpMask);
        } else if (d.conversion == 's') {
            AppendText(out, arg);
        } else {
            Append(out, FormatValue(d, arg));
        }
    }
    return out;
}

bool HasWideText(std::initializer_list<DumpArg> args) {
    for (const DumpArg& arg : args) {
        if (arg.GetKind() == DumpArg::Kind::Wide) return true;
    }
    return false;
}

}  // namespace

std::string FormatDumpLine(const char* format, std::initializer_list<DumpArg> args) {
    return Format<char>(format, args);
}

std::u16string FormatDumpLineW(const char* format, std::initializer_list<DumpArg> args) {
    return Format<char16_t>(format, args);
}

void PrintDumpLine(const char* format, std::initializer_list<DumpArg> args) {
    if (!format || !*format) return;
    if (HasWideText(args)) {
        DumpPrintW(u"%s", FormatDumpLineW(format, args).c_str());
    } else {
        DumpPrint("%s", FormatDumpLine(format, args).c_str());
    }
}

bool DumpEnabled() { return DumpMode == DumpModeOn; }

}  // namespace record
