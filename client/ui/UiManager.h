#pragma once

#include <cstdint>

#include "client/core/UiPort.h"

struct tagQN_STATEBLOCK;

// A cursor set: draws its current cursor.
class CUiCursorSet {
  public:
    virtual ~CUiCursorSet() = default;
    virtual void DrawCurrent() = 0;
};

// A tool tip shown now: draws itself.
class CUiToolTip {
  public:
    virtual ~CUiToolTip() = default;
    virtual void Draw() = 0;
};

// The UI manager as the 2D chain calls it through its port. The toolkit's windows and input method join
// it as they are built; until then DrawAll and DrawIme have nothing to draw.
class CUiManager final : public UiPort {
  public:
    static CUiManager& GetInstance();

    void ResetDrawOrder() override;
    void StepDrawOrder() override;
    void DrawAll() override {}
    void DrawIme(tagQN_STATEBLOCK* /*block*/) override {}
    // The cursor set's current cursor, and the tool tip shown now.
    void DrawCursor() override {
        if (cursorSet) cursorSet->DrawCurrent();
    }
    void DrawToolTip() override {
        if (toolTip) toolTip->Draw();
    }
    // The blocks the controls draw with: the plain one and the window font's.
    void SetStateBlocks(tagQN_STATEBLOCK* plain, tagQN_STATEBLOCK* font) {
        plainBlock = plain;
        fontBlock = font;
    }

    CUiCursorSet* cursorSet = nullptr;
    CUiToolTip* toolTip = nullptr;
    tagQN_STATEBLOCK* plainBlock = nullptr;
    tagQN_STATEBLOCK* fontBlock = nullptr;
};

// The 2D draw order of the controls: reset to the farthest (0xFFFF), and each step one nearer.
void UiResetDrawOrder();
void UiStepDrawOrder();
