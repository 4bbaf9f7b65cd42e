#include "platform/text/Cp932.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr const char* kWideCode = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kNarrowCode = "CP932";

// One conversion descriptor per direction and thread; iconv keeps shift state in it, so it is reset
// before every use.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // What to do with input that cannot be converted: the number of input bytes to skip and the bytes
    // to put out instead, or skip 0 to give up.
    struct Recovery {
        std::size_t skip = 0;
        std::string_view replacement;
    };

    // Converts all of in; false when recover gives up (or no descriptor could be made).
    template <class Recover>
    bool Run(std::string_view in, std::string& out, Recover recover) {
        if (!Valid()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char chunk[256];
        while (inLeft > 0) {
            char* outPtr = chunk;
            std::size_t outLeft = sizeof chunk;
            const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
            if (result != static_cast<std::size_t>(-1)) break;
            if (error == E2BIG) continue;
            const Recovery what = recover(std::string_view(inPtr, inLeft));
            if (what.skip == 0) return false;
            out.append(what.replacement);
            const std::size_t skip = what.skip < inLeft ? what.skip : inLeft;
            inPtr += skip;
            inLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

  private:
    iconv_t cd_;
};

Converter& Decoder() {
    thread_local Converter converter(kWideCode, kNarrowCode);
    return converter;
}

Converter& Encoder() {
    thread_local Converter converter(kNarrowCode, kWideCode);
    return converter;
}

std::u16string ToWide(const std::string& bytes) {
    std::u16string wide(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(char16_t));
    return wide;
}

std::string_view AsBytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

Converter::Recovery GiveUp(std::string_view) { return {}; }

}  // namespace

std::optional<std::u16string> DecodeCp932(std::string_view text) {
    std::string bytes;
    if (!Decoder().Run(text, bytes, GiveUp)) return std::nullopt;
    return ToWide(bytes);
}

std::optional<std::string> EncodeCp932(std::u16string_view text) {
    std::string out;
    if (!Encoder().Run(AsBytes(text), out, GiveUp)) return std::nullopt;
    return out;
}

std::u16string Cp932ToUtf16(std::string_view text) {
    static constexpr char16_t kReplacement = u'\uFFFD';
    const std::string_view replacement(reinterpret_cast<const char*>(&kReplacement), sizeof kReplacement);
    std::string bytes;
    const bool converted = Decoder().Run(text, bytes, [&](std::string_view rest) {
        // A lead byte takes its trail byte with it; anything else (a trail that cannot be one, such as
        // a line feed) is kept for the next character.
        const auto first = static_cast<unsigned char>(rest[0]);
        const bool pair = IsCp932LeadByte(first) && rest.size() > 1 && IsCp932TrailByte(rest[1]);
        return Converter::Recovery{pair ? 2u : 1u, replacement};
    });
    if (!converted) {
        std::u16string fallback;
        for (unsigned char byte : text) fallback += byte < 0x80 ? char16_t(byte) : kReplacement;
        return fallback;
    }
    return ToWide(bytes);
}

std::string Utf16ToCp932(std::u16string_view text) {
    std::string out;
    const bool converted = Encoder().Run(AsBytes(text), out, [](std::string_view rest) {
        char16_t units[2] = {};
        std::memcpy(units, rest.data(), rest.size() >= sizeof units ? sizeof units : sizeof(char16_t));
        const bool pair =
            units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF;
        constexpr std::size_t unit = sizeof(char16_t);
        return Converter::Recovery{pair ? 2 * unit : unit, "?"};
    });
    if (!converted) {
        out.clear();
        for (char16_t unit : text) out += unit < 0x80 ? char(unit) : '?';
    }
    return out;
}

std::size_t WideLength(const char16_t* text) {
    if (!text) return 0;
    std::size_t length = 0;
    while (text[length] != u'\0') ++length;
    return length;
}

}  // namespace platform
