#pragma once

#include <cstddef>

// Takes the next token from position: separators before it are skipped (a run of separators counts as
// one); a token that starts with an opening delimiter runs to its closing one (delimiters come in pairs:
// opening, closing), keeps the separators inside it and is stored without the delimiters; any other token
// ends at the next separator. The token is stored in token[0, capacity) and always terminated; a longer
// one is cut, and the position still moves past all of it. Answers the position after the token (after
// the closing delimiter), or null when no token is left or an argument is missing.
const char16_t* QnExtractToken(const char16_t* position, const char16_t* separators,
                               const char16_t* delimiters, char16_t* token, std::size_t capacity);
