/*
 * Fetches string-table texts, formats times and opens message boxes over the main window.
 * ResourceText relies on LoadResourceString emptying its output for a missing id, so it can ignore
 * the result.
 */
#include "client/core/SupportTexts.h"

#include <ctime>

#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "qn/QnGlobal.h"

namespace {

// The text buffer of a string-table load, terminator included.
constexpr size_t kResourceTextUnits = 260;

}  // namespace

bool LoadResourceString(tagQN_STRING& out, int32_t id) {
    // Ids of zero or below skip the table; cast to unsigned, -1 would be looked up as 4294967295.
    std::u16string_view text =
        id > 0 ? platform::StringTable::Program().Find(static_cast<uint32_t>(id)) : u"";
    out = tagQN_STRING(text.substr(0, kResourceTextUnits - 1));
    return !out.IsEmpty();
}

std::u16string ResourceText(int32_t id) {
    tagQN_STRING text;
    LoadResourceString(text, id);
    return text.str();
}

std::u16string FormatCalendarTime(int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[64] = {};
    // The year 10000 makes the text 25 characters long and so gives "unknown", as does a time
    // localtime_r cannot convert.
    if (!localtime_r(&time, &local) || std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local) != 24)
        return u"unknown";
    return std::u16string(text, text + 24);
}

tagQN_STRING StringFromText(const char16_t* text) { return tagQN_STRING(text); }

int32_t AppMessageBox(const char16_t* text, const char16_t* caption, int32_t type) {
    return platform::ShowMessageBox(QN::g_pGlobal->pWindow, text ? text : u"", caption ? caption : u"",
                                    static_cast<uint32_t>(type));
}
