#include "client/itemwindows/FirstAidWindows.h"

#include "client/core/SupportTexts.h"
#include "platform/text/WideFormat.h"

void FirstAidResultWindow::SetRepairedPercent(float percent) {
    text = platform::WideFormatString(ResourceText(426).c_str(), static_cast<double>(percent));
}
