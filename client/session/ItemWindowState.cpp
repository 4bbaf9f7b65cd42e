/*
 * Tracks the mode of the production flow and which containers have a progress window. A container
 * is listed only after its window opened and leaves the list before that window is closed, so it
 * is listed at most once.
 */
#include "client/session/ItemWindowState.h"

#include <algorithm>
#include <utility>

#include "client/core/GameWindowIds.h"
#include "client/core/WindowsPort.h"

namespace {

bool HasProgressWindow(std::int32_t section) {
    return (section >= 1 && section <= 5) || (section >= 8 && section <= 10);
}

}  // namespace

void ItemWindowState::Reset() {
    // The progress windows and the stored ids are kept; accepted jobs outlast the flow that
    // started them.
    mode_ = 0;
    for (std::int32_t id : {window_id::kDevelop, window_id::kProductionList, window_id::kProductPreview})
        WindowsPort::Get().HideWindow(id);
}

bool ItemWindowState::OpenProgressWindow(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                                         std::int32_t colourIndex, std::int32_t section, std::int32_t code) {
    if (!HasProgressWindow(section)) return false;
    if (std::find(progressWindows_.begin(), progressWindows_.end(), container) != progressWindows_.end())
        return false;
    if (!WindowsPort::Get().OpenProductResultWindow(container, product, colourIndex, section, code))
        return false;
    progressWindows_.push_back(container);
    return true;
}

bool ItemWindowState::CloseProgressWindow(const KQ_ItemIDPack& container) {
    const auto listed = std::find(progressWindows_.begin(), progressWindows_.end(), container);
    if (listed == progressWindows_.end()) return false;
    progressWindows_.erase(listed);
    WindowsPort::Get().CloseProductResultWindow(container);
    return true;
}

void ItemWindowState::CloseAllProgressWindows() {
    mode_ = 0;
    // The list is emptied before the first window closes, so the loop walks its own copy and a
    // close that calls back here finds nothing listed.
    for (const KQ_ItemIDPack& container : std::exchange(progressWindows_, {}))
        WindowsPort::Get().CloseProductResultWindow(container);
}
