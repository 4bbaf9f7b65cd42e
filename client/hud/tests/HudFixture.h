#pragma once
// The HUD on the headless engine: the players' world (the own player at the origin, the scheduler, the
// manual clock), recording graphics with the 2D drawer and sprite set, the mouse, the asset library with a
// scripted picking checker, the windows the commands open, and chat lines caught where the chat code
// would send them. The command registry is filled afresh and the selection emptied for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/comms/ChatSend.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/hud/CommandRegistry.h"
#include "client/hud/TargetSelection.h"
#include "client/hud/WorldPicking.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/input/QnInput.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/GameWindows.h"
#include "tests/support/PlayerWorld.h"

namespace hudtest {

constexpr int16_t kScreenWidth = 800, kScreenHeight = 600;

// Targets under the cursor, in the order the checker would rank them, each at a distance; the picks
// and highlights asked for are kept.
class ScriptedPicking : public CXmPickingChecker {
  public:
    struct Pick {
        float limit;
        std::uint32_t mask;
        bool operator==(const Pick&) const = default;
    };

    // A target of the kind at the distance whose user data is the given object.
    void Add(std::uint32_t kind, void* userData, float distance = 1.0f) {
        auto target = std::make_unique<CXmObjectData>();
        target->Initialize(&frame_, kind, 0);
        target->userData = userData;
        targets_.push_back({std::move(target), distance});
    }
    void RemoveAll() { targets_.clear(); }

    bool CheckPicking(const tagQN_2DVECTOR&, CXmObjectData** out, float limit, std::uint32_t mask) override {
        picks.push_back({limit, mask});
        for (const Target& target : targets_) {
            if ((target.data->TargetType() & mask) && target.distance <= limit) {
                *out = target.data.get();
                return true;
            }
        }
        return false;
    }
    void DrawHighlight(std::uint32_t colour, float limit, std::uint32_t mask) override {
        highlights.push_back({colour, limit, mask});
    }

    struct Highlight {
        std::uint32_t colour;
        float limit;
        std::uint32_t mask;
        bool operator==(const Highlight&) const = default;
    };
    std::vector<Pick> picks;
    std::vector<Highlight> highlights;

  private:
    struct Target {
        std::unique_ptr<CXmObjectData> data;
        float distance;
    };
    tagQNF_FRAME frame_;
    std::vector<Target> targets_;
};

// The own player's data is the client session's, as in the client.
class HudSession : public testsupport::PlayerSessionStub {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return GetClientSession(); }
};

class HudTest : public testsupport::PlayerWorld {
  protected:
    HudTest() {
        SessionPort::Install(&hudSession);
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/font_window.rss", "ZENABLE = FALSE;");
        // The marker's texture: 128 x 128, one colour.
        files.AddFile("SPRITE/cursor.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 128, 128, 1,
                                                        std::vector<uint8_t>(128 * 128 * 4, 0xFF)));
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        backEnd->keepCalls = true;
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), kScreenWidth, kScreenHeight);
        g.pGraphics = graphics.get();
        g.screenWidth = g.backBufferWidth = kScreenWidth;
        g.screenHeight = g.backBufferHeight = kScreenHeight;
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer.get();
        sprites = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer);
        g.pSpriteSet = sprites.get();
        g.pInput = &input;
        ClearMouse();
        CXmRootManager::Start();
        auto checker = std::make_unique<ScriptedPicking>();
        picking = checker.get();
        CXmRootManager::GetInstance().GetObjectManager()->SetPickingChecker(std::move(checker));
        own = Own();
        State().SetOwnPlayer(own);
        SetChatLineSink([this](const ChatLine& line) { chat.push_back(line); });
        GetMessageLog().Clear();
        CommandRegistry::GetInstance().Init();
        TargetSelection::GetInstance().Clear();
    }
    ~HudTest() override {
        TargetSelection::GetInstance().Clear();
        SetChatLineSink(nullptr);
        if (CUiManager* manager = CUiManager::Existing()) manager->toolTip = nullptr;
        GameWindowRegistry::Destroy();
        CXmRootManager::Destroy();
        DestroyClientSession();
        sprites.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
        SessionPort::Install(&session);
    }

    // A plain game window of the id, hidden.
    GameWindow* AddWindow(std::int32_t id) {
        return testsupport::AddGameWindow(std::make_unique<GameWindow>(id));
    }
    // The own player in a machine.
    void Board() {
        testsupport::ArmedGun gun;
        ASSERT_TRUE(testsupport::ArmPlayer(*GetClientSession(), gun));
    }
    void ClearMouse() {
        for (std::uint32_t& word : input.mouseButtons) word = 0;
    }
    // One frame with the left button in the state (went down, went up, or double-clicked).
    void ClickFrame(CQnInput::State state) {
        input.mouseButtons[state] = 1;
        Frame();
        ClearMouse();
    }
    std::int32_t Run(const CommandTokens& line) {
        CommandTokens tokens = line;
        return CommandRegistry::GetInstance().Dispatch(tokens);
    }
    // A command whose window is shown the frame after: the command, then that frame.
    std::int32_t RunThenFrame(const CommandTokens& line) {
        const std::int32_t result = Run(line);
        Frame();
        return result;
    }
    TargetSelection& Selection() { return TargetSelection::GetInstance(); }

    HudSession hudSession;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_SPRITESET> sprites;
    CQnInput input;
    ScriptedPicking* picking = nullptr;
    PlayerObject* own = nullptr;
    std::vector<ChatLine> chat;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace hudtest
