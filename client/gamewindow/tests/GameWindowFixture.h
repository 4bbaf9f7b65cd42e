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
#include "tests/support/RecordingScreen.h"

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

// The engine as the windows find it: the recording screen with the headless application window. Layouts go
// through our writer and reader into the registry. The registry, the UI manager and the layouts go after each
// test.
class GameWindowTest : public testing::Test, public testsupport::RecordingScreen {
  protected:
    GameWindowTest() : RecordingScreen(kScreenWidth, kScreenHeight) { OpenWindow(u"GameWindowTest"); }
    ~GameWindowTest() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        DestroyClientSession();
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
};

}  // namespace gamewindowtest
