#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "platform/window/HeadlessWindow.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"

namespace gamewindowtest {

constexpr int16_t kScreenWidth = 800, kScreenHeight = 600;

// A layout of the id with a window node of the size and the given child nodes.
inline std::unique_ptr<CUiLayout> Layout(uint32_t id, int16_t width, int16_t height,
                                         std::u16string name = u"") {
    auto layout = std::make_unique<CUiLayout>();
    layout->id = id;
    layout->style = 1;
    layout->width = width;
    layout->height = height;
    layout->windowName = std::move(name);
    return layout;
}

template <class Node>
Node& AddNode(CUiLayout& layout, uint32_t id, int16_t x, int16_t y, int16_t width, int16_t height) {
    auto node = std::make_unique<Node>();
    node->id = id;
    node->style = 1;
    node->x = x;
    node->y = y;
    node->width = width;
    node->height = height;
    Node& added = *node;
    layout.children.push_back(std::move(node));
    return added;
}

// The engine as the windows find it: in-memory files, recording graphics with the 2D drawer and sprite
// set, fixed-metric fonts and the headless application window. Layouts go through our writer and reader
// into the registry. The registry, the UI manager and the layouts go after each test.
class GameWindowTest : public testing::Test {
  protected:
    GameWindowTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        graphics = std::make_unique<CQnGraphics>(std::make_unique<QnRecordingBackEnd>(), kScreenWidth,
                                                 kScreenHeight);
        g.pGraphics = graphics.get();
        g.screenWidth = g.backBufferWidth = kScreenWidth;
        g.screenHeight = g.backBufferHeight = kScreenHeight;
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer.get();
        sprites = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer);
        g.pSpriteSet = sprites.get();
        fonts = std::make_unique<tagQN_FONTSET>(*graphics, *drawer, tagQN_FONTSET::Metrics::Fixed);
        fonts->ApplyFont(u"common16font.dds", 16);
        g.pFontSet = fonts.get();
        window.Create({u"GameWindowTest", 0, nullptr, 0}, u"game window test", platform::WS_VISIBLE,
                      kScreenWidth, kScreenHeight);
        g.pWindow = &window;
    }
    ~GameWindowTest() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        DestroyClientSession();
        fonts.reset();
        sprites.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
        window.Destroy();
    }

    // The layouts written to a file and loaded, as the client loads them.
    void LoadLayouts(const std::vector<std::unique_ptr<CUiLayout>>& layouts) {
        std::vector<const CUiLayout*> written;
        for (const auto& layout : layouts) written.push_back(layout.get());
        files.AddFile("layouts.lbd", UiWriteLayoutFile(written));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"layouts.lbd"));
    }
    CUiManager& Manager() { return CUiManager::GetInstance(); }
    GameWindowRegistry& Registry() { return GameWindowRegistry::GetInstance(); }
    // The ids of the UI manager's windows, front first.
    std::vector<int32_t> WindowIds() {
        std::vector<int32_t> ids;
        const CUiPtrList<CUiWindow>& windows = Manager().Windows();
        for (const CUiWindow* w = windows.Front(); w; w = windows.Next(w)) ids.push_back(int32_t(w->GetId()));
        return ids;
    }
    static std::vector<uint32_t> ChildIds(const CUiWindow& window) {
        std::vector<uint32_t> ids;
        const CUiPtrList<CUiControl>& children = window.Children();
        for (const CUiControl* c = children.Front(); c; c = children.Next(c)) ids.push_back(c->GetId());
        return ids;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_SPRITESET> sprites;
    std::unique_ptr<tagQN_FONTSET> fonts;
    platform::HeadlessWindow window;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace gamewindowtest
