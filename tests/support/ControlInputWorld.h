#pragma once
// The control input on the headless engine: the engine's input devices, a headless window whose cursor a
// test places, an 800 x 600 display, and in the game state an object data manager (loaded from empty link
// files) holding the control input.
#include <gtest/gtest.h>

#include <cstdint>

#include "client/core/GameState.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "platform/window/HeadlessWindow.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/input/QnInput.h"
#include "tests/support/ObjectDataFiles.h"

namespace testsupport {

class ControlInputWorld : public testing::Test {
  protected:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;

    ControlInputWorld() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pPath = &paths;
        QN::g_pGlobal->pInput = &input;
        QN::g_pGlobal->pWindow = &window;
        QN::g_pGlobal->screenWidth = kWidth;
        QN::g_pGlobal->screenHeight = kHeight;
        AddEmptyLinkFiles(files);
        objects.Load();
        GetGameState()->objectDataManager = &objects;
    }
    ~ControlInputWorld() override {
        GetGameState()->objectDataManager = nullptr;
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }

    ControlInput& Control() { return *objects.GetControlInput(); }
    // A key or mouse button active in one of the engine's states (0 held, 1 went down, 2 went up, 3 the
    // fourth).
    void Key(uint8_t code, int state = CQnInput::kHeld) { input.keyboard[state][code] = CQnInput::kActive; }
    void Mouse(uint32_t mask, int state = CQnInput::kHeld) { input.mouseButtons[state] |= mask; }
    void ReleaseAll() { input = CQnInput{}; }
    void PointAt(int32_t x, int32_t y) { window.SetCursorScreenPosition({x, y}); }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    CQnInput input;
    platform::HeadlessWindow window;
    ObjectDataManager objects;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace testsupport
