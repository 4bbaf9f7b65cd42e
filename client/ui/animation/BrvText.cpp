/*
 * Turns the animation's text files into lines, key and value pairs, numbers and UTF-16 text.
 * BrvForEachLine feeds lines to a callback, which can cut them with BrvSplitKeyValue or
 * BrvSplitTabs and pass the pieces to the number readers. Those work on views that need no
 * terminator, and text without a number gives 0 or no value instead of an error.
 */
#include "client/ui/animation/BrvText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>

#include "client/xm/XmFileBase.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace {

template <class Char>
bool IsCSpace(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <class Char>
int32_t ParseInt(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // One above the largest int32_t, since the smallest has that magnitude: "-2147483648" keeps
    // its value, while the same digits without a sign end at 2147483647. Capping at each digit
    // also keeps the 64-bit product from overflowing on long input.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative) return int32_t(-value);
    return int32_t(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLineCut(char c) { return c == '\r' || c == '\n' || c == '\t'; }

}  // namespace

int BrvSplitKeyValue(const char* line, std::size_t length, std::string& key, std::string& value) {
    // The length is that of the raw line, so "=\n" is refused here. The ';' must be the very first
    // byte; one after a tab does not make a comment.
    if (!line || length <= 2 || line[0] == ';') return 0;
    std::string_view text(line, length);
    while (!text.empty() && IsLineCut(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsLineCut(text.back())) text.remove_suffix(1);
    // The first '=' splits, so "A=B=C" gives "A" and "B=C", and "A=\n" gives an empty value and
    // still 1.
    const std::size_t equals = text.find('=');
    if (text.empty() || equals == std::string_view::npos) return 0;
    key.assign(text.substr(0, equals));
    value.assign(text.substr(equals + 1));
    return 1;
}

std::vector<std::u16string> BrvSplitTabs(std::u16string_view text) {
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    // The step past a tab may leave start at the very end, where one more empty piece is skipped
    // and start moves beyond the size, ending the loop.
    while (start <= text.size()) {
        std::size_t tab = text.find(u'\t', start);
        if (tab == std::u16string_view::npos) tab = text.size();
        if (tab > start) pieces.emplace_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    return pieces;
}

int32_t BrvParseInt(std::string_view text) { return ParseInt(text); }
int32_t BrvParseInt(std::u16string_view text) { return ParseInt(text); }

float BrvParseReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    // from_chars takes no '+', so it is skipped here, except before a '-': "+-5" must stay
    // unreadable and give 0.
    if (i < text.size() && text[i] == '+' && (i + 1 == text.size() || text[i + 1] != '-')) ++i;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end == first) return 0.0f;
    constexpr double kMax = std::numeric_limits<float>::max();
    // A double can hold a value such as 1e39, which must become infinity before the cast, as
    // converting it to float would be undefined.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return float(value);
}

std::optional<uint32_t> BrvParseHex(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The prefix goes only when a digit follows it: "0x1F" reads as 1F, while "0xg" reads as its
    // leading 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] | 0x20) == 'x' && HexDigit(text[i + 2]) >= 0)
        i += 2;
    if (i >= text.size() || HexDigit(text[i]) < 0) return std::nullopt;
    uint32_t value = 0;
    // Shifting drops the oldest digits, so "123456789" leaves 0x23456789.
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) value = (value << 4) | uint32_t(HexDigit(text[i]));
    return negative ? 0u - value : value;
}

int32_t BrvTruncate(float value) {
    // NaN is the value unequal to itself; it and the two limits are handled first because casting
    // them to int32_t would be undefined.
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

std::u16string BrvWiden(std::string_view text) {
    std::u16string wide = platform::Cp932ToUtf16(text);
    if (wide.size() > kBrvMaxTextUnits) wide.resize(kBrvMaxTextUnits);
    return wide;
}

bool BrvIsPlainName(std::u16string_view name) { return !name.empty() && XmStaysUnderRoot(name); }

bool BrvForEachLine(const char16_t* path, int bufferSize,
                    const std::function<void(std::string_view)>& onLine) {
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!files || !path || bufferSize < 2) return false;
    const auto close = [files](tagQN_FILE* f) { files->DeleteFileObject(f); };
    const std::unique_ptr<tagQN_FILE, decltype(close)> file(
        files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1), close);
    if (!file) return false;
    // The buffer is reused, so onLine must copy whatever it keeps past its return. A NUL within a
    // line ends the view there.
    std::vector<char> buffer(std::size_t(bufferSize), '\0');
    while (file->fgets(buffer.data(), bufferSize))
        onLine({buffer.data(), strnlen(buffer.data(), buffer.size())});
    return true;
}
