#pragma once

#include "client/core/ClientHub.h"

struct tagQN_SHADER;
struct tagQN_STATEBLOCK;

// What the 2D render chain asks of the UI manager: the controls' draw order, the windows, the input
// method, the cursor and the tool tip. Without the UI nothing is drawn and no order is set.
class UiPort : public HubPort<UiPort> {
  public:
    // The 2D draw order of the controls: reset to the farthest, and each step one nearer.
    virtual void ResetDrawOrder() {}
    virtual void StepDrawOrder() {}
    virtual void DrawAll() {}
    virtual void DrawIme(tagQN_STATEBLOCK* /*block*/) {}
    virtual void DrawCursor() {}
    virtual void DrawToolTip() {}
    // The shared line vertex shader "line.vso", made on first use; the release deletes it. Without the
    // UI there is none.
    virtual tagQN_SHADER* GetLineVertexShader() { return nullptr; }
    virtual void ReleaseLineVertexShader() {}
    // Whether a window is on top of the UI (then the game's own input is held back entirely).
    virtual bool HasTopWindow() const { return false; }
};
