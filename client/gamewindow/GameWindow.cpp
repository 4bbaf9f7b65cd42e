#include "client/gamewindow/GameWindow.h"

#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/gamewindow/WindowLayout.h"
#include "qn/QnGlobal.h"

GameWindow::GameWindow(std::int32_t id) {
    id_ = static_cast<std::uint32_t>(id);
    visible_ = false;
}

void GameWindow::Create() {
    BuildWindowLayout(*this, Id());
    OnAttached();
}

void GameWindow::RequestThumbnailReload() { CreateReloadThumbnailsTcb(Id()); }

void GameWindow::CenterOnScreen() {
    int16_t width = 0, height = 0;
    GetSize(width, height);
    const double screenWidth = QN::g_pGlobal->backBufferWidth;
    const double screenHeight = QN::g_pGlobal->backBufferHeight;
    SetPosition(static_cast<int16_t>((screenWidth - width) * 0.5),
                static_cast<int16_t>((screenHeight - height) * 0.5));
}
