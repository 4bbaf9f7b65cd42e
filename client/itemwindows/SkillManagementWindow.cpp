/*
 * Formats skill values and their total from tenths: 125 shows as 12.5.
 */
#include "client/itemwindows/SkillManagementWindow.h"

#include "platform/text/WideFormat.h"

std::u16string SkillManagementWindow::FormatValue(std::int64_t value) const {
    return platform::WideFormatString(u"%0.1f", static_cast<double>(value) * 0.1);
}
