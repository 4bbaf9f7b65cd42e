// The player session's receivers fed untrusted message bodies: the first byte picks the message, the rest
// is its body. Whatever the server sends, the own player's data must stay consistent enough to go on.
#include <functional>
#include <string>
#include <vector>

#include "client/app/ClientHubInstall.h"
#include "client/session/PlayerSession.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/ShippedFiles.h"

namespace {

using testsupport::BagBytes;
using testsupport::ItemBytes;

// One receiver: its message and how the session takes it.
struct Receiver {
    // The number the body is queued under. KqFuzzSeeds also compares it to find one particular
    // receiver in the table.
    std::uint32_t id;
    // Which of the session's connections the message arrives on. The harness pushes the body there
    // and, after a refusal, drops the front message on the same one, so both steps have to use
    // this value.
    int connection;
    // Runs the receiver on the session and hands back its result; false makes the harness drop the
    // message.
    std::function<bool(PlayerSession&)> take;
};

// Makes the table entry for a receiver that takes one M::Record. Take is a template argument, not
// a stored pointer, so the lambda captures nothing. The record is created inside the lambda, so
// each call starts with a new one and no field carries over from an earlier input.
template <class M, auto Take>
Receiver Record() {
    return {M::id, M::connection, [](PlayerSession& s) {
                typename M::Record record;
                return (s.*Take)(record);
            }};
}

// The position in this list is what an input's first byte selects, so inserting or moving an entry
// changes which receiver a saved input reaches. With the 38 entries here, byte 7 picks
// NotifyMoveItem, and so does byte 45, as 45 % 38 is 7. New entries at the end still change the
// divisor, and with it the meaning of bytes of 38 and above.
const std::vector<Receiver>& Receivers() {
    static const std::vector<Receiver> receivers = {
        Record<msg::NotifyUserInfo, &PlayerSession::NotifyUserInfo>(),
        Record<msg::NotifyPlayerInfo, &PlayerSession::NotifyPlayerInfo>(),
        Record<msg::NotifySimplePlayerInfo, &PlayerSession::NotifySimplePlayerInfo>(),
        Record<msg::NotifyPlayerCoordDataList, &PlayerSession::NotifyPlayerCoordDataList>(),
        Record<msg::NotifyChangeStatus, &PlayerSession::NotifyChangeStatus>(),
        Record<msg::NotifyItemInfo, &PlayerSession::NotifyItemInfo>(),
        Record<msg::NotifyUseItemWithTarget, &PlayerSession::NotifyUseItemWithTarget>(),
        Record<msg::NotifyMoveItem, &PlayerSession::NotifyMoveItem>(),
        Record<msg::NotifyEquipItem, &PlayerSession::NotifyEquipItem>(),
        Record<msg::NotifyDeleteItem, &PlayerSession::NotifyDeleteItem>(),
        Record<msg::NotifyBuyItem, &PlayerSession::NotifyBuyItem>(),
        Record<msg::NotifyUpdateDeposit, &PlayerSession::NotifyUpdateDeposit>(),
        Record<msg::NotifyPayRepair, &PlayerSession::NotifyPayRepair>(),
        Record<msg::NotifySwapItem, &PlayerSession::NotifySwapItem>(),
        Record<msg::NotifyAttackResult, &PlayerSession::NotifyAttackResult>(),
        Record<msg::NotifyAttackAroundResult, &PlayerSession::NotifyAttackAroundResult>(),
        Record<msg::NotifyChainExplosion, &PlayerSession::NotifyChainExplosion>(),
        Record<msg::NotifySpacePlacedItem, &PlayerSession::NotifySpacePlacedItem>(),
        Record<msg::NotifySpaceCircuitItem, &PlayerSession::NotifySpaceCircuitItem>(),
        Record<msg::NotifySrandUpdateItemInfo, &PlayerSession::NotifySrandUpdateItemInfo>(),
        Record<msg::NotifyChangeMachineOwner, &PlayerSession::NotifyChangeMachineOwner>(),
        Record<msg::NotifyAttackItem, &PlayerSession::NotifyAttackItem>(),
        Record<msg::NotifySpaceItemLockControl, &PlayerSession::NotifySpaceItemLockControl>(),
        Record<msg::NotifySpaceContainerItemList, &PlayerSession::NotifySpaceContainerItemList>(),
        Record<msg::NotifyProductItem, &PlayerSession::NotifyProductItem>(),
        Record<msg::NotifyCancelProductContainer, &PlayerSession::NotifyCancelProductContainer>(),
        Record<msg::NotifyExcavation, &PlayerSession::NotifyExcavation>(),
        Record<msg::NotifyUpdateCriminalCount, &PlayerSession::NotifyUpdateCriminalCount>(),
        Record<msg::NotifyUpdateItemCount, &PlayerSession::NotifyUpdateItemCount>(),
        Record<msg::NotifyFreeRepairWeapon, &PlayerSession::NotifyFreeRepairWeapon>(),
        Record<msg::NotifyFreeReload, &PlayerSession::NotifyFreeReload>(),
        Record<msg::NotifySellItems, &PlayerSession::ReceiveSellItems>(),
        {msg::NotifyPlayerLooksBuff::id, msg::NotifyPlayerLooksBuff::connection,
         [](PlayerSession& s) {
             KQ_SectionCodePack pack;
             return s.ReceivePlayerLooks(pack);
         }},
        {msg::NotifyUseItemBuff::id, msg::NotifyUseItemBuff::connection,
         [](PlayerSession& s) {
             // This receiver fills two records in one call, which the single argument passed by
             // Record cannot express, so the entry is written out.
             KQ_SectionCodePack pack;
             KQ_ResultRepairItem repair;
             return s.ReceiveUseItem(pack, repair);
         }},
        {msg::NotifyCompleteQuestBuff::id, msg::NotifyCompleteQuestBuff::connection,
         [](PlayerSession& s) {
             KQ_ReqBGNpcQuest quest;
             return s.ReceiveCompleteQuest(quest);
         }},
        {msg::NotifySpacePickUpItemBuff::id, msg::NotifySpacePickUpItemBuff::connection,
         [](PlayerSession& s) {
             KQ_PickupSpaceItem pickUp;
             return s.ReceiveSpacePickUpItem(pickUp);
         }},
        {msg::NotifyServerTimePacket::id, msg::NotifyServerTimePacket::connection,
         [](PlayerSession& s) {
             // A plain number has no constructor to set it, so it is zeroed here and stays defined
             // even if the receiver returns without writing it.
             std::uint32_t seconds = 0;
             return s.ReceiveServerTime(seconds);
         }},
        {msg::NotifyLockOnPlayerPacket::id, msg::NotifyLockOnPlayerPacket::connection,
         [](PlayerSession& s) {
             std::uint32_t player = 0;
             return s.ReceiveLockOnPlayer(player);
         }},
    };
    return receivers;
}

// A player with a purse, a bank purse and a stack of shells in the backpack, and the templates they need.
PlayerSession& Session() {
    // One session serves the whole process. ResetPlayer puts the player back before each input,
    // but it does not load the templates again.
    static PlayerSession session(1000, 100, 2, "0123456789abcd", testsupport::ShippedScrambleTable());
    // The initialiser of a local static runs on the first call only. It stands after the session
    // because it fills that session's registry.
    static const bool loaded = [] {
        InstallClientHub();
        // Two rows, of which row 1 is the countable one. The template ids in ResetPlayer line up
        // with the rows loaded here when split as kind * 10000 + row: 540001 gives kind 54, row 1;
        // 110001 gives kind 11, row 1; 500000 gives kind 50, row 0. That is why the money needs
        // just one row and the others two.
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        return LoadKindRows(session.Registry(), shells, 54) &&
               LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11) &&
               LoadKindRows(session.Registry(), std::vector<VecContainerTemplate>(2), 12) &&
               LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50);
    }();
    (void)loaded;
    return session;
}

// Gives each input the same starting player, so that a finding can be reproduced from its input
// alone. Reset() comes first, as it would otherwise undo the records stored below.
void ResetPlayer(PlayerSession& session) {
    session.Reset();
    KQ_Player player;
    player.playerID = 0x11;
    // Place n gets container id 1000 + n, so place 0 is 1000, place 3 is 1003 and place 10 is
    // 1010. These are the ids the bag and the two purses are stored under below, and they have to
    // change together.
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    session.SetPlayerRecord(player);
    // The id has to be the one in the player record set just before.
    session.SetPlayer(0x11, 1);
    PlayerItemStore& items = session.ItemStore();
    // The bag's contents name item 4000 with its template, and the next line stores that item
    // under the same id and template. If the two differed, the bag would list an item the store
    // does not hold.
    testsupport::StoreItemRecord(items, 1000, BagBytes(1000, 110001, {{4000, 540001}}));
    testsupport::StoreItemRecord(items, 4000, ItemBytes(4000, 540001, 5));
    testsupport::StoreItemRecord(items, 1003, ItemBytes(1003, 500000, 100));
    testsupport::StoreItemRecord(items, 1010, ItemBytes(1010, 500000, 100));
}

}  // namespace

// Resets the player, queues the body as if it had come in on the receiver's connection, then lets
// the receiver take it. Nothing is compared afterwards, so an input counts as a finding only
// through a crash, a sanitizer report or a timeout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no receiver to pick, and size - 1 below would wrap round to a
    // huge length.
    if (size == 0) return 0;
    const Receiver& receiver = Receivers()[data[0] % Receivers().size()];
    PlayerSession& session = Session();
    ResetPlayer(session);
    // A one-byte input gives an empty body, which is still pushed and offered to the receiver.
    session.Connection(receiver.connection).Queue().Push(receiver.id, serialbuffer(data + 1, size - 1));
    if (!receiver.take(session)) session.DropFrontMessage(receiver.connection);
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // Each message's record as our writers make it, with the fields that steer the receivers set to
    // what the player holds.
    std::vector<std::string> seeds;
    // Builds a seed in the layout the harness reads: the receiver's index as one byte, the
    // serialized record, then any extra bytes. The index has to stay below 256 to fit.
    const auto add = [&](std::size_t receiver, const MessageRecord& record, const serialbuffer& extra = {}) {
        serialbuffer body;
        record.Serialize(body);
        std::string seed(1, static_cast<char>(receiver));
        seed.append(reinterpret_cast<const char*>(body.Data()), body.Size());
        seed.append(reinterpret_cast<const char*>(extra.Data()), extra.Size());
        seeds.push_back(std::move(seed));
    };
    // Each receiver gets all three records, whether or not it reads that kind, which makes 114
    // seeds for 38 receivers. The mismatched ones start the fuzzer off with well-formed bytes of
    // the wrong record.
    for (std::size_t i = 0; i < Receivers().size(); ++i) {
        KQ_RequestUpdateNumber update;
        update._code = 2;
        update._section = 4;
        // The stack that ResetPlayer puts in the bag.
        update._item_id = 4000;
        update._number = 3;
        add(i, update);
        KQ_MoveItemResult move;
        move._code = 2;
        move._section = 0x200;
        move._src_item_id = 4000;
        // The bag that already holds item 4000, so source and target both exist, and the two to be
        // moved are fewer than the five in the stack.
        move._tgt_container_id = 1000;
        move._src_item_num = 2;
        add(i, move);
        KQ_PickupSpaceItem pickUp;
        pickUp._code = 2;
        pickUp._section = 1;
        // ResetPlayer stores no item 4500, so this one is new to the player. Its own item bytes
        // follow the record as the extra part and have to carry the same id.
        pickUp._item_id = 4500;
        pickUp._player_container_id = 1000;
        add(i, pickUp, ItemBytes(4500, 540001, 2));
    }
    // The release of the bag as a product container, answered done.
    KQ_ReserveContainer released;
    released._code = 2;
    released._product_container_id = 1000;
    // Finds the receiver by message id, so this seed stays right when the table is reordered.
    for (std::size_t i = 0; i < Receivers().size(); ++i)
        if (Receivers()[i].id == msg::NotifyCancelProductContainer::id) add(i, released);
    return seeds;
}
