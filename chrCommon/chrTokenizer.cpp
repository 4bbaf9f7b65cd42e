#include "chrCommon/chrTokenizer.h"

#include <utility>

namespace devUZI {

chrTokenizer::chrTokenizer(std::string text, std::string delimiters)
    : text_(std::move(text)), delimiters_(std::move(delimiters)), tokenStart_(0), nextPosition_(0) {
    Advance();
}

void chrTokenizer::Advance() {
    if (nextPosition_ == -1) {
        tokenStart_ = -1;
        return;
    }
    tokenStart_ = -1;
    if (std::size_t(nextPosition_) <= text_.size()) {
        const std::size_t start = text_.find_first_not_of(delimiters_, std::size_t(nextPosition_));
        if (start != std::string::npos) tokenStart_ = std::int32_t(start);
    }
    // At the end the last token stays readable; only the positions say "end".
    if (tokenStart_ == -1) {
        nextPosition_ = -1;
        return;
    }
    const std::size_t next = text_.find_first_of(delimiters_, std::size_t(tokenStart_));
    nextPosition_ = next == std::string::npos ? -1 : std::int32_t(next);
    token_ = text_.substr(std::size_t(tokenStart_),
                          next == std::string::npos ? std::string::npos : next - std::size_t(tokenStart_));
}

}  // namespace devUZI
