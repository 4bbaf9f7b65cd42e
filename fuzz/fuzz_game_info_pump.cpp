// The game-information pump fed untrusted messages: the first byte picks the message among those the pump
// handles, the rest is its body. The handlers run in the scheduler as in the game, with the own player,
// two players around it, a trade, the game windows they reach and the hooks of the login chain; whatever the
// server sends, the next message must find the client in one piece.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/app/ClientHubInstall.h"
#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/hud/HudAnimMessage.h"
#include "client/itemwindows/JournalWindow.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/GameInfoPump.h"
#include "client/session/PlayerPresence.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionItemEvents.h"
#include "client/session/WorldItemPresence.h"
#include "client/sheetwindows/DebugConsoleWindow.h"
#include "client/sheetwindows/DebugInfoWindow.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/ShippedFiles.h"

namespace {

// The ids the pump has a handler for, in table order.
const std::vector<std::uint32_t>& HandledIds() {
    static const std::vector<std::uint32_t> ids = [] {
        std::vector<std::uint32_t> handled;
        for (std::uint32_t i = 0; i < kGameInfoIds; ++i) {
            if (GameInfoHandlers()[i]) handled.push_back(kFirstGameInfoId + i);
        }
        return handled;
    }();
    return ids;
}

// The message with the record as its body, when the pump handles the message and the record is one.
template <class Record>
void AddSeed(std::vector<std::string>& seeds, std::uint32_t id, const Record& record) {
    if constexpr (std::is_base_of_v<MessageRecord, Record>) {
        const auto& ids = HandledIds();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != id) continue;
            serialbuffer body;
            record.Serialize(body);
            std::string seed(1, static_cast<char>(i));
            seed.append(reinterpret_cast<const char*>(body.Data()), body.Size());
            seeds.push_back(std::move(seed));
        }
    }
}

// The game as the pump meets it; built once, its changeable parts set back before every input.
struct Game {
    Game() {
        InstallClientHub();
        QN::g_pGlobal->pTask = &tasks;
        GameState* state = GetGameState();
        state->tasks[GameState::SlotRendWin] = tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
        state->tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
        state->tasks[GameState::SlotRequest] = CreateRequestTask();
        state->tasks[GameState::SlotControl] = tasks.CreateTask(u"Control", 3, 0, 0, 0, nullptr, nullptr);
        state->tasks[GameState::SlotPlayer] = CreatePlayerTask();
        ClientSession& session = *GetClientSession();
        session.SetProtocolKey("0123456789abcd", testsupport::ShippedScrambleTable());
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        LoadKindRows(session.Registry(), shells, 54);
        LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(6), 11);
        LoadKindRows(session.Registry(), std::vector<VehicleTemplate>(2), 41);
        LoadKindRows(session.Registry(), std::vector<WeaponTemplate>(2), 28);
        LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50);
        // The hooks the login chain installs: the players around, the items in the world, item events.
        InstallPlayerCacheHooks();
        InstallSpaceItemHooks();
        session.SetItemEventRoutine(OnSessionItemEvent);
        own.playerId = 0x11;
        state->SetOwnPlayer(&own);
    }

    void Reset() {
        ClientSession& session = *GetClientSession();
        session.Reset();
        KQ_Player player;
        player.playerID = 0x11;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        session.SetPlayer(0x11, 1);
        PlayerItemStore& items = session.ItemStore();
        testsupport::StoreItemRecord(items, 1000, testsupport::BagBytes(1000, 110001, {{4000, 540001}}));
        testsupport::StoreItemRecord(items, 4000, testsupport::ItemBytes(4000, 540001, 5));
        testsupport::StoreItemRecord(items, 1009, testsupport::BagBytes(1009, 110004, {{1100, 110005}}));
        testsupport::StoreItemRecord(items, 1100, testsupport::BagBytes(1100, 110005, {}));
        SwapItemState& swap = *session.GetSwapItemState();
        swap.Reset();
        swap.partner = 40;
        swap.phase = 4;
        GameWindowRegistry::Destroy();
        testsupport::AddGameWindow(std::make_unique<JournalWindow>());
        testsupport::AddGameWindow(std::make_unique<TradeWindow>())->Show();
        auto* loot = static_cast<LootWindow*>(testsupport::AddGameWindow(std::make_unique<LootWindow>()));
        loot->mode = LootWindow::kWaitingForLock;
        testsupport::AddGameWindow(std::make_unique<DebugConsoleWindow>());
        testsupport::AddGameWindow(std::make_unique<DebugInfoWindow>());
        testsupport::AddGameWindow(std::make_unique<GameWindow>(299))->Show();
        GetMessageWindowQueue().Clear();
        GetMessageLog().Clear();
        HudAnimMessage::GetInstance().StopAll();
        for (GameState::TaskSlot slot :
             {GameState::SlotRendWin, GameState::SlotRequest, GameState::SlotControl, GameState::SlotPlayer})
            GetGameState()->tasks[slot]->DeleteAllTcb();
        // Two players around, as the player cache would have made them.
        for (std::uint32_t id : {40u, 9u}) {
            if (PlayerObject* other = CreatePlayerNpcTcb(id, {}, {}))
                GetGameState()->playerList.push_back(other->tcbLink);
        }
        own.status = 0;
        tagQN_TCB* receiver = CreateReceiverTcb();
        receiver->routine = GameInfoPump;
        GetRequestTask()->suspended = true;
    }

    CQnTask tasks;
    PlayerObject own;
};

Game& TheGame() {
    static Game game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Game& game = TheGame();
    game.Reset();
    const std::uint32_t id = HandledIds()[data[0] % HandledIds().size()];
    ClientSession& session = *GetClientSession();
    session.Connection(kqc_Freedom::kGameServer).Queue().Push(id, serialbuffer(data + 1, size - 1));
    game.tasks.ExecuteAllTask();
    // Whatever the message did, it is gone and the requests it made can run.
    if (session.GetQueuedMessageCount(kqc_Freedom::kGameServer) != 0) __builtin_trap();
    GetRequestTask()->suspended = false;
    game.tasks.ExecuteAllTask();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // Each handled message with the default record of its kind as our writers make it, and the steps of a
    // trade from the partner.
    std::vector<std::string> seeds;
#define KQ_DEFAULT_SEED(message, messageId, connection, Record) AddSeed<Record>(seeds, messageId, Record());
    KQC_NOTIFY_MESSAGES(KQ_DEFAULT_SEED)
#undef KQ_DEFAULT_SEED
    for (std::uint32_t step : {0x802au, 0x802bu, 0x802du, 0x802eu, 0x802fu, 0x8031u}) {
        KQ_BeforeSwapItem fromPartner;
        fromPartner._code = 2;
        fromPartner._src_player_id = 40;
        fromPartner._tgt_player_id = 0x11;
        AddSeed(seeds, step, fromPartner);
    }
    KQ_AttackResult attack;
    attack.SourcePlayerID = 40;
    attack.TargetPlayerID = 0x11;
    attack.result = 1;
    attack.blockerfuselagestate = 0;
    AddSeed(seeds, 0x800f, attack);
    return seeds;
}
