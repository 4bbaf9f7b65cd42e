/*
 * Draws the picking highlight for a limited number of frames. The creator copies its settings into
 * a HighlightWork block, and the TCB's function reads them back through CurrentWork, counting its
 * runs there until it deletes itself.
 */
#include "client/hud/HighlightScan.h"

#include "client/core/GameState.h"
#include "client/player/PlayerTcbs.h"
#include "client/xm/XmPicking.h"
#include "qn/task/QnTask.h"

namespace {
constexpr std::uint32_t kHighlightColour = 0xff00ffff;
constexpr std::uint32_t kOrder = 255;

// The creator fills this block by position, so a change in the order of the fields must be made
// there too.
struct HighlightWork {
    std::uint32_t colour = kHighlightColour;
    float radius = 0.0f;
    std::uint32_t kindMask = 0;
    std::uint32_t frameLimit = 0;
    std::uint32_t frameCount = 0;
};

void DrawHighLightItemTcb() {
    HighlightWork& work = CurrentWork<HighlightWork>();
    if (work.frameCount < work.frameLimit) {
        if (CXmPickingChecker* checker = GetPickingChecker())
            checker->DrawHighlight(work.colour, work.radius, work.kindMask);
        // Counted even without a picking checker, so the TCB still ends.
        ++work.frameCount;
    }
    // Tested after counting: with a limit of 3 the third run draws and ends the TCB, while a limit
    // of 0 ends it on the first run with nothing drawn.
    if (work.frameCount >= work.frameLimit) QnDeleteCurrentTcb();
}
}  // namespace

tagQN_TCB* CreateDrawHighLightItemTcb(std::uint32_t /*unused*/, float radius, std::uint32_t kindMask,
                                      std::uint32_t frames) {
    tagQN_TASK* task = FindGameTask(GameState::SlotRend3DGs);
    if (!task) return nullptr;
    return task->CreateTcbWith<HighlightWork>(u"DrawHighLightItem", kOrder, DrawHighLightItemTcb,
                                              HighlightWork{kHighlightColour, radius, kindMask, frames, 0});
}
