#include "qn/file/QnScan.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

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

}  // namespace

int QnScanBytes(const uint8_t* bytes, std::size_t size, std::size_t& position, const char* format,
                va_list args) {
    va_list list;
    va_copy(list, args);
    Input in(bytes, size, position);
    const std::size_t start = in.Position();
    int stored = 0;
    // -1 for an input failure before the first conversion, else the count so far.
    auto inputFailure = [&] { return stored == 0 ? -1 : stored; };
    int result = -2;
    const char* f = format ? format : "";
    while (*f && result == -2) {
        if (IsSpace(static_cast<unsigned char>(*f))) {
            while (IsSpace(static_cast<unsigned char>(*f))) ++f;
            in.SkipSpace();
            continue;
        }
        const bool percentLiteral = f[0] == '%' && f[1] == '%';
        if (*f != '%' || percentLiteral) {
            if (percentLiteral) in.SkipSpace();
            if (in.AtEnd())
                result = inputFailure();
            else if (in.Peek() != static_cast<unsigned char>(*f))
                result = stored;
            else
                in.Skip(1);
            f += percentLiteral ? 2 : 1;
            continue;
        }
        ++f;
        const bool suppress = *f == '*';
        if (suppress) ++f;
        std::size_t width = 0;
        while (*f >= '0' && *f <= '9') width = width * 10 + static_cast<std::size_t>(*f++ - '0');
        Size sizeWord = Size::Int;
        bool isDouble = false;
        if (f[0] == 'h' && f[1] == 'h')
            sizeWord = Size::Char, f += 2;
        else if (f[0] == 'h')
            sizeWord = Size::Short, ++f;
        else if (f[0] == 'l' && f[1] == 'l')
            sizeWord = Size::Int64, f += 2;
        else if (f[0] == 'l' || f[0] == 'L')
            isDouble = true, ++f;
        else if (f[0] == 'I' && f[1] == '6' && f[2] == '4')
            sizeWord = Size::Int64, f += 3;
        else if (f[0] == 'I' && f[1] == '3' && f[2] == '2')
            f += 3;
        const char conversion = *f ? *f++ : '\0';

        if (conversion == 'n') {
            if (!suppress) StoreSigned(list, sizeWord, static_cast<long long>(in.Position() - start));
            continue;
        }
        if (conversion != 'c' && conversion != '[') in.SkipSpace();
        if (in.AtEnd()) {
            result = inputFailure();
            break;
        }
        switch (conversion) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o': {
                const int base = conversion == 'd' || conversion == 'u' ? 10
                                 : conversion == 'i'                    ? 0
                                 : conversion == 'o'                    ? 8
                                                                        : 16;
                const bool isSigned = conversion == 'd' || conversion == 'i';
                long long signedValue = 0;
                unsigned long long unsignedValue = 0;
                const std::size_t limit = width ? width : kNumberWidth;
                const bool read =
                    isSigned
                        ? in.TakeNumber(
                              limit, [base](const char* t, char** e) { return std::strtoll(t, e, base); },
                              signedValue)
                        : in.TakeNumber(
                              limit, [base](const char* t, char** e) { return std::strtoull(t, e, base); },
                              unsignedValue);
                if (!read) {
                    result = stored;
                    break;
                }
                if (suppress) break;
                if (isSigned)
                    StoreSigned(list, sizeWord, signedValue);
                else
                    StoreUnsigned(list, sizeWord, unsignedValue);
                ++stored;
                break;
            }
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                double value = 0;
                if (!in.TakeNumber(
                        width ? width : kNumberWidth,
                        [](const char* t, char** e) { return std::strtod(t, e); }, value)) {
                    result = stored;
                    break;
                }
                if (suppress) break;
                if (isDouble)
                    *va_arg(list, double*) = value;
                else
                    *va_arg(list, float*) = static_cast<float>(value);
                ++stored;
                break;
            }
            case 's':
            case '[': {
                bool member[256];
                if (conversion == '[') {
                    f = ParseSet(f, member);
                } else {
                    for (int c = 0; c < 256; ++c) member[c] = !IsSpace(c);
                }
                const std::size_t limit = width ? width : kDefaultStringWidth;
                char* out = suppress ? nullptr : va_arg(list, char*);
                std::size_t n = 0;
                while (n < limit && !in.AtEnd() && member[in.Peek()]) {
                    if (out) out[n] = static_cast<char>(in.Peek());
                    in.Skip(1);
                    ++n;
                }
                if (n == 0) {
                    result = stored;
                    break;
                }
                if (out) {
                    out[n] = '\0';
                    ++stored;
                }
                break;
            }
            case 'c': {
                const std::size_t count = width ? width : 1;
                char* out = suppress ? nullptr : va_arg(list, char*);
                std::size_t n = 0;
                for (; n < count && !in.AtEnd(); ++n) {
                    if (out) out[n] = static_cast<char>(in.Peek());
                    in.Skip(1);
                }
                if (n < count) {
                    result = stored;
                    break;
                }
                if (out) ++stored;
                break;
            }
            default:
                result = stored;
                break;
        }
    }
    va_end(list);
    return result == -2 ? stored : result;
}
