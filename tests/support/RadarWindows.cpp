/*
 * Makes a working radar window from a layout file written on the spot, and takes it down again.
 * The constructor first sees to a sprite set, then writes and loads the files, and only then
 * creates the window, which needs its layout registered.
 */
#include "tests/support/RadarWindows.h"

#include <gtest/gtest.h>

#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "qn/QnGlobal.h"
#include "tests/support/LayoutBuilding.h"

namespace testsupport {

void AddRadarLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    constexpr auto kSize = static_cast<int16_t>(RadarWindow::kTextureSize);
    auto& radar = *layouts.emplace_back(Layout(RadarWindow::kId, kSize + 20, kSize + 60));
    AddNode<CUiFillBoxNode>(radar, RadarWindow::kPicture, 10, 30, kSize, kSize);
}

MadeRadarWindow::MadeRadarWindow(QnMemoryFileSystem& files) {
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    // Without graphics no sprite set can be made, so that case is passed over. An existing 2D
    // drawer is used before a new one is made.
    if (!g.pSpriteSet && g.pGraphics) {
        if (!g.pDraw2D) drawer_ = std::make_unique<CQnDraw2D>(*g.pGraphics);
        sprites_ = std::make_unique<tagQN_SPRITESET>(*g.pGraphics, drawer_ ? *drawer_ : *g.pDraw2D);
        g.pSpriteSet = sprites_.get();
    }
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    AddRadarLayout(layouts);
    files.AddFile("radar_layouts.lbd", UiWriteLayoutFile({layouts.front().get()}));
    files.AddFile("sprite_3dradar.rss", std::string_view("LIGHTING = FALSE; ZENABLE = FALSE;"));
    EXPECT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"radar_layouts.lbd"));
    auto window = std::make_unique<RadarWindow>();
    window->Create();
    // The UI manager owns the window from here; window_ only points at it.
    window_ = static_cast<RadarWindow*>(CUiManager::GetInstance().AddWindow(std::move(window)));
}

MadeRadarWindow::~MadeRadarWindow() {
    // The manager or the window may already be gone, so both are looked up again and window_ is
    // not used.
    if (CUiManager* manager = CUiManager::Existing())
        if (CUiWindow* window = manager->FindWindowById(RadarWindow::kId)) manager->DeleteWindow(window);
    // This drops the whole registry, including layouts loaded by others.
    CUiLayoutRegistry::DestroyInstance();
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    // Cleared only if the global still points at this object's set, which is freed right after.
    if (sprites_ && g.pSpriteSet == sprites_.get()) g.pSpriteSet = nullptr;
}

}  // namespace testsupport
