/*
 * Writes a stat as a plain whole number, narrowed to 32 bits for %d.
 */
#include "client/sheetwindows/StatusManagementWindow.h"

#include "platform/text/WideFormat.h"

std::u16string StatusManagementWindow::FormatValue(std::int64_t value) const {
    return platform::WideFormatString(u"%d", static_cast<std::int32_t>(value));
}
