#include "client/gamewindow/RadarWindow.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

RadarWindow::RadarWindow() : GameWindow(kId) {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
        texture_ = graphics->CreateRenderTexture(u"3DRadar", D3DFMT_A8R8G8B8, kTextureSize, kTextureSize, 0);
}

RadarWindow::~RadarWindow() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics; graphics && texture_)
        graphics->DeleteTexture(texture_);
}
