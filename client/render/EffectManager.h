#pragma once

// The owner of the client's effects, in the game state. The chains call its two render entries once a
// frame; the effects join it as they are built, so for now it has none to render.
class EffectManager {
  public:
    // Inside the effects chain's scene, with device fog off; leaves the two current-state-block slots
    // restored and cleared.
    void Render3D();
    // Draws nothing.
    void Render2D() {}
};
