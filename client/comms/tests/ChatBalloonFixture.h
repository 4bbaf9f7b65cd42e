#pragma once
// The world of a chat balloon: a speaker near the own player in front of the camera, the fonts and the
// tasks the balloons and the server message draw with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/comms/ChatMessageWork.h"
#include "client/core/OptionSettings.h"
#include "client/core/WindowsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/PlayerObject.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/ScopedPort.h"

namespace balloontest {

constexpr std::int32_t kSpeaker = 8;
constexpr std::uint32_t kFirstFaction = 0x1000000;
constexpr std::uint32_t kSecondFaction = 0x2000000;
constexpr float kHeadLift = 0.4f;

// The journal, and window 246 of the height given.
class Journal final : public WindowsPort {
  public:
    void PostJournalMessage(const std::u16string& text, std::uint32_t kind) override {
        lines.emplace_back(text, kind);
    }
    std::int32_t WindowHeight(std::int32_t id) const override { return id == 246 ? bottomWindowHeight : 0; }
    std::vector<std::pair<std::u16string, std::uint32_t>> lines;
    std::int32_t bottomWindowHeight = 0;
};

class Camera final : public WorldViewPort {
  public:
    explicit Camera(tagQN_VIEWPORT* viewport) : viewport_(viewport) {}
    tagQN_VIEWPORT* GameSceneViewport(GameState&) override { return viewport_; }

  private:
    tagQN_VIEWPORT* viewport_;
};

// The own player at the camera (0, -100, 0) looking along +y, a speaker Bo on foot whose human model's
// attach point 0 is its root frame, the font of the metrics given, the "Communication" task, a display
// time of 5 seconds and the manual clock at 60 frames a second.
class BalloonWorld : public modeltest::ModelTest {
  protected:
    BalloonWorld(std::unique_ptr<QnDeviceBackEnd> backEnd, std::uint32_t width, std::uint32_t height,
                 tagQN_FONTSET::Metrics metrics)
        : ModelTest(std::move(backEnd), width, height),
          saved_(*QN::g_pGlobal),
          fonts(*graphics, drawer, metrics) {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pDraw2D = &drawer;
        EXPECT_EQ(fonts.ApplyFont(u"common16font.dds", 16), 1);
        g.pFontSet = &fonts;
        g.screenWidth = width;
        g.screenHeight = height;
        g.frameRate = 60.0f;
        g.pTask = &tasks;
        GameState& state = *GetGameState();
        task = tasks.CreateTaskEx(u"Communication", nullptr, 6, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotCommunication] = task;
        state.controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
        own.playerId = 7;
        own.flags = kFirstFaction;
        own.pose.translation = {0, -100, 0};
        state.SetOwnPlayer(&own);
        speaker.playerId = kSpeaker;
        speaker.name = u"Bo";
        speaker.flags = kFirstFaction;
        link.playerId = kSpeaker;
        link.tcb = tasks.CreateTaskEx(u"Player", nullptr, 0x30000, 0, 0, nullptr, nullptr)
                       ->CreateTcbEx(u"PlayerTcb", nullptr, &speaker, 0, 0, nullptr, nullptr);
        state.playerList = {&link};
        GetOptionSettings()->utteranceDisplayTime.value = 5.0f;

        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"stand.AET"}};
        files.AddFile("resource/OBJECT/human.bin", testsupport::WritePartFile(parts));
        testsupport::HumanModelFileFixture file;
        file.attachPoints = {{0, 0, 0}};
        files.AddFile("resource/OBJECT/OBJ_0001/Human_M.hmd", testsupport::WriteHumanModelFile(file));
        speaker.humanModel = std::make_unique<HumanModel>();
        EXPECT_TRUE(speaker.humanModel->LoadModelFile(u"resource/OBJECT/OBJ_0001/Human_M.hmd"));
        PlaceSpeaker({0, 400, 0});
    }
    ~BalloonWorld() override {
        speaker.humanModel.reset();
        GetGameState()->playerList.clear();
        GetGameState()->SetOwnPlayer(nullptr);
        tasks.DeleteAllTask();
        DestroyOptionSettings();
        *QN::g_pGlobal = saved_;
    }

    // The speaker's head is its root frame raised by the 0.4 on foot.
    void PlaceSpeaker(tagQN_3DVECTOR head) {
        speaker.humanModel->GetCurrentDET()->root->world =
            tagQN_4DMATRIX::Translation({head.x, head.y, head.z - kHeadLift});
    }
    std::vector<tagQN_TCB*> Balloons() {
        std::vector<tagQN_TCB*> found;
        for (tagQN_TCB* tcb : task->Tcbs())
            if (tcb->name == u"DrawLocalChatMessage" && !tcb->IsDeleted()) found.push_back(tcb);
        return found;
    }
    static ChatMessageWork& Work(tagQN_TCB* tcb) { return *static_cast<ChatMessageWork*>(tcb->pWork); }
    // One frame; the strings it drew.
    std::vector<QnDraw2DRecord> Frame() {
        clock.Advance100ns(166'667);
        const std::size_t before = drawer.Records().size();
        tasks.ExecuteAllTask();
        std::vector<QnDraw2DRecord> strings;
        for (std::size_t i = before; i < drawer.Records().size(); ++i)
            if (drawer.Records()[i].kind == QnDraw2DRecord::Kind::String)
                strings.push_back(drawer.Records()[i]);
        return strings;
    }

    tagQN_GLOBAL saved_;
    CQnDraw2D drawer{*graphics};
    tagQN_FONTSET fonts;
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    CQnTask tasks;
    tagQN_TASK* task = nullptr;
    PlayerObject own;
    PlayerObject speaker;
    PlayerLink link;
    Journal journal;
    Camera camera{viewport};
    ScopedPort<WindowsPort> installedJournal{&journal};
    ScopedPort<WorldViewPort> installedCamera{&camera};
};

}  // namespace balloontest
