#pragma once
// The HUD widgets' fixture with a camera at the origin looking along +y (z up) as the game scene's
// viewport, the "Rend2D" task the overlays post their draws into, and other players placed in the world.
#include <cmath>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/hud/tests/HudWidgetFixture.h"
#include "client/player/PlayerObject.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/ScopedPort.h"

namespace hudtest {

class HudOverlayTest : public HudWidgetTest {
  protected:
    HudOverlayTest() {
        tagQN_VIEWPORT* viewport = graphics->CreateViewport(u"camera", 1, {}, 1);
        viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        viewport->SetViewRH({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        view_.viewport = viewport;
        State().tasks[GameState::SlotRend2D] =
            tasks.CreateTask(u"Rend2D", 0, 0x7000000, 0, 0, nullptr, nullptr);
    }

    // Another player at the world point, listed at the distance.
    PlayerObject* Place(uint32_t id, tagQN_3DVECTOR at, float distance) {
        PlayerObject* player = Other(id);
        player->pose.translation = at;
        player->tcbLink->distanceSq = distance * distance;
        return player;
    }
    // The draws posted into "Rend2D" by name, then dropped.
    std::vector<std::u16string> TakeDraws() {
        std::vector<std::u16string> names;
        tagQN_TASK* render = Task(GameState::SlotRend2D);
        for (tagQN_TCB* tcb : render->Tcbs()) {
            names.push_back(tcb->name);
            render->DeleteTcb(tcb, 0);
        }
        return names;
    }

  private:
    struct View : WorldViewPort {
        tagQN_VIEWPORT* GameSceneViewport(GameState&) override { return viewport; }
        tagQN_VIEWPORT* viewport = nullptr;
    } view_;
    ScopedPort<WorldViewPort> installedView_{&view_};
};

}  // namespace hudtest
