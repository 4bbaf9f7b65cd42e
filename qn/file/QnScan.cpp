#include "qn/file/QnScan.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text/FormatDirective.h"

namespace {

// Buffers given to %s and %[ without a width are the callers' 260-byte path buffers.
constexpr std::size_t kDefaultStringWidth = 259;
constexpr std::size_t kNumberWidth = 127;

// Sizes as the system's formats mean them: l is 32-bit, ll and I64 are 64-bit.
enum class Size { Char, Short, Int, Int64 };

bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

class Input {
  public:
    Input(const uint8_t* bytes, std::size_t size, std::size_t& position)
        : bytes_(bytes), size_(size), position_(position) {}
    bool AtEnd() const { return position_ >= size_; }
    int Peek() const { return AtEnd() ? -1 : bytes_[position_]; }
    void Skip(std::size_t n) { position_ += n; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(bytes_[position_])) ++position_;
    }
    // Up to width bytes from the position, for the C library's number conversions.
    std::string Take(std::size_t width) const {
        std::string text;
        for (std::size_t i = position_; i < size_ && text.size() < width && !IsSpace(bytes_[i]); ++i) {
            text.push_back(static_cast<char>(bytes_[i]));
        }
        return text;
    }
    // Converts the number at the position with parse (a strto* function of the C
    // library) from at most width bytes and moves past it; false where none starts.
    template <class Value, class Parse>
    bool TakeNumber(std::size_t width, Parse parse, Value& value) {
        const std::string text = Take(width);
        char* end = nullptr;
        value = parse(text.c_str(), &end);
        if (end == text.c_str()) return false;
        Skip(static_cast<std::size_t>(end - text.c_str()));
        return true;
    }
    std::size_t Position() const { return position_; }

  private:
    const uint8_t* bytes_;
    std::size_t size_;
    std::size_t& position_;
};

// Stores the value through the next argument, which points to the integer of the
// size given: Char, Short, Int and Int64 are the four integer types of one signedness.
template <class Char, class Short, class Int, class Int64, class Value>
void StoreInteger(va_list& args, Size size, Value value) {
    switch (size) {
        case Size::Char:
            *va_arg(args, Char*) = static_cast<Char>(value);
            break;
        case Size::Short:
            *va_arg(args, Short*) = static_cast<Short>(value);
            break;
        case Size::Int:
            *va_arg(args, Int*) = static_cast<Int>(value);
            break;
        case Size::Int64:
            *va_arg(args, Int64*) = static_cast<Int64>(value);
            break;
    }
}

void StoreSigned(va_list& args, Size size, long long value) {
    StoreInteger<signed char, short, int32_t, int64_t>(args, size, value);
}

void StoreUnsigned(va_list& args, Size size, unsigned long long value) {
    StoreInteger<unsigned char, unsigned short, uint32_t, uint64_t>(args, size, value);
}

// A scanset "[...]" starting after the "[": fills member and answers the format after the "]".
const char* ParseSet(const char* f, bool (&member)[256]) {
    bool negate = false;
    if (*f == '^') {
        negate = true;
        ++f;
    }
    bool in[256] = {};
    if (*f == ']') in[static_cast<unsigned char>(*f++)] = true;
    while (*f && *f != ']') {
        const auto from = static_cast<unsigned char>(*f);
        if (f[1] == '-' && f[2] && f[2] != ']') {
            const auto to = static_cast<unsigned char>(f[2]);
            for (int c = from; c <= to; ++c) in[c] = true;
            f += 3;
        } else {
            in[from] = true;
            ++f;
        }
    }
    for (int c = 0; c < 256; ++c) member[c] = in[c] != negate;
    return *f == ']' ? f + 1 : f;
}

// One scan: the format's parts in order, each a run of blanks, a literal or a conversion.
class Scanner {
  public:
    Scanner(const uint8_t* bytes, std::size_t size, std::size_t& position, va_list& list)
        : in_(bytes, size, position), list_(list), start_(position) {}

    // The conversions stored, or -1 when the input ended before the first one.
    int Run(const char* format) {
        const char* f = format ? format : "";
        while (*f) {
            Step step;
            if (IsSpace(static_cast<unsigned char>(*f))) {
                while (IsSpace(static_cast<unsigned char>(*f))) ++f;
                in_.SkipSpace();
                step = Step::Next;
            } else if (*f != '%' || f[1] == '%') {
                step = Literal(f);
            } else {
                step = Conversion(f);
            }
            if (step == Step::Stop) return stored_;
            if (step == Step::InputEnded) return stored_ == 0 ? -1 : stored_;
        }
        return stored_;
    }

  private:
    enum class Step { Next, Stop, InputEnded };

    // A literal byte, or "%%" (which skips blanks first), must match the input.
    Step Literal(const char*& f) {
        const bool percent = *f == '%';
        if (percent) in_.SkipSpace();
        const char expected = *f;
        f += percent ? 2 : 1;
        if (in_.AtEnd()) return Step::InputEnded;
        if (in_.Peek() != static_cast<unsigned char>(expected)) return Step::Stop;
        in_.Skip(1);
        return Step::Next;
    }

    Step Conversion(const char*& f) {
        const platform::FormatDirective d = platform::ParseFormatDirective(f, platform::FormatDialect::Scan);
        f += d.length;
        if (d.conversion == 'n') {
            if (!d.suppress)
                StoreSigned(list_, IntegerSize(d), static_cast<long long>(in_.Position() - start_));
            return Step::Next;
        }
        if (d.conversion != 'c' && d.conversion != '[') in_.SkipSpace();
        if (in_.AtEnd()) return Step::InputEnded;
        switch (d.conversion) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                return Integer(d);
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                return Real(d);
            case 's':
            case '[':
                return Text(d, f);
            case 'c':
                return Characters(d);
            default:
                return Step::Stop;
        }
    }

    // l is 32-bit for integers (and means double for reals); ll, I64 and the pointer sizes are 64-bit.
    static Size IntegerSize(const platform::FormatDirective& d) {
        switch (d.size) {
            case platform::FormatSize::Char:
                return Size::Char;
            case platform::FormatSize::Short:
                return Size::Short;
            case platform::FormatSize::LongLong:
            case platform::FormatSize::Pointer:
                return Size::Int64;
            default:
                return Size::Int;
        }
    }

    static std::size_t Width(const platform::FormatDirective& d, std::size_t fallback) {
        return d.width > 0 ? static_cast<std::size_t>(d.width) : fallback;
    }

    Step Integer(const platform::FormatDirective& d) {
        const char c = d.conversion;
        const int base = c == 'd' || c == 'u' ? 10 : c == 'i' ? 0 : c == 'o' ? 8 : 16;
        const bool isSigned = c == 'd' || c == 'i';
        const std::size_t limit = Width(d, kNumberWidth);
        long long signedValue = 0;
        unsigned long long unsignedValue = 0;
        const bool read =
            isSigned ? in_.TakeNumber(
                           limit, [base](const char* t, char** e) { return std::strtoll(t, e, base); },
                           signedValue)
                     : in_.TakeNumber(
                           limit, [base](const char* t, char** e) { return std::strtoull(t, e, base); },
                           unsignedValue);
        if (!read) return Step::Stop;
        if (d.suppress) return Step::Next;
        if (isSigned) {
            StoreSigned(list_, IntegerSize(d), signedValue);
        } else {
            StoreUnsigned(list_, IntegerSize(d), unsignedValue);
        }
        ++stored_;
        return Step::Next;
    }

    Step Real(const platform::FormatDirective& d) {
        double value = 0;
        if (!in_.TakeNumber(
                Width(d, kNumberWidth), [](const char* t, char** e) { return std::strtod(t, e); }, value))
            return Step::Stop;
        if (d.suppress) return Step::Next;
        if (d.size == platform::FormatSize::Long || d.size == platform::FormatSize::LongDouble) {
            *va_arg(list_, double*) = value;
        } else {
            *va_arg(list_, float*) = static_cast<float>(value);
        }
        ++stored_;
        return Step::Next;
    }

    // %s (a run of non-blanks) or %[ (a run of the set, read from the format after the "[").
    Step Text(const platform::FormatDirective& d, const char*& f) {
        bool member[256];
        if (d.conversion == '[') {
            f = ParseSet(f, member);
        } else {
            for (int c = 0; c < 256; ++c) member[c] = !IsSpace(c);
        }
        const std::size_t limit = Width(d, kDefaultStringWidth);
        char* out = d.suppress ? nullptr : va_arg(list_, char*);
        std::size_t n = 0;
        while (n < limit && !in_.AtEnd() && member[in_.Peek()]) {
            if (out) out[n] = static_cast<char>(in_.Peek());
            in_.Skip(1);
            ++n;
        }
        if (n == 0) return Step::Stop;
        if (out) {
            out[n] = '\0';
            ++stored_;
        }
        return Step::Next;
    }

    // %c: exactly the width's bytes (one without a width), blanks included.
    Step Characters(const platform::FormatDirective& d) {
        const std::size_t count = Width(d, 1);
        char* out = d.suppress ? nullptr : va_arg(list_, char*);
        std::size_t n = 0;
        for (; n < count && !in_.AtEnd(); ++n) {
            if (out) out[n] = static_cast<char>(in_.Peek());
            in_.Skip(1);
        }
        if (n < count) return Step::Stop;
        if (out) ++stored_;
        return Step::Next;
    }

    Input in_;
    va_list& list_;
    std::size_t start_;
    int stored_ = 0;
};

}  // namespace

int QnScanBytes(const uint8_t* bytes, std::size_t size, std::size_t& position, const char* format,
                va_list args) {
    va_list list;
    va_copy(list, args);
    const int result = Scanner(bytes, size, position, list).Run(format);
    va_end(list);
    return result;
}
