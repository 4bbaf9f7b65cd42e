#pragma once
// The client as the request TCBs see it, on the headless engine: a scheduler with the "Com", request and
// window-render tasks in the game state, the client session with an error-message table (row n has the
// shown code n) and, for the tests that need one, a game server on loopback.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/masterdata/TemplateFileWriter.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/sheetwindows/SysErrMsgBox.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/peers/GameServerPeer.h"

namespace sessiontest {

class RequestTaskTest : public testing::Test {
  protected:
    static constexpr std::uint32_t kErrorRows = 140;

    RequestTaskTest() {
        savedScheduler_ = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        GameState* state = GetGameState();
        // Before the request task, so a box raised in a frame is still there after it.
        state->tasks[GameState::SlotRendWin] = tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
        state->tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
        state->tasks[GameState::SlotRequest] = CreateRequestTask();
        session = GetClientSession();
        session->SetProtocolKey(kTestKey, TestTable());
        std::vector<ErrorMessageEntry> rows(kErrorRows);
        for (std::uint32_t i = 0; i < kErrorRows; ++i) {
            rows[i].shownCode = i;
            rows[i].text = u"row";
        }
        serialbuffer file = WriteTemplateFile(rows);
        session->Registry().ReadErrorMessageTable(file);
    }

    ~RequestTaskTest() override {
        // The "Com" task's end destroys the session.
        tasks.DeleteAllTask();
        GameWindowRegistry::Destroy();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler_;
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) tasks.ExecuteAllTask();
    }

    std::vector<tagQN_TCB*> Requests() const { return GetRequestTask()->Tcbs(); }

    // The codes of the system error boxes waiting to be shown.
    std::vector<std::int32_t> BoxCodes() const {
        std::vector<std::int32_t> codes;
        for (tagQN_TCB* box : GetGameState()->tasks[GameState::SlotRendWin]->Tcbs()) {
            if (box->name == u"SysErrMsgBox")
                codes.push_back(static_cast<SysErrMsgBoxWork*>(box->pWork)->code);
        }
        return codes;
    }

    // Connects the session's game-server connection to the peer.
    bool ConnectGameServer() {
        return session->ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                             static_cast<std::int16_t>(peer.Port())) &&
               peer.Accept() && Eventually([&] {
                   return session->GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected;
               });
    }

    CQnTask tasks;
    ClientSession* session = nullptr;
    testpeers::GameServerPeer peer{TestKeys()};

  private:
    CQnTask* savedScheduler_ = nullptr;
};

}  // namespace sessiontest
