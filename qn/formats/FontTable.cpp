/*
 * Turns font table text into a QnFontTable and back. ParseFontTable takes one line at a time,
 * drops what follows '#', splits the rest with Words and picks the statement by its first word,
 * with InRange checking the numbers. The first bad line ends the parse, so no partial table gets
 * out. WriteFontTable puts the fonts before the symbols, so comments and mixed statement order do
 * not survive a round trip.
 */
#include "qn/formats/FontTable.h"

#include "qn/formats/TextValues.h"

namespace {

// The words are views into the caller's text and must not outlive it. '\r' counts as a blank, so
// lines ending in "\r\n" parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        // Trailing blanks leave at equal to start; without this test they would add an empty word
        // and upset the word counts.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

std::optional<uint32_t> InRange(std::string_view word, uint32_t low, uint32_t high) {
    const std::optional<uint32_t> value = QnParseNumber(word);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

}  // namespace

std::optional<QnFontTable> ParseFontTable(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    QnFontTable table;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Then end is npos, and end + 1 would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        if (words.size() == 4 && QnSameWord(words[0], "font")) {
            QnFontTable::Font font;
            // For "default" the number keeps its initial kDefault, -1, which no written number can
            // reach.
            if (!QnSameWord(words[1], "default")) {
                const std::optional<uint32_t> number = InRange(words[1], 0, 255);
                if (!number) return std::nullopt;
                font.number = int32_t(*number);
            }
            const std::optional<uint32_t> size = InRange(words[3], 4, 256);
            if (!size) return std::nullopt;
            font.face = words[2];
            font.pixelSize = *size;
            table.fonts.push_back(std::move(font));
        } else if (words.size() == 4 && QnSameWord(words[0], "symbol")) {
            const std::optional<uint32_t> number = InRange(words[1], 0, 255);
            const std::optional<uint32_t> code = InRange(words[2], 0, 0x10FFFF);
            if (!number || !code) return std::nullopt;
            table.symbols.push_back({int32_t(*number), *code, std::string(words[3])});
        } else {
            return std::nullopt;
        }
    }
    return table;
}

std::string WriteFontTable(const QnFontTable& table) {
    std::string out;
    for (const QnFontTable::Font& font : table.fonts) {
        out += "font " +
               (font.number == QnFontTable::kDefault ? std::string("default") : std::to_string(font.number)) +
               " " + font.face + " " + std::to_string(font.pixelSize) + "\n";
    }
    for (const QnFontTable::Symbol& symbol : table.symbols) {
        out += "symbol " + std::to_string(symbol.font) + " " + std::to_string(symbol.code) + " " +
               symbol.image + "\n";
    }
    return out;
}
