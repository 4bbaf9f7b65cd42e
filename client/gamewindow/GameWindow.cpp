/*
 * Builds a window from the layout of its id, then runs the attached hook, and holds the shared
 * helpers for centring, thumbnail reloads and logging controls that could not be bound.
 */
#include "client/gamewindow/GameWindow.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "chrCommon/chrOutput.h"

#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/gamewindow/WindowLayout.h"
#include "qn/QnGlobal.h"

GameWindow::GameWindow(std::int32_t id) {
    // An id of -1 is stored as 0xFFFFFFFF, and Id() casts it back to -1.
    id_ = static_cast<std::uint32_t>(id);
    visible_ = false;
}

void GameWindow::Create() {
    BuildWindowLayout(*this, Id());
    OnAttached();
}

void GameWindow::RequestThumbnailReload() { CreateReloadThumbnailsTcb(Id()); }

void GameWindow::ScheduleThumbnailReload() {
    if (IsShown()) CreateReloadThumbnailsTcb(Id());
}

void GameWindow::CenterOnScreen() {
    int16_t width = 0, height = 0;
    GetSize(width, height);
    const double screenWidth = QN::g_pGlobal->backBufferWidth;
    const double screenHeight = QN::g_pGlobal->backBufferHeight;
    // A 300-wide window on a 1024-wide back buffer lands at x = (1024 - 300) * 0.5 = 362.
    SetPosition(static_cast<int16_t>((screenWidth - width) * 0.5),
                static_cast<int16_t>((screenHeight - height) * 0.5));
}

void GameWindow::LogBindFailure(std::uint32_t nodeId, bool found, const char* expected) {
    if (std::find(reportedNodes_.begin(), reportedNodes_.end(), nodeId) != reportedNodes_.end()) return;
    reportedNodes_.push_back(nodeId);
    int status = 0;
    // The demangled name is allocated with malloc, hence the free deleter; if demangling fails,
    // the raw type name is logged.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(expected, nullptr, nullptr, &status), &std::free);
    const char* kind = status == 0 && readable ? readable.get() : expected;
    devUZI::chrErrPrint("window %d: node %u %s, expected a %s\n", Id(), nodeId,
                        found ? "is of another kind" : "is missing", kind);
}
