#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;
struct tagQN_STATEBLOCK;
struct tagQN_TASK;
struct tagQN_TEXTURE;

// The blob shadows of the players near the own player: each frame a grey ellipsoid per player is drawn
// into a 1024 x 1024 texture, seen from a light camera straight above the own player; the ground renderer
// lays the texture onto the terrain through the same camera. Two tasks: "shadow_mgr", whose TCB
// registers the frame's shadows, and "ShadowTextureTask", which draws them between its begin and end.

// The shadow texture and the render states of the pass.
class ShadowRenderTarget {
  public:
    static constexpr uint32_t kShadowColour = 0xFFC0C0C0;
    static constexpr uint32_t kClearColour = 0xFFFFFFFF;

    virtual ~ShadowRenderTarget() { Release(); }
    bool Create(uint32_t width, uint32_t height);
    void Release();
    // The states captured and applied, the texture the target, cleared white, the scene begun.
    void BeginPass();
    void EndPass();

    tagQN_TEXTURE* Texture() const { return texture_; }
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }

  private:
    tagQN_TEXTURE* texture_ = nullptr;
    uint32_t width_ = 0, height_ = 0;
    tagQN_STATEBLOCK* block_ = nullptr;
};

class ShadowManager {
  public:
    virtual ~ShadowManager();

    tagQN_TASK* textureTask = nullptr;
    ShadowRenderTarget target;
};

namespace shadow_orders {
constexpr uint32_t kShadowTask = 0x3000001, kTextureTask = 0x3000002;
constexpr uint32_t kRegister = 16, kSetViewport = 1, kBegin = 16, kSphereStream = 255, kPlayerShadow = 256,
                   kEnd = 0xEFFF, kDeleteViewport = 0xF000, kRestoreViewport = 0xF001;
}  // namespace shadow_orders

// The "shadow_mgr" task, made with its texture task and the sphere when there is none; null when it
// cannot be made.
tagQN_TASK* CreateShadowManagerTask(uint32_t shadowOrder, uint32_t textureOrder);
void DeleteShadowTask();
// The shadow texture; null without the task or its texture.
tagQN_TEXTURE* GetShadowTexture();
// The light camera's matrices of this frame: 500 above the own player looking down, covering the shadow
// area, depth from 1 to 2000 below it.
void ComputeShadowLightMatrix(tagQN_4DMATRIX& projection, tagQN_4DMATRIX& view);
// A shadow TCB for the player at the transform, squared distance away: false when it does not fit the
// area (the players farther away are not tried) or the player's draw element has no root frame.
bool RegisterPlayerShadow(const tagQN_3DQST& transform, const PlayerObject& player, float distanceSq);
// The side of the square the light camera covers: 73 on foot, 128 in a machine, 1024 before any frame.
int32_t ShadowAreaSize();
// The module's state as at start (the task must have been deleted), for tests.
void ResetShadowState();
