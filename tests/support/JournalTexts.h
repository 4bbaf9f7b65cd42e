#pragma once
// What the journal holds, and the string-table texts a test expects to find there.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"

namespace testsupport {

// The texts of the journal's entries, oldest first.
inline std::vector<std::u16string> JournalTexts() {
    std::vector<std::u16string> texts;
    for (const MessageLog::Entry& entry : GetMessageLog().Entries()) texts.push_back(entry.text);
    return texts;
}

// The string-table texts of the ids, in their order.
inline std::vector<std::u16string> ResourceTexts(const std::vector<std::int32_t>& ids) {
    std::vector<std::u16string> texts;
    for (std::int32_t id : ids) texts.push_back(ResourceText(id));
    return texts;
}

}  // namespace testsupport
