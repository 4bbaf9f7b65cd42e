#pragma once

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

struct tagQN_TEXTURE;

// The radar window (259): it owns the texture the radar renders into and shows it. Its controls (the four
// ranges, the range in metres, the crowding gauge) join it with the window framework.
class RadarWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = window_id::kRadar;
    static constexpr unsigned kTextureSize = 256;

    RadarWindow();
    ~RadarWindow() override;

    // The radar picture; null without graphics.
    tagQN_TEXTURE* Texture() const { return texture_; }

  private:
    tagQN_TEXTURE* texture_ = nullptr;
};
