/*
 * Draws the frame rate and the server names as text over the picture, and keeps two draw counters
 * in the task's data. The drawing entry selects its own font and state block, draws the rate, then
 * the server lines, and puts both settings back. Font and state block are shared engine state, so
 * a new exit between saving and restoring would leak them into later drawing.
 */
#include "client/render/DebugOverlay.h"

#include <cstdio>
#include <string>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/render/RenderChains.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/task/QnTask.h"

namespace {

constexpr uint32_t kRateColour = 0xFF00FF00;
constexpr uint32_t kServerColour = 0xFF80FF00;
constexpr int32_t kServerLineFont = 10;
constexpr int32_t kLinePitch = 10;

struct DrawCounters {
    uint32_t sprites = 0;
    uint32_t strings = 0;
};

void MakeCurrent(tagQN_STATEBLOCK* block) {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->MakeStateBlockCurrent(0, block);
}

std::u16string Widened(const std::string& narrow) { return platform::Cp932ToUtf16(narrow); }

void DrawServerLines(tagQN_FONTSET& fonts) {
    const SessionServerNames servers = SessionPort::Get().ServerNames();
    const std::u16string group = Widened(servers.serverGroup);
    // An empty group name switches off all five lines, even when the single servers have names.
    if (group.empty()) return;
    // The group uses the caller's font at height 0; the four servers follow in font 10 at heights
    // 10, 20, 30 and 40.
    DrawRightAlignedText(0, group.c_str(), kServerColour, nullptr);
    const int32_t savedFont = fonts.GetExtraFont();
    fonts.SetExtraFont(kServerLineFont);
    const std::u16string lines[] = {
        u"Info:" + Widened(servers.infoServer),
        u"Login:" + Widened(servers.loginServer),
        u"Comms:" + Widened(servers.cmsServer),
        u"Game:" + Widened(servers.gameServer),
    };
    int32_t y = kLinePitch;
    for (const std::u16string& line : lines) {
        DrawRightAlignedText(y, line.c_str(), kServerColour, nullptr);
        y += kLinePitch;
    }
    fonts.SetExtraFont(savedFont);
}

}  // namespace

// The data block is sized for DrawCounters, the layout StoreDrawCounters later writes through the
// task's data pointer.
tagQN_TASK* CreateDebugOverlayTask(const char16_t* name, uint32_t order) {
    return QN::g_pGlobal->pTask->CreateTask(name, sizeof(DrawCounters), order, 0, 0, InitRendDbgTask,
                                            nullptr);
}

void InitRendDbgTask(tagQN_TASK* task) { CreateChainTcbs(task); }

void StoreDrawCounters(tagQN_TASK* task, uint32_t sprites, uint32_t strings) {
    if (task && task->pData) *static_cast<DrawCounters*>(task->pData) = {sprites, strings};
}

void RendFps() {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!fonts) return;
    const int32_t savedFont = fonts->GetExtraFont();
    fonts->SetExtraFont(0);
    // Without graphics the saved block is null and both MakeCurrent calls do nothing, but the text
    // is still handed to the font set.
    tagQN_STATEBLOCK* savedBlock = graphics ? graphics->CurrentStateBlock(0) : nullptr;
    MakeCurrent(GetGameState()->stateBlocks[1]);

    char rate[32];
    std::snprintf(rate, sizeof rate, "%0.3fFPS", QN::g_pGlobal->frameRate);
    fonts->DrawString(0, 0, Widened(rate).c_str(), kRateColour, nullptr);
    DrawServerLines(*fonts);

    fonts->SetExtraFont(savedFont);
    MakeCurrent(savedBlock);
}

void DrawRightAlignedText(int32_t y, const char16_t* text, uint32_t colour, tagQN_STATEBLOCK* block) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts || !text || !*text) return;
    tagQN_FX2DVECTOR size;
    fonts->GetStringRectSize(text, size);
    // The width is made signed before the subtraction, so text wider than the screen starts at a
    // negative x and keeps its right edge in place. A 200 pixel text on a 1280 pixel screen starts
    // at 1080.
    const int32_t x = static_cast<int32_t>(QN::g_pGlobal->backBufferWidth) - size.x;
    fonts->DrawString(x, y, text, colour, block);
}
