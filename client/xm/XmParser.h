#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A line's tokens.
class CXmTokenList {
  public:
    // The token's index; -1 for an empty text.
    int32_t Add(std::u16string_view text);
    // The token, or null past the end.
    const std::u16string* GetItem(uint32_t index) const {
        return index < tokens_.size() ? &tokens_[index] : nullptr;
    }
    uint32_t Count() const { return uint32_t(tokens_.size()); }

  private:
    std::vector<std::u16string> tokens_;
};

// Splits a text file's lines into tokens, a token list for each line that gives any: numbers (a sign
// before a digit, digits and one point, an "f" after them), strings between double quotes (without them),
// the operators = - + * / ( ) , ; each alone, and names up to a blank or an operator. Blanks are space, tab
// and the ideographic space; a line starting with "#" is a comment. It knows no keywords.
class CXmParser {
  public:
    static constexpr size_t kMaxLine = 259;

    void Clear() { lines_.clear(); }
    // Appends the lines of the file (code page 932, lines of at most 259 bytes; a longer line fails); false
    // only when the file cannot be opened.
    bool ParseTextFile(const char16_t* path);
    // True when the line tokenised and its parentheses balance; a line that fails adds nothing.
    bool ParseLine(std::u16string_view line);
    const CXmTokenList* GetItem(uint32_t index) const {
        return index < lines_.size() ? lines_[index].get() : nullptr;
    }
    uint32_t Count() const { return uint32_t(lines_.size()); }

  private:
    std::vector<std::unique_ptr<CXmTokenList>> lines_;
};
