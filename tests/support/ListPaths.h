#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/text/Utf8.h"

namespace testsupport {

// A machine path as the file lists and the patch library spell it: UTF-16 with backslashes.
inline std::u16string ListPath(const std::filesystem::path& path) {
    std::u16string wide = platform::Utf8ToUtf16(path.string());
    std::replace(wide.begin(), wide.end(), u'/', u'\\');
    return wide;
}

}  // namespace testsupport
