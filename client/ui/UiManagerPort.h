#pragma once

#include "client/core/UiPort.h"

// The UI manager in the client hub. It holds no manager of its own: each call goes to the manager of the
// moment, which tests destroy and make again.
class UiManagerPort final : public UiPort {
  public:
    void ResetDrawOrder() override;
    void StepDrawOrder() override;
    void DrawAll() override;
    void DrawIme(tagQN_STATEBLOCK* block) override;
    void DrawCursor() override;
    void DrawToolTip() override;
    tagQN_SHADER* GetLineVertexShader() override;
    void ReleaseLineVertexShader() override;
    bool HasTopWindow() const override;
};
