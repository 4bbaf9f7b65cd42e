#pragma once

#include <cstdint>
#include <string>

namespace devUZI {

// Walks the tokens of a text: runs of bytes outside the delimiter set. Runs of delimiters separate
// tokens, so empty tokens never appear.
class chrTokenizer {
  public:
    // The end value: empty texts, both positions -1.
    chrTokenizer() = default;
    // Copies both texts and moves to the first token.
    chrTokenizer(std::string text, std::string delimiters);

    void Advance();
    chrTokenizer& operator++() {
        Advance();
        return *this;
    }
    chrTokenizer operator++(int) {
        chrTokenizer before = *this;
        Advance();
        return before;
    }

    // Equal when both positions are equal; the texts are not compared, so any tokenizer that reached
    // the end equals the end value.
    bool operator==(const chrTokenizer& other) const {
        return tokenStart_ == other.tokenStart_ && nextPosition_ == other.nextPosition_;
    }

    const std::string& Token() const { return token_; }
    const std::string& operator*() const { return token_; }
    bool AtEnd() const { return tokenStart_ == -1; }

  private:
    std::string text_;
    std::string delimiters_;
    std::string token_;
    std::int32_t tokenStart_ = -1;
    // Index of the delimiter that ended the current token; -1 when it ran to the end of the text.
    std::int32_t nextPosition_ = -1;
};

}  // namespace devUZI
