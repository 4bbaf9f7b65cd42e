#pragma once
// The game-information handlers through the pump: the own player (id 0x11) and the players around it, the
// game windows a test creates, and the journal, message boxes, HUD and sounds they reach, all emptied
// again after each test. The request task is suspended, so the requests a handler creates can be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/HudMarkerSet.h"
#include "client/itemwindows/JournalWindow.h"
#include "client/player/PlayerObject.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/GameInfoPump.h"
#include "client/session/tests/RequestTaskFixture.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace sessiontest {

template <class Record>
serialbuffer Body(const Record& record) {
    serialbuffer body;
    record.Serialize(body);
    return body;
}

// Whether the HUD armed the arrow pointing at the player.
inline bool DirectionArmed(PlayerObject& player) {
    return player.hudOverlay && static_cast<HudMarkerSet&>(*player.hudOverlay).IsDirectionArmed();
}

// The sounds asked for, in order.
class RecordingSounds : public SoundEffectTable {
  public:
    bool PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t, std::uint32_t, std::uintptr_t,
                std::int32_t, std::int32_t) override {
        played.emplace_back(category, entry);
        return false;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> played;
};

// A window that counts its refreshes and, for order checks, what the journal held when it was hidden.
class CountingWindow : public GameWindow {
  public:
    using GameWindow::GameWindow;
    void Refresh() override { ++refreshes; }
    void OnShow(bool shown, bool withSound) override {
        GameWindow::OnShow(shown, withSound);
        if (!shown) journalLinesWhenHidden = GetMessageLog().Entries().size();
    }
    int refreshes = 0;
    std::size_t journalLinesWhenHidden = 0;
};

class HandlerTest : public RequestTaskTest {
  protected:
    static constexpr std::uint32_t kOwnId = 0x11;

    HandlerTest() {
        GetGameState()->controlTimer.Control(0);
        own.playerId = static_cast<std::int32_t>(kOwnId);
        own.name = u"Own";
        GetGameState()->SetOwnPlayer(&own);
        session->SetPlayer(kOwnId, 1);
        auto recording = std::make_unique<RecordingSounds>();
        sounds = recording.get();
        GetViewState().soundEffects = std::move(recording);
        CreateReceiverTcb()->routine = GameInfoPump;
        GetRequestTask()->suspended = true;  // the follow-up requests stay to be looked at
    }
    ~HandlerTest() override {
        GetGameState()->SetOwnPlayer(nullptr);
        GetGameState()->playerList.clear();
        GameWindowRegistry::Destroy();
        GetMessageWindowQueue().Clear();
        GetMessageLog().Clear();
        HudAnimMessage::GetInstance().StopAll();
    }

    void Push(std::uint32_t id, const serialbuffer& body) {
        session->Connection(kqc_Freedom::kGameServer).Queue().Push(id, body);
    }
    template <class Record>
    void PushFrame(std::uint32_t id, const Record& record) {
        Push(id, Body(record));
        Frame();
    }

    // Another player near the own one.
    PlayerObject& AddPlayer(std::int32_t playerId, std::u16string name) {
        auto& player = others.emplace_back();
        player.object.playerId = playerId;
        player.object.name = std::move(name);
        player.tcb.pWork = &player.object;
        player.link.playerId = playerId;
        player.link.tcb = &player.tcb;
        GetGameState()->playerList.push_back(&player.link);
        return player.object;
    }

    template <class W = CountingWindow, class... Args>
    W& AddWindow(Args&&... args) {
        return static_cast<W&>(*testsupport::AddGameWindow(std::make_unique<W>(std::forward<Args>(args)...)));
    }
    // The journal exists for the whole game scene; a test that reads it creates it.
    JournalWindow& AddJournal() { return AddWindow<JournalWindow>(); }
    std::vector<std::u16string> JournalLines(std::uint32_t kind) const {
        std::vector<std::u16string> lines;
        for (const MessageLog::Entry& entry : GetMessageLog().Entries())
            if (entry.kind == kind) lines.push_back(entry.text);
        return lines;
    }

    // The own player record with its fixed places 1000 + place.
    void SetPlaces() {
        KQ_Player player;
        player.playerID = kOwnId;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session->SetPlayerRecord(player);
    }
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        EXPECT_TRUE(testsupport::StoreItemRecord(session->ItemStore(), id, bytes)) << id;
    }
    // The own player wears machine 2000 (template 410001) whose body has the durability left of 200.
    void WearMachine(std::int32_t bodyDurability) {
        if (session->PlayerRecord().FixedContainerIDs.front() != 1000) SetPlaces();
        LoadKindRows(session->Registry(), std::vector<VehicleTemplate>(2), 41);
        Store(1001, testsupport::RackBytes(1001, 120001, {{2000, 410001}}));
        KQ_ClientSimpleVector machine;
        machine._item_id = 2000;
        machine._item_template_id = 410001;
        machine._item_count = 1;
        machine._durability = {bodyDurability, 0, 0, 0, 0, 0, 200};
        serialbuffer bytes;
        machine.Serialize(bytes);
        Store(2000, bytes);
    }

    std::vector<std::u16string> RequestNames() {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : Requests()) names.push_back(tcb->name);
        GetRequestTask()->DeleteAllTcb();
        return names;
    }
    std::u16string ShownBoxText() const {
        const MessageWindow* box = GetMessageWindowQueue().Shown();
        return box ? box->Text() : u"";
    }

    struct OtherPlayer {
        PlayerObject object;
        tagQN_TCB tcb;
        PlayerLink link;
    };

    PlayerObject own;
    std::deque<OtherPlayer> others;
    RecordingSounds* sounds = nullptr;
};

}  // namespace sessiontest
