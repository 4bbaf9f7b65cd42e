#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/logon/LogonScene.h"
#include "client/logon/LogonTask.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionMessages.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiSpriteSheetRegistry.h"
#include "qn/input/QnInput.h"
#include "qn/string/QnString.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace logontest {

using gamewindowtest::AddNode;
using gamewindowtest::kScreenHeight;
using gamewindowtest::kScreenWidth;
using gamewindowtest::Layout;

constexpr int16_t kOpenX = kScreenWidth / 2 - 400;
constexpr int16_t kOpenY = kScreenHeight / 2 - 300;

// The logon as the scene machine runs it: the engine's scheduler with the "Main", "Logon" and 2D render
// tasks, the manual clock, the mouse and the logon's face and layout files in memory (the guideline with
// its two text boxes, the news and release-history panels with theirs). Frames are stepped by hand.
class LogonTest : public gamewindowtest::GameWindowTest {
  protected:
    LogonTest() : scoped_(clock) {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pInput = &input;
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotMain] = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend2D] = tasks.CreateTask(u"Rend2D", 0, 0x400, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRendWin] = tasks.CreateTask(u"RendWin", 0, 0x500, 0, 0, nullptr, nullptr);
        CUiFaceEntry face;
        face.faceId = 1014;
        files.AddFile("resource/DATA/DAT_0003/FACE_COMMON.FBD", UiWriteFaceFile({face}));
        face.faceId = 5011;
        files.AddFile("resource/DATA/DAT_0003/LOGON_FACE.FBD", UiWriteFaceFile({face}));
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& guideline = *layouts.emplace_back(Layout(100, 800, 600));
        AddNode<CUiEditBoxNode>(guideline, 200, 40, 40, 720, 300);
        AddNode<CUiEditBoxNode>(guideline, 201, 40, 360, 720, 120);
        for (uint32_t id : {103u, 104u}) {
            auto& info = *layouts.emplace_back(Layout(id, 800, 600));
            AddNode<CUiEditBoxNode>(info, 200, 40, 40, 720, 440);
        }
        auto& authorisation = *layouts.emplace_back(Layout(101, 800, 600));
        AddNode<CUiEditBoxNode>(authorisation, 200, 300, 300, 200, 20);
        AddNode<CUiEditBoxNode>(authorisation, 201, 300, 340, 200, 20);
        AddNode<CUiLabelNode>(authorisation, 202, 600, 560, 100, 20);
        AddNode<CUiGaugeNode>(authorisation, 203, 600, 20, 100, 20);
        auto& selection = *layouts.emplace_back(Layout(105, 800, 600));
        AddNode<CUiRadioGroupNode>(selection, 200, 0, 0, 0, 0);
        for (uint32_t slot : {0u, 1u}) {
            const auto row = static_cast<int16_t>(240 + 60 * slot);
            AddNode<CUiRadioButtonNode>(selection, 201 + slot, 300, row, 20, 20).groupId = 200;
            AddNode<CUiLabelNode>(selection, 203 + slot, 330, row, 200, 20);
        }
        auto& deletion = *layouts.emplace_back(Layout(110, 800, 600));
        AddNode<CUiLabelNode>(deletion, 200, 300, 200, 200, 20);
        AddNode<CUiCheckButtonNode>(deletion, 201, 300, 300, 20, 20);
        // The creation: the name box and the six radio groups with their members.
        auto& creation = *layouts.emplace_back(Layout(106, 800, 600));
        AddNode<CUiImageNode>(creation, 200, 400, 40, 360, 360);
        AddNode<CUiEditBoxNode>(creation, 201, 100, 60, 200, 20);
        const struct {
            uint32_t group, first, last;
        } groups[] = {{202, 203, 204}, {205, 206, 207}, {208, 209, 212},
                      {213, 214, 216}, {217, 218, 225}, {226, 227, 229}};
        for (const auto& group : groups) {
            AddNode<CUiRadioGroupNode>(creation, group.group, 0, 0, 0, 0);
            for (uint32_t radio = group.first; radio <= group.last; ++radio)
                AddNode<CUiRadioButtonNode>(creation, radio, static_cast<int16_t>(radio - 200), 100, 20, 20)
                    .groupId = group.group;
        }
        auto& parameters = *layouts.emplace_back(Layout(107, 800, 600));
        for (uint32_t slider : {201u, 203u, 205u}) {
            const auto row = static_cast<int16_t>(slider);
            AddNode<CUiLabelNode>(parameters, slider - 1, 100, row, 40, 20);
            auto& bar = AddNode<CUiScrollBarNode>(parameters, slider, 200, row, 340, 16);
            bar.rangeMin = 0;
            bar.rangeMax = 170;
        }
        auto& start = *layouts.emplace_back(Layout(108, 800, 600));
        AddNode<CUiRadioGroupNode>(start, 200, 0, 0, 0, 0);
        for (uint32_t radio = 201; radio <= 204; ++radio)
            AddNode<CUiRadioButtonNode>(start, radio, 500, static_cast<int16_t>(radio), 20, 20).groupId = 200;
        auto& confirm = *layouts.emplace_back(Layout(109, 800, 600));
        for (uint32_t label = 201; label <= 207; ++label)
            AddNode<CUiLabelNode>(confirm, label, 400, static_cast<int16_t>(label), 200, 20);
        // The message of the error panel, the queue position, the connecting panel's focus.
        for (uint32_t id : {111u, 102u, 112u})
            AddNode<CUiLabelNode>(*layouts.emplace_back(Layout(id, 800, 600)), 200, 100, 100, 600, 40);
        std::vector<const CUiLayout*> written;
        for (const auto& layout : layouts) written.push_back(layout.get());
        files.AddFile("resource/DATA/DAT_0003/LAYOUT_COMMON.LBD", UiWriteLayoutFile({}));
        files.AddFile("resource/DATA/DAT_0003/LOGON_LAYOUT.LBD", UiWriteLayoutFile(written));
    }
    ~LogonTest() override {
        tasks.DeleteAllTask();
        GameState& state = *GetGameState();
        for (tagQN_TASK*& task : state.tasks) task = nullptr;
        state.sceneResult = 0;
        state.GameSessionPhase = 0;
        state.skipGuideline = 0;
        state.currentScene = nullptr;
        CUiSpriteSheetRegistry::GetInstance().Clear();
        CUiManager::GetInstance().GetFaceRegistry().Clear();
        CUiManager::GetInstance().EnableInput();
    }

    // The logon scene as its start makes it.
    LogonScene& StartLogon() {
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotLogon] = CreateLogonTask();
        EXPECT_NE(state.tasks[GameState::SlotLogon], nullptr);
        return *GetLogonScene();
    }
    // One frame after the clock has moved on by ms.
    void Frame(uint64_t ms = 0) {
        clock.AdvanceMs(ms);
        tasks.ExecuteAllTask();
    }
    void Frames(int count, uint64_t ms = 0) {
        for (int i = 0; i < count; ++i) Frame(ms);
    }
    // The cursor at a place, the left button held or not.
    void Mouse(int32_t x, int32_t y, bool down) {
        window.SetCursorScreenPosition({x, y});
        input.mouseButtons[CQnInput::kHeld] = down ? 1u : 0u;
    }
    // One frame with the UI manager's pass, as the window-render task runs it.
    void UiFrame(uint64_t ms = 0) {
        Frame(ms);
        Manager().DrawAll();
    }
    // A press of the bottom-left or bottom-right button, released the frame after.
    void Press(bool right) {
        Mouse(right ? kScreenWidth - 80 : 80, kScreenHeight - 80, true);
        UiFrame();
        Mouse(0, 0, false);
        UiFrame();
    }
    // The code made current in the scene and its panel run until it has slid in.
    void SlideIn(LogonScene& scene, std::int32_t code) {
        scene.SetRequest(code);
        scene.TakeRequest();
        UiFrame();
        UiFrame();
        UiFrame();
        UiFrame(150);
        UiFrame();
    }
    // The "Com" task with its "Receiver", and the request task.
    void StartComAndRequestTasks() {
        GetGameState()->tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
        CreateReceiverTcb();
        GetGameState()->tasks[GameState::SlotRequest] = CreateRequestTask();
    }
    // Account 77 as the login server lists it: its character slots (0xFFFFFFFF an empty one), then an
    // entry for each of the characters.
    void ListAccount(const std::vector<std::uint32_t>& slots,
                     const std::vector<KQ_LoginPlayerInfo>& characters) {
        KQ_User user;
        user.userid = 77;
        for (std::uint32_t slot : slots) user.player_regist.emplace_back(slot, 77, KQ_Cluster());
        serialbuffer body;
        user.Serialize(body);
        ClientSession& session = *GetClientSession();
        session.Connection(kqc_Freedom::kLoginServer).Queue().Push(msg::NotifyUserInfo::id, body);
        KQ_User into;
        ASSERT_TRUE(session.NotifyUserInfo(into));
        for (const KQ_LoginPlayerInfo& entry : characters) ASSERT_EQ(session.UpdatePlayerEntry(entry), 1);
    }
    // A character of the account: its id and name.
    static KQ_LoginPlayerInfo Character(std::uint32_t id, std::u16string name) {
        KQ_LoginPlayerInfo entry;
        entry._player.playerID = id;
        entry._player.name = std::move(name);
        return entry;
    }
    bool HasTcb(tagQN_TASK* task, const char16_t* name) const {
        return task && tasks.SearchTcb(task, name) != nullptr;
    }
    tagQN_TASK* Task(GameState::TaskSlot slot) const { return GetGameState()->tasks[slot]; }

    QnManualClock clock{1000 * 10000000ull, 0};
    CQnTask tasks;
    CQnInput input;

  private:
    QnScopedClock scoped_;
};

}  // namespace logontest
