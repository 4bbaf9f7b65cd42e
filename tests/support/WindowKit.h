#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"
#include "tests/support/LayoutBuilding.h"
#include "tests/support/RecordingScreen.h"

namespace testsupport {

// What a window's test does with it, on the screen the engine has (recording or OpenGL): its layouts and
// faces loaded as the client loads them (written by our writers, read by our readers), the window made,
// created from its layout and shown, clicks and keys through the UI manager, and what came out: the
// recorded draw list, the requests the session was asked to send, the player data it read. The windows,
// the registries, the UI manager, the session and the game state go with the kit.
class WindowKit {
  public:
    explicit WindowKit(QnMemoryFileSystem& files);
    ~WindowKit();
    WindowKit(const WindowKit&) = delete;
    WindowKit& operator=(const WindowKit&) = delete;

    void LoadLayouts(const std::vector<std::unique_ptr<CUiLayout>>& layouts);
    void LoadFaces(const std::vector<CUiFaceEntry>& entries);
    // The sample resource set in the file system, and its UI of the game scene (faction "TS") loaded as the
    // game loads it.
    void LoadSampleUi();

    // The window made with the arguments, created from its layout, handed to the UI manager and shown.
    template <class W, class... Args>
    W& Open(Args&&... args) {
        auto made = std::make_unique<W>(std::forward<Args>(args)...);
        made->Create();
        W& window = static_cast<W&>(*Manager().AddWindow(std::move(made)));
        window.Show();
        return window;
    }

    // Input as the message chain hands it to the UI manager; the answer is the manager's.
    int Send(uint32_t message, int16_t x = 0, int16_t y = 0, uintptr_t wParam = 0);
    // A press and a release of the left button at the point of the screen, or at the middle of the control.
    void ClickAt(int16_t x, int16_t y);
    void Click(const CUiControl& control);
    void Type(std::u16string_view text);
    void PressKey(uint32_t virtualKey);

    // The request task the session's requests go to; made by the first call.
    tagQN_TASK& RequestTask();
    // The names of the requests waiting in the request task, in the order they were made.
    std::vector<std::u16string> Requests() const;
    // The work of the request at the position.
    template <class Work>
    const Work& RequestWork(std::size_t index) const {
        return *static_cast<const Work*>(static_cast<const void*>(RequestAt(index).pWork));
    }
    // The player data the windows read.
    ClientSession& Session() { return *GetClientSession(); }

    CUiManager& Manager() { return CUiManager::GetInstance(); }
    GameWindowRegistry& Registry() { return GameWindowRegistry::GetInstance(); }
    // The ids of the UI manager's windows, front first.
    std::vector<int32_t> WindowIds() const;
    static std::vector<uint32_t> ChildIds(const CUiWindow& window);

  private:
    const tagQN_TCB& RequestAt(std::size_t index) const;

    QnMemoryFileSystem& files_;
    CQnTask tasks_;
    CQnTask* savedScheduler_;
    tagQN_TASK* requestTask_ = nullptr;
};

// The kit on the recording screen with the headless application window: the draw list is the 2D drawer's
// records.
class WindowKitTest : public testing::Test, public RecordingScreen, public WindowKit {
  public:
    static constexpr int16_t kScreenWidth = 800, kScreenHeight = 600;

  protected:
    WindowKitTest();

    // One drawing pass of every window; the records it made.
    std::vector<QnDraw2DRecord> DrawFrame();
    // The texts of a drawing pass, in drawing order.
    std::vector<std::u16string> DrawnTexts();
};

}  // namespace testsupport
