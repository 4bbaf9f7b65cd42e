#include "client/protocol/RecordDumper.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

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

enum class Width { Short, Int, Long64 };

// The conversion of one value under its printf directive (flags, width and precision kept).
std::string FormatValue(std::string directive, Width width, char conversion, const DumpArg& arg) {
    char text[128];
    switch (conversion) {
        case 'd':
        case 'i': {
            long long v = arg.AsSigned();
            if (width == Width::Int) v = static_cast<std::int32_t>(v);
            if (width == Width::Short) v = static_cast<std::int16_t>(v);
            directive += "lld";
            std::snprintf(text, sizeof text, directive.c_str(), v);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            unsigned long long v = arg.AsUnsigned();
            if (width == Width::Int) v = static_cast<std::uint32_t>(v);
            if (width == Width::Short) v = static_cast<std::uint16_t>(v);
            directive += "ll";
            directive += conversion;
            std::snprintf(text, sizeof text, directive.c_str(), v);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            directive += conversion;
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
        if (p[1] == '%') {
            out.push_back(static_cast<Char>('%'));
            p += 2;
            continue;
        }
        const char* start = p++;
        std::string directive = "%";
        while (*p && std::strchr("-+ #0", *p)) directive += *p++;
        while (*p >= '0' && *p <= '9') directive += *p++;
        if (*p == '.') {
            directive += *p++;
            while (*p >= '0' && *p <= '9') directive += *p++;
        }
        Width width = Width::Int;
        if (std::strncmp(p, "I64", 3) == 0) {
            width = Width::Long64;
            p += 3;
        } else if (p[0] == 'l' && p[1] == 'l') {
            width = Width::Long64;
            p += 2;
        } else if (*p == 'h') {
            width = Width::Short;
            ++p;
        } else if (*p == 'l') {
            ++p;  // long is 32-bit in the system's conventions
        }
        const char conversion = *p;
        if (!conversion || args.size() == 0) {
            Append(out, std::string_view(start, p - start + (conversion ? 1 : 0)));
            if (conversion) ++p;
            continue;
        }
        ++p;
        const DumpArg& arg = *next;
        if (next + 1 != args.end()) ++next;
        if (arg.GetKind() == DumpArg::Kind::Mask) {
            Append(out, kDumpMask);
        } else if (conversion == 's') {
            AppendText(out, arg);
        } else {
            Append(out, FormatValue(directive, width, conversion, arg));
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
