/*
 * Reads, writes and answers queries on version information kept as text. ReadVersionResource loads
 * the file under a size limit and passes it to Parse, which fills the list of translations and the
 * string tables; Query then walks a backslash path down to one value. Parse and SetString cut long
 * values by the same rule, and both use one 32-bit key for a table, so Format can write out what
 * either of them stored and Parse can take it in again.
 */
#include "platform/resources/VersionResource.h"

#include <cstdio>
#include <fstream>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kTranslationLine = "translation ";

// The digits must number exactly count, so short and overlong fields are both refused. The callers
// ask for 4 or 8 digits, and 8 is the most that the 32-bit result can hold.
std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t count) {
    if (digits.size() != count) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = std::uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = std::uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = std::uint32_t(c - 'A' + 10);
        else
            return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

std::optional<std::uint32_t> ParseHex(std::u16string_view digits, std::size_t count) {
    std::string narrow;
    for (const char16_t unit : digits) {
        // Narrowing keeps only the low byte, so without this test a unit such as 0x0130 would pass
        // for the digit "0" (0x30).
        if (unit > 0x7F) return std::nullopt;
        narrow += char(unit);
    }
    return ParseHex(narrow, count);
}

std::uint32_t TableKey(VersionTranslation translation) {
    // Language 0x0411 with code page 0x04b0 gives 0x041104b0, the same number Parse reads from the
    // header "[041104b0]". That is why Parse can use the header's value as the key directly.
    return std::uint32_t(translation.language) << 16 | translation.codePage;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    const auto fold = [](char16_t unit) {
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// A cut can leave carriage returns at the end of the value. Format would write them at the end of
// a line, where Parse drops them, so they are removed here to make the value read back unchanged.
// A value within the limit is left as it is.
std::u16string Bounded(std::u16string text) {
    if (text.size() > VersionResource::kLargestValue) {
        text.resize(VersionResource::kLargestValue);
        while (!text.empty() && text.back() == u'\r') text.pop_back();
    }
    return text;
}

// The next name of a sub-block path after its backslash; the rest is left in path.
std::optional<std::u16string_view> NextName(std::u16string_view& path) {
    // From "\StringFileInfo\041104b0\FileVersion" the first call takes "StringFileInfo" and leaves
    // "\041104b0\FileVersion". A lone backslash yields an empty name, which is still a value; only
    // a path that is empty or lacks the leading backslash yields none.
    if (path.empty() || path.front() != u'\\') return std::nullopt;
    path.remove_prefix(1);
    const std::size_t end = path.find(u'\\');
    const std::u16string_view name = path.substr(0, end);
    path.remove_prefix(end == std::u16string_view::npos ? path.size() : end);
    return name;
}

}  // namespace

bool VersionResource::Parse(std::string_view utf8) {
    // Entries gather in a local resource that replaces this one only after the last line, so a
    // refused text leaves the earlier contents untouched.
    VersionResource parsed;
    std::optional<std::uint32_t> table;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with(kTranslationLine)) {
            line.remove_prefix(kTranslationLine.size());
            const std::optional<std::uint32_t> language = ParseHex(line.substr(0, 4), 4);
            // The length is tested first because line[4] and substr(5) need those characters to
            // exist. A language that is too short is caught by ParseHex, which finds fewer than
            // four digits.
            const std::optional<std::uint32_t> codePage =
                line.size() > 5 && line[4] == ' ' ? ParseHex(line.substr(5), 4) : std::nullopt;
            if (!language || !codePage) return false;
            parsed.translations_.push_back({std::uint16_t(*language), std::uint16_t(*codePage)});
        } else if (line.front() == '[') {
            // Ten characters are the two brackets and the eight digits between them.
            if (line.size() != 10 || line.back() != ']') return false;
            table = ParseHex(line.substr(1, 8), 8);
            if (!table) return false;
            // Creates the table even if no string follows. A header that appears again goes back
            // to the same table and adds to it.
            parsed.tables_[*table];
        } else {
            // The first equals sign divides the line, so "Comments=a=b" stores "a=b" under
            // "Comments". A name given twice in one table keeps its last value.
            const std::size_t equals = line.find('=');
            if (!table || equals == std::string_view::npos || equals == 0) return false;
            parsed.tables_[*table][Utf8ToUtf16(line.substr(0, equals))] =
                Bounded(Utf8ToUtf16(line.substr(equals + 1)));
        }
    }
    *this = std::move(parsed);
    return true;
}

std::string VersionResource::Format() const {
    std::string text;
    char line[32];
    for (const VersionTranslation translation : translations_) {
        std::snprintf(line, sizeof line, "translation %04x %04x\n", translation.language,
                      translation.codePage);
        text += line;
    }
    // Both maps are sorted, so tables come out by key and strings by name, whatever order they
    // were added in. Translations keep their order, since FirstTranslation depends on it.
    for (const auto& [key, strings] : tables_) {
        std::snprintf(line, sizeof line, "[%08x]\n", key);
        text += line;
        for (const auto& [name, value] : strings) text += Utf16ToUtf8(name) + "=" + Utf16ToUtf8(value) + "\n";
    }
    return text;
}

void VersionResource::SetString(VersionTranslation table, std::u16string name, std::u16string value) {
    tables_[TableKey(table)][std::move(name)] = Bounded(std::move(value));
}

std::optional<VersionTranslation> VersionResource::FirstTranslation() const {
    if (translations_.empty()) return std::nullopt;
    return translations_.front();
}

std::optional<std::u16string> VersionResource::Query(std::u16string_view subBlock) const {
    const std::optional<std::u16string_view> root = NextName(subBlock);
    if (!root) return std::nullopt;
    if (EqualsIgnoringAsciiCase(*root, u"VarFileInfo")) {
        const std::optional<std::u16string_view> name = NextName(subBlock);
        if (!name || !subBlock.empty() || !EqualsIgnoringAsciiCase(*name, u"Translation") ||
            translations_.empty())
            return std::nullopt;
        // The pairs as the system lays them out: language, then code page, each a 16-bit unit.
        std::u16string pairs;
        for (const VersionTranslation translation : translations_) {
            // The units are plain numbers, not characters: 0x0411 and 0x04b0 become two units of
            // the string, so its length is twice the number of translations.
            pairs += char16_t(translation.language);
            pairs += char16_t(translation.codePage);
        }
        return pairs;
    }
    if (!EqualsIgnoringAsciiCase(*root, u"StringFileInfo")) return std::nullopt;
    const std::optional<std::u16string_view> tableName = NextName(subBlock);
    // If the table name is missing, NextName has left the path alone and fails again here, so one
    // test covers both. Anything left in the path after the name makes the query fail.
    const std::optional<std::u16string_view> name = NextName(subBlock);
    if (!tableName || !name || !subBlock.empty()) return std::nullopt;
    const std::optional<std::uint32_t> key = ParseHex(*tableName, 8);
    if (!key) return std::nullopt;
    const auto table = tables_.find(*key);
    if (table == tables_.end()) return std::nullopt;
    // Unlike the keywords and the hex digits, the string's name must match in case too.
    const auto value = table->second.find(std::u16string(*name));
    if (value == table->second.end()) return std::nullopt;
    return value->second;
}

std::optional<VersionResource> ReadVersionResource(const std::string& file) {
    std::ifstream in(file + ".version", std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[4096];
    // The last read usually comes up short and fails while gcount is still above zero, so its
    // bytes must be kept. Checking the size after each chunk stops a huge file at most one chunk
    // past the limit.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, std::size_t(in.gcount()));
        if (text.size() > VersionResource::kLargestFile) return std::nullopt;
    }
    VersionResource resource;
    if (!resource.Parse(text)) return std::nullopt;
    return resource;
}

}  // namespace platform
