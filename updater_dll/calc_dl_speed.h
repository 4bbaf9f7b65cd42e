#pragma once
// The download-rate sample of a patch-set download and the remaining-time and percent texts of the
// update dialog. The rate counts only time spent inside transfers and the bytes of finished transfers.
#include <cstdint>
#include <string>

#include "patch_lib/fileUpdater.h"
#include "platform/dialog/Dialog.h"

namespace updater {

struct DownloadSpeed {
    // The system timer when the current transfer started.
    std::uint32_t startTick = 0;
    // Milliseconds and bytes summed over the finished transfers of this download.
    std::uint32_t transferTime = 0;
    std::uint32_t transferBytes = 0;
    // 1 between a transfer's start and its end.
    std::uint32_t running = 0;
};

// The process's sample, touched only by the worker of a patch-set run.
DownloadSpeed& GetDownloadSpeed();

void BeginSpeedSample(UpdateMachine& machine);
// Adds the finished transfer's time and bytes, when a transfer was running.
void EndSpeedSample(UpdateMachine& machine);
// Bytes per second over the finished transfers; 0 during the first second of transfer time.
std::uint32_t SampledRate();

// "n%" of position over upperBound, the double product cut toward zero; "0%" for an upper bound of 0.
std::u16string PercentText(std::uint32_t position, std::uint32_t upperBound);
// "残り約 59秒", "残り約1分0秒", "残り約1時間0分0秒".
std::u16string RemainingTimeText(std::uint32_t seconds);
// Writes the remaining time into the dialog, at most once every five seconds (strictly more than 5000 ms
// after the last redraw).
void ShowRemainingTime(platform::dialog::Dialog& dialog, std::uint32_t seconds);

}  // namespace updater
