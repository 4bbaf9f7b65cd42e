#pragma once
// "*" and "?" in names, with the case folding of PathEqualsNoCase.
#include <string_view>

// "*" stands for any run of units (none too), "?" for exactly one; every other unit matches itself
// ignoring the case of A-Z and of the full-width A-Z. Takes time proportional to the product of the
// lengths at worst, whatever the pattern.
bool WildcardMatches(std::u16string_view pattern, std::u16string_view name);
