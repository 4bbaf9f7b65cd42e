#include "chrCommon/chrConfig.h"

#include <cstdio>
#include <cstdlib>

#include "chrCommon/chrTokenizer.h"

namespace devUZI {
namespace {

// Judged byte by byte: bytes from 0x80 on (parts of double-byte characters) are never white space.
bool IsWhiteSpace(char byte) { return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20; }

}  // namespace

bool chrConfig::Load(const char* path) {
    std::FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file) return false;
    std::string text;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    const bool unreadable = std::ferror(file);  // a folder, for one, opens but cannot be read
    std::fclose(file);
    if (unreadable) return false;
    // Every line reaches Parse ending in a line feed; a file ending in one gets one more, as a line
    // reader would deliver it. Runs of line feeds are one separator, so this changes no entry.
    text += '\n';
    return Parse(text);
}

bool chrConfig::Parse(const std::string& text) {
    for (chrTokenizer lines(text, "\n"); !lines.AtEnd(); lines.Advance()) {
        std::string line = lines.Token();
        CutAtCarriageReturn(line);
        chrTokenizer parts(line, "=");
        std::string key = parts.Token();
        parts.Advance();
        // A tokenizer at its end still shows its last token: no second token means no value.
        std::string value = parts.AtEnd() ? std::string() : parts.Token();
        Trim(key);
        Trim(value);
        if (key.empty() || value.empty() || key[0] == '#' || Find(key)) continue;
        entries_.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

bool chrConfig::GetString(const std::string& key, std::string& out) const {
    const std::string* value = Find(key);
    if (!value) return false;
    out = *value;
    return true;
}

bool chrConfig::GetString(const std::string& key, chrMString& out) const {
    const std::string* value = Find(key);
    if (!value) return false;
    out.Assign(value->c_str());
    return true;
}

bool chrConfig::GetNumber(const std::string& key, std::uint32_t& out, std::int32_t base) const {
    const std::string* value = Find(key);
    if (!value) return false;
    // strtoul's unsigned long is 64-bit here: values beyond 32 bits saturate as they do on a 32-bit
    // long. A minus sign negates in the unsigned range, also as there.
    const char* p = value->c_str();
    while (IsWhiteSpace(*p)) ++p;
    const bool negative = *p == '-';
    const char* digits = negative || *p == '+' ? p + 1 : p;
    // One sign only, directly before the digits.
    const bool wellFormed = !IsWhiteSpace(*digits) && *digits != '+' && *digits != '-';
    const unsigned long long magnitude = wellFormed ? std::strtoull(digits, nullptr, base) : 0;
    if (magnitude > 0xFFFFFFFFull) {
        out = 0xFFFFFFFFu;
    } else {
        out = negative ? std::uint32_t(0u - std::uint32_t(magnitude)) : std::uint32_t(magnitude);
    }
    return true;
}

bool chrConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

const std::string* chrConfig::Find(const std::string& key) const {
    for (const auto& [storedKey, value] : entries_) {
        if (storedKey.size() == key.size() && storedKey == key) return &value;
    }
    return nullptr;
}

void chrConfig::CutAtCarriageReturn(std::string& line) {
    const std::size_t at = line.find('\r');
    if (at != std::string::npos) line.erase(at);
}

void chrConfig::TrimRight(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
    text.erase(end);
}

void chrConfig::TrimLeft(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start])) ++start;
    text.erase(0, start);
}

void chrConfig::Trim(std::string& text) {
    TrimRight(text);
    TrimLeft(text);
}

}  // namespace devUZI
