#include "patch_lib/WildcardMatch.h"

#include "patch_lib/commonUtilFunc.h"

bool WildcardMatches(std::u16string_view pattern, std::u16string_view name) {
    std::size_t p = 0, n = 0;
    // Where the last "*" was met and how much of the name it has taken so far: on a mismatch it takes one
    // unit more. Earlier stars never need to take more, so one retry point suffices.
    std::size_t starAt = std::u16string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || FoldPathUnit(pattern[p]) == FoldPathUnit(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::u16string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}
