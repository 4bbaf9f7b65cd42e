/*
 * Splits a path at either separator and tests each name; the join runs that test before it writes
 * its result.
 */
#include "patch_lib/RelativeName.h"

namespace {

bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

bool IsSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

}  // namespace

bool IsPlainRelativeName(std::u16string_view path) {
    std::size_t nameStart = 0;
    // The extra step at the end tests the last name too: "a\" leaves an empty one there and is
    // refused.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) {
            if (path[i] == u':' || IsControl(path[i])) return false;
            continue;
        }
        const std::u16string_view name = path.substr(nameStart, i - nameStart);
        if (name.empty() || name == u"." || name == u"..") return false;
        nameStart = i + 1;
    }
    return true;
}

bool JoinUnderRoot(std::u16string_view root, std::u16string_view relative, std::u16string& out) {
    if (!IsPlainRelativeName(relative)) return false;
    // Returning here keeps back() below from meeting an empty string.
    if (root.empty()) {
        out = relative;
        return true;
    }
    out.assign(root);
    if (out.back() != u'\\') out += u'\\';
    out += relative;
    return true;
}
