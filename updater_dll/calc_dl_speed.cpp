/*
 * Measures the download rate over transfers and formats the percentage and remaining time for the
 * update dialog. BeginSpeedSample and EndSpeedSample bracket a transfer and add to one shared
 * DownloadSpeed, from which SampledRate computes. No lock guards that sample, and no function here
 * sets its sums back to zero.
 */
#include "updater_dll/calc_dl_speed.h"

#include <cstdio>

#include "chrCommon/chrClock.h"
#include "platform/text/Utf8.h"
#include "updater_dll/dialog_resources.h"

namespace updater {

namespace {

constexpr std::uint32_t kRedrawIntervalMs = 5000;

// The system timer at the last redraw of the remaining time.
std::uint32_t remainingTimeRedrawTick = 0;

std::uint32_t Now() { return devUZI::chrGetClock().NowMs(); }

}  // namespace

DownloadSpeed& GetDownloadSpeed() {
    static DownloadSpeed speed;
    return speed;
}

void BeginSpeedSample(UpdateMachine&) {
    DownloadSpeed& speed = GetDownloadSpeed();
    speed.startTick = Now();
    speed.running = 1;
}

void EndSpeedSample(UpdateMachine& machine) {
    DownloadSpeed& speed = GetDownloadSpeed();
    if (speed.running != 1) return;
    // Unsigned subtraction survives a wrap of the timer: from 0xFFFFFF00 to 0x100 gives 512 ms.
    speed.transferTime += Now() - speed.startTick;
    speed.transferBytes += static_cast<std::uint32_t>(machine.TransferredBytes());
    speed.running = 0;
}

std::uint32_t SampledRate() {
    const DownloadSpeed& speed = GetDownloadSpeed();
    if (speed.transferTime < 1000) return 0;
    // Computed in double because bytes times 1000 can exceed 32 bits: 6000000 bytes in 1500 ms
    // give 4000000.
    return static_cast<std::uint32_t>(static_cast<double>(speed.transferBytes) / speed.transferTime * 1000.0);
}

std::u16string PercentText(std::uint32_t position, std::uint32_t upperBound) {
    const long percent =
        upperBound == 0 ? 0 : static_cast<long>(static_cast<double>(position) / upperBound * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld%%", percent);
    return platform::Utf8ToUtf16(text);
}

std::u16string RemainingTimeText(std::uint32_t seconds) {
    const long s = seconds;
    char text[512];
    // 3725 seconds become 1 hour, 2 minutes and 5 seconds.
    if (s >= 3600)
        std::snprintf(text, sizeof text, "残り約%ld時間%ld分%ld秒", s / 3600, (s / 60) % 60, s % 60);
    else if (s < 60)
        std::snprintf(text, sizeof text, "残り約%3ld秒", s);
    else
        std::snprintf(text, sizeof text, "残り約%ld分%ld秒", s / 60, s % 60);
    return platform::Utf8ToUtf16(text);
}

void ShowRemainingTime(platform::dialog::Dialog& dialog, std::uint32_t seconds) {
    const std::uint32_t now = Now();
    // The tick starts at 0, so the first call writes at once unless the timer itself is still at
    // 5000 or below.
    if (now - remainingTimeRedrawTick <= kRedrawIntervalMs) return;
    remainingTimeRedrawTick = now;
    dialog.SetText(IDC_REMAINING_TIME, RemainingTimeText(seconds));
}

}  // namespace updater
