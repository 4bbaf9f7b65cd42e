/*
 * Wraps a UTF-16 string with code page conversion, editing, number reading, wildcard matching and
 * formatting. The number readers first reduce the text to its leading ASCII part, because the C
 * library's conversions take narrow text. Dword and Long then share one parse into sign and
 * magnitude and differ in how they fit it into 32 bits.
 */
#include "qn/string/QnString.h"

#include <cerrno>
#include <cstdlib>

#include "platform/text/Cp932.h"
#include "platform/text/WideFormat.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The leading number-like part as ASCII, for the C library's conversions. A non-ASCII unit ends it.
std::string AsciiPrefix(std::u16string_view text) {
    std::string ascii;
    for (char16_t c : text) {
        if (c == 0 || c > 0x7F) break;
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

// Sign and magnitude stay apart so that each caller can apply its own range; overflow means the
// digits did not fit even 64 bits.
struct ParsedInteger {
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
};

// wcstoul-style parse of the magnitude and sign; 0 when nothing converts.
ParsedInteger ParseInteger(std::u16string_view text, int radix) {
    ParsedInteger result;
    // The prefix ends before a null unit, so c_str() below shows strtoull all of it.
    const std::string ascii = AsciiPrefix(text);
    std::size_t at = 0;
    while (at < ascii.size() && IsBlank(static_cast<char16_t>(ascii[at]))) ++at;
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-')) {
        result.negative = ascii[at] == '-';
        ++at;
    }
    // A second sign would be accepted by strtoull; it is not a number here.
    if (at >= ascii.size() || ascii[at] == '+' || ascii[at] == '-' ||
        IsBlank(static_cast<char16_t>(ascii[at]))) {
        return {};
    }
    const char* begin = ascii.c_str() + at;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    result.magnitude = std::strtoull(begin, &end, radix);
    // Nothing was converted, as with "abc" in radix 10; the sign is dropped too. "12abc" gives 12.
    if (end == begin) return {};
    result.overflow = errno == ERANGE;
    return result;
}

}  // namespace

tagQN_STRING::tagQN_STRING(const char16_t* text) : text_(text ? text : u"") {}

tagQN_STRING::tagQN_STRING(const char16_t* text, std::size_t length) {
    // A null pointer gives empty text whatever the length; otherwise length units are copied,
    // nulls included.
    if (text) text_.assign(text, length);
}

tagQN_STRING tagQN_STRING::FromMultiByte(std::string_view text) { return platform::Cp932ToUtf16(text); }

std::string tagQN_STRING::ToMultiByte() const { return platform::Utf16ToCp932(text_); }

tagQN_STRING& tagQN_STRING::operator=(const char16_t* text) {
    text_ = text ? text : u"";
    return *this;
}

tagQN_STRING& tagQN_STRING::operator+=(const tagQN_STRING& other) {
    text_ += other.text_;
    return *this;
}

tagQN_STRING& tagQN_STRING::operator+=(const char16_t* text) {
    if (text) text_ += text;
    return *this;
}

tagQN_STRING& tagQN_STRING::operator+=(char16_t unit) {
    text_ += unit;
    return *this;
}

tagQN_STRING tagQN_STRING::operator-(const tagQN_STRING& part) const {
    if (part.text_.empty()) return *this;
    const std::size_t at = text_.find(part.text_);
    if (at == std::u16string::npos) return *this;
    std::u16string rest = text_;
    // Only the first occurrence goes: "abcabc" - "bc" is "aabc".
    rest.erase(at, part.text_.size());
    return rest;
}

tagQN_STRING& tagQN_STRING::Upper() {
    for (char16_t& c : text_) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return *this;
}

uint32_t tagQN_STRING::Dword(int radix) const {
    const ParsedInteger n = ParseInteger(text_, radix);
    // The range is tested before the sign, so "-5000000000" also gives 0xFFFFFFFF.
    if (n.overflow || n.magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    const auto value = static_cast<uint32_t>(n.magnitude);
    // Unsigned subtraction wraps: "-2" becomes 0xFFFFFFFE.
    return n.negative ? static_cast<uint32_t>(0u - value) : value;
}

int32_t tagQN_STRING::Long(int radix) const {
    const ParsedInteger n = ParseInteger(text_, radix);
    // The negative side reaches one further than the positive: "-2147483648" is exact. Its
    // magnitude does not fit an int32_t, hence the negation in 64 bits.
    if (n.negative)
        return n.overflow || n.magnitude > 0x80000000ull
                   ? INT32_MIN
                   : static_cast<int32_t>(-static_cast<int64_t>(n.magnitude));
    return n.overflow || n.magnitude > 0x7FFFFFFFull ? INT32_MAX : static_cast<int32_t>(n.magnitude);
}

double tagQN_STRING::Double() const {
    const std::string ascii = AsciiPrefix(text_);
    // strtod skips blanks and takes the sign itself, and gives 0 when nothing converts.
    return std::strtod(ascii.c_str(), nullptr);
}

bool tagQN_STRING::IsNumber() const {
    std::size_t at = !text_.empty() && (text_[0] == u'-' || text_[0] == u'+') ? 1 : 0;
    // Empty text or a lone sign has no digit. Blanks are refused as well, so " 5" is no number
    // here although Long reads it as 5.
    if (at == text_.size()) return false;
    for (; at < text_.size(); ++at) {
        if (text_[at] < u'0' || text_[at] > u'9') return false;
    }
    return true;
}

bool tagQN_STRING::Match(std::u16string_view pattern) const {
    // Greedy walk with one back-track point: the last "*" seen.
    std::size_t t = 0, p = 0, starAt = std::u16string_view::npos, retry = 0;
    while (t < text_.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text_[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            retry = t;
        } else if (starAt != std::u16string_view::npos) {
            // On a mismatch the last "*" takes one more unit and the pattern resumes just after
            // it. For "abcbd" against "a*bd", "b" first matches at 1 and "d" fails at 2; the
            // retries at 2 and 3 follow, and "bd" matches from 3. Earlier stars need no retry,
            // since the last one can absorb whatever they would.
            p = starAt + 1;
            t = ++retry;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // What is left of the pattern after trailing stars would need more text, so only a used-up
    // pattern matches.
    return p == pattern.size();
}

int tagQN_STRING::swprintf(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = vswprintf(format, args);
    va_end(args);
    return length;
}

int tagQN_STRING::vswprintf(const char16_t* format, va_list args) {
    // The result is complete before it replaces the text, so an argument may point into this
    // string's own text. A null format empties it.
    text_ = format ? platform::WideVFormatString(format, args) : std::u16string();
    return static_cast<int>(text_.size());
}
