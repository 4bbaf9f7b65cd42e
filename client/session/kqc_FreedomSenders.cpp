/*
 * Builds the request records and hands them to the connection that the message type names. Most
 * senders copy their arguments into a record, put in the session's own player id, user id or
 * ticket, and call Send; requests that are just one id go through SendIdMsg and a form from the
 * table below. Messages for other players are serialized behind a routing header and leave through
 * the game connection's relay calls. The identity comes from the login reply and SetPlayer, so
 * those must have happened before a request can carry real ids.
 */
#include <cmath>

#include "client/session/kqc_Freedom.h"
#include "serial/DumpPrint.h"

// Where each half of a KQ_IDMsg id, or its type, comes from.
enum class IdPart { Unset, Zero, One, Argument, UserId, PlayerId, Ticket };

// The id's low and high 32 bits and its type, per request; an unset part keeps the record's
// default (low 0xFFFFFFFF, high 0, type 0xFF).
struct IdMsgForm {
    IdPart low;
    IdPart high;
    std::int16_t type;  // -1 keeps the default
};

namespace {

constexpr std::int16_t kKeepType = -1;

// Several forms are alike, such as kUserInfo and kLoginPlayerNumInfo; the message type given to
// SendIdMsg tells the requests apart. Argument is the value the caller passes, so a form using it
// needs a sender that supplies one.
constexpr IdMsgForm kUserInfo{IdPart::UserId, IdPart::Zero, 0};
constexpr IdMsgForm kPlayerInfo{IdPart::Argument, IdPart::Zero, 1};
// The user id sits low and the player to delete high: user 5 deleting player 9 sends
// 0x0000000900000005.
constexpr IdMsgForm kDeletePlayer{IdPart::UserId, IdPart::Argument, kKeepType};
constexpr IdMsgForm kSimplePlayerInfo{IdPart::Argument, IdPart::One, 1};
constexpr IdMsgForm kDecrementCriminalCount{IdPart::PlayerId, IdPart::Argument, 1};
constexpr IdMsgForm kPlayerLooks{IdPart::Argument, IdPart::Zero, 5};
// With both halves unset the id goes out as the record's default; only the type is set.
constexpr IdMsgForm kServerTime{IdPart::Unset, IdPart::Unset, 0};
constexpr IdMsgForm kLoginPlayerNumInfo{IdPart::UserId, IdPart::Zero, 0};
constexpr IdMsgForm kRegisterPlayer{IdPart::PlayerId, IdPart::Zero, 1};
constexpr IdMsgForm kCancelAnotherGameFEReservation{IdPart::PlayerId, IdPart::Ticket, kKeepType};
constexpr IdMsgForm kGCPlayerInfo{IdPart::Argument, IdPart::Zero, 1};

// The highest index accepted, so 0 to 20 pass.
constexpr std::uint16_t kGrowBattleSkillLimit = 20;

// Every trade step carries code 2; the sections name the step.
constexpr std::uint16_t kSwapStepCode = 2;
// Opening a trade and answering the opening share section 1; their message ids tell them apart.
constexpr std::uint16_t kSwapOpenSection = 1;
constexpr std::uint16_t kSwapReplySection = 2;
constexpr std::uint16_t kSwapConfirmSection = 3;
constexpr std::uint16_t kSwapLastConfirmSection = 4;
constexpr std::uint16_t kSwapCancelSection = 5;

constexpr std::int32_t kLastMaterial = 255;

// The record is serialized into a buffer of its own first, so its Serialize never touches the
// bytes already in out. On false the callers give up the whole message.
bool AppendSerialized(serialbuffer& out, const MessageRecord& record) {
    serialbuffer part;
    return record.Serialize(part) && out.Write(part.Data(), part.Size());
}

}  // namespace

// Fills one KQ_IDMsg from the form and sends it as M. The argument defaults to 0, which is what a
// form without an Argument part leaves unused.
template <class M>
bool kqc_Freedom::SendIdMsg(const IdMsgForm& form, std::uint32_t argument) {
    // Turns a part's source into its 32 bits; unset is the value that half already has in the
    // fresh record.
    const auto part = [&](IdPart source, std::uint32_t unset) -> std::uint32_t {
        switch (source) {
            case IdPart::Unset:
                return unset;
            case IdPart::Zero:
                return 0;
            case IdPart::One:
                return 1;
            case IdPart::Argument:
                return argument;
            case IdPart::UserId:
                return userId_;
            case IdPart::PlayerId:
                return playerId_;
            case IdPart::Ticket:
                return static_cast<std::uint32_t>(ticket_);
        }
        // Reached only by a value outside the enum, as each enumerator returns above.
        return unset;
    };
    KQ_IDMsg message;
    // Both halves are worked out before id64 is overwritten, since an unset half is read from its
    // default. For kSimplePlayerInfo and player 7 the low half is 7 and the high 1, giving
    // 0x0000000100000007.
    const auto low = part(form.low, static_cast<std::uint32_t>(message.id64));
    const auto high = part(form.high, static_cast<std::uint32_t>(message.id64 >> 32));
    message.id64 = std::uint64_t{high} << 32 | low;
    if (form.type != kKeepType) message.id_type = static_cast<std::uint8_t>(form.type);
    return Send<M>(message);
}

// Shared by the three logout requests, which differ in M and section. RequestLogoutGameFE and
// RequestDelayLogout both use section 2, so only the message separates them.
template <class M>
bool kqc_Freedom::SendLogout(std::int32_t section) {
    KQ_LogoutMsg logout;
    logout.playerID = playerId_;
    logout.section = section;
    logout.ticket = static_cast<std::uint32_t>(ticket_);
    return Send<M>(logout);
}

// A relay body is the header's bytes with the inner record's bytes behind them.
bool kqc_Freedom::RelayToPlayer(std::uint32_t peerMessageId, std::uint32_t target,
                                const MessageRecord& body) {
    // peerMessageId is the id the receiving client sees, which is why the relay senders pass ids
    // of Notify messages. The list holds the one target.
    KQ_SendPlayerIDList header;
    header.MessageId = peerMessageId;
    header.PlayerIDList = {target};
    serialbuffer bytes;
    if (!header.Serialize(bytes) || !AppendSerialized(bytes, body)) return false;
    return connections_[kGameServer]->send_with_playerlist(bytes);
}

bool kqc_Freedom::SendActionInfo(const KQC_ActionPacket& packet, const Vect3DB& centre, float radius,
                                 std::uint32_t peerMessageId) {
    KQ_PlayerCID cid;
    MakePlayerCID(cid);
    // The header carries the sender's identity along with the sphere, and the packet's bytes
    // follow it as in RelayToPlayer.
    const KQ_SendWithSphere header(peerMessageId, KQ_SearchArea_Sphere(cid, centre, radius));
    serialbuffer bytes;
    if (!header.Serialize(bytes) || !AppendSerialized(bytes, packet)) return false;
    return connections_[kGameServer]->send_with_sphere(bytes);
}

// Login server.

bool kqc_Freedom::RequestSystemLogin(const std::u16string& password) {
    // SetAccountName and SetLoginMessageVersion must have been called before; with no version set,
    // -1 goes out as 0xFFFFFFFF.
    LS_SysLoginPacket login;
    login._account_name = accountName_;
    login._version = static_cast<std::uint32_t>(loginMessageVersion_);
    login.SetPassword(password);
    return Send<msg::RequestSystemLogin>(login);
}

bool kqc_Freedom::RequestUserInfo() { return SendIdMsg<msg::RequestUserInfo>(kUserInfo); }
bool kqc_Freedom::RequestPlayerInfo(std::uint32_t playerId) {
    return SendIdMsg<msg::RequestPlayerInfo>(kPlayerInfo, playerId);
}

bool kqc_Freedom::RequestCreatePlayer(const KQ_CreatePlayerInfo& info) {
    // Works on a copy, so the caller's record keeps its own userID while the request carries the
    // logged-in user's.
    KQ_CreatePlayerInfo request = info;
    request.userID = userId_;
    return Send<msg::RequestCreatePlayer>(request);
}

bool kqc_Freedom::RequestDeletePlayer(std::uint32_t playerId) {
    return SendIdMsg<msg::RequestDeletePlayer>(kDeletePlayer, playerId);
}

bool kqc_Freedom::RequestReserveGameServer(std::uint32_t playerId, std::uint16_t clusterId,
                                           std::uint16_t machineId) {
    // The chosen player becomes the session's player before the request is sent, and stays so even
    // if sending fails. Later requests put in this player id and cluster.
    SetPlayer(playerId, clusterId);
    LS_IDPacket reservation;
    reservation._ticket = static_cast<std::uint32_t>(ticket_);
    reservation._user_id = userId_;
    reservation._player_id = playerId;
    reservation._cluster_id = clusterId;
    reservation._machine_id = machineId;
    return Send<msg::RequestReserveGameServer>(reservation);
}

// Game server, in message-id order.

namespace {

// The part that registration and update have in common; each of them then overrides one field.
KQ_PlayerCoordData CoordData(const CoordReport& report, std::uint32_t playerId, std::uint16_t clusterId) {
    KQ_PlayerCoordData data;
    data.Coord = report.position;
    data.Rotate = report.rotation;
    data._player_id = playerId;
    data._cluster_id = clusterId;
    // Only the upper 32 bits of the item id are sent: 0x0000000500000007 gives 5, and 0, the
    // report's default, gives 0.
    data._vehicleID = static_cast<std::uint32_t>(report.vehicleItemId >> 32);
    data._vehicleTmpID = report.vehicleTemplateId;
    data.Rank = report.rank;
    data.KindOfPlayer = report.kindOfPlayer;
    data.ActionState = report.actionState;
    data.PlayerState = report.playerState;
    data.Nationality = report.nationality;
    data.SumCheckOfEquip = report.sumCheckOfEquip;
    data.TeamID = report.teamId;
    return data;
}

}  // namespace

bool kqc_Freedom::RequestRegistCoordMgr(const CoordReport& report) {
    KQ_PlayerCoordData data = CoordData(report, playerId_, clusterId_);
    // Registration starts with no action, whatever the report says.
    data.ActionState = 0;
    return Send<msg::RequestRegistCoordMgr>(data);
}

bool kqc_Freedom::RequestUpdateCoord(const CoordReport& report) {
    KQ_PlayerCoordData data = CoordData(report, playerId_, clusterId_);
    // Updates send the account status from the login reply in place of the report's kind of
    // player; registration sends the report's own value. Before a login the status is -1, which
    // becomes 255.
    data.KindOfPlayer = static_cast<std::uint8_t>(accountStatus_);
    return Send<msg::RequestUpdateCoord>(data);
}

// The search area names the asking player besides the sphere, so MakePlayerCID's ids must be set
// by now.
bool kqc_Freedom::RequestPlayerCoordDataList(const Vect3DB& centre, float radius) {
    KQ_PlayerCID cid;
    MakePlayerCID(cid);
    return Send<msg::RequestPlayerCoordDataList>(KQ_SearchArea_Sphere(cid, centre, radius));
}

// Unlike the player search, this one carries no player identity, only the sphere and the scale.
bool kqc_Freedom::RequestSpaceCircuitItem(const Vect3DB& centre, float radius, std::uint32_t scale) {
    KQ_SpaceSearchSphere search;
    search.Center = centre;
    search.Radius = radius;
    search.ScaleID = scale;
    return Send<msg::RequestSpaceCircuitItem>(search);
}

bool kqc_Freedom::RequestSimplePlayerInfo(std::uint32_t playerId) {
    return SendIdMsg<msg::RequestSimplePlayerInfo>(kSimplePlayerInfo, playerId);
}
// The value travels in the high half of the id, above the own player id: player 7 with value 2
// sends 0x0000000200000007.
bool kqc_Freedom::RequestDecrementCriminalCount(std::uint32_t value) {
    return SendIdMsg<msg::RequestDecrementCriminalCount>(kDecrementCriminalCount, value);
}
bool kqc_Freedom::RequestPlayerLooks(std::uint32_t playerId) {
    return SendIdMsg<msg::RequestPlayerLooks>(kPlayerLooks, playerId);
}

bool kqc_Freedom::RequestChangeSkillManagement(const KQ_ChangeSkillManagement& record) {
    return Send<msg::RequestChangeSkillManagement>(record);
}

bool kqc_Freedom::RequestChangeStatusManagement(const KQ_ChangeStatusManagement& record) {
    return Send<msg::RequestChangeStatusManagement>(record);
}

// An index above the limit is refused here, before the narrowing to 8 bits could turn it into
// another skill: 256 would become 0.
bool kqc_Freedom::RequestGrowBattleSkill(std::uint16_t index) {
    if (index > kGrowBattleSkillLimit) {
        DumpPrint("-[ kqc_Freedom::RequestGrowBattleSkill ] invalid index\n");
        return false;
    }
    return Send<msg::RequestGrowBattleSkill>(KQ_SkillIDPack(0, static_cast<std::uint8_t>(index)));
}

// Takes the attack by value and completes it: source, distance, target position and the first two
// options are overwritten, the other fields go out as the caller set them.
bool kqc_Freedom::RequestAttack(KQ_Attack attack, const Vect3DB& target, const Vect3DB& attacker,
                                std::int32_t option0, std::int32_t option1) {
    attack.SourcePlayerID = playerId_;
    // Widening to double before subtracting keeps small differences between large coordinates.
    const double dx = static_cast<double>(target.x) - attacker.x;
    const double dy = static_cast<double>(target.y) - attacker.y;
    const double dz = static_cast<double>(target.z) - attacker.z;
    // The distance is sent in steps of four units, cut down to a whole number. From (0, 0, 0) to
    // (300, 400, 0) it is 500 and goes out as 125; 503 also gives 125. In 16 bits this covers
    // distances below 262144.
    const double scaled = std::sqrt(dx * dx + dy * dy + dz * dz) * 0.25;
    attack.Distance = static_cast<std::uint16_t>(static_cast<std::int64_t>(scaled));
    attack.TargetCoordinate = target;
    // SetOptionInfo writes slots 0 and 1, so the list must have at least two entries. A longer
    // list keeps its further entries.
    attack.OptionInfo.resize(std::max<std::size_t>(attack.OptionInfo.size(), 2));
    attack.SetOptionInfo(0, option0);
    attack.SetOptionInfo(1, option1);
    return Send<msg::RequestAttack>(attack);
}

bool kqc_Freedom::RequestAttackItem(std::uint64_t item, std::uint32_t templateId, std::uint8_t weaponIndex,
                                    bool crime, std::uint16_t specialAttackId) {
    KQ_AttackItem attack(playerId_, weaponIndex, KQ_ItemIDPack(item, templateId));
    // The flag is only ever set here; without crime the record stays as its constructor left it.
    if (crime) attack.SetCrimeFlag();
    attack.SetSpecialAttackID(specialAttackId);
    return Send<msg::RequestAttackItem>(attack);
}

// The vehicle goes out with its full 64-bit id, not the upper half that the coordinate records
// use.
bool kqc_Freedom::RequestChainExplosion(std::uint64_t vehicleId, std::uint32_t explosionTemplateId) {
    KQ_ChainExplosion explosion;
    explosion._playerID = playerId_;
    explosion._vehicleID = vehicleId;
    explosion._expl_tempID = explosionTemplateId;
    return Send<msg::RequestChainExplosion>(explosion);
}

bool kqc_Freedom::RequestServerTime() { return SendIdMsg<msg::RequestServerTime>(kServerTime); }
bool kqc_Freedom::RequestLoginPlayerNumInfo() {
    return SendIdMsg<msg::RequestLoginPlayerNumInfo>(kLoginPlayerNumInfo);
}

namespace {

// One record serves deposits and item use; the meaning of the number, an amount or a count,
// depends on the message it is sent as.
KQ_RequestUpdateNumber UpdateNumber(std::uint16_t section, std::uint32_t playerId, std::uint64_t item,
                                    std::uint64_t container, std::int64_t number) {
    KQ_RequestUpdateNumber update;
    update._section = section;
    update._player_id = playerId;
    update._item_id = item;
    update._container_id = container;
    update._number = number;
    return update;
}

}  // namespace

// Generates one sender per entry of the list. The field names the record's player id member, which
// can differ between records; whatever the caller put there is replaced by the session's player.
// The record is taken by value, so the caller's copy stays unchanged.
#define KQC_DEFINE_PLAYER_RECORD_SENDER(operation, field)        \
    bool kqc_Freedom::operation(msg::operation::Record record) { \
        record.field = playerId_;                                \
        return Send<msg::operation>(record);                     \
    }
KQC_PLAYER_RECORD_SENDERS(KQC_DEFINE_PLAYER_RECORD_SENDER)
#undef KQC_DEFINE_PLAYER_RECORD_SENDER

bool kqc_Freedom::RequestDeleteItem(KQ_PlayerItemIDPack item) {
    // Section and player are fixed here; values the caller set for them are lost.
    item._section = 3;
    item._player_id = playerId_;
    return Send<msg::RequestDeleteItem>(item);
}

bool kqc_Freedom::RequestRepairItem(KQ_RequestShopping repair) {
    repair._player_id = playerId_;
    // A repair is always for one item, whatever number the caller's record holds.
    repair._number = 1;
    return Send<msg::RequestRepairItem>(repair);
}

bool kqc_Freedom::RequestUpdateDeposit(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                       std::int64_t amount) {
    return Send<msg::RequestUpdateDeposit>(UpdateNumber(section, playerId_, item, container, amount));
}

bool kqc_Freedom::RequestUseItem(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                 std::int64_t number) {
    return Send<msg::RequestUseItem>(UpdateNumber(section, playerId_, item, container, number));
}

// Has its own record because UpdateNumber has no place for the second item, the one the used item
// acts on.
bool kqc_Freedom::RequestUseItemWithTarget(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                           std::uint64_t targetItem, std::int64_t number) {
    KQ_UseItemWithTarget use;
    use._section = section;
    use._player_id = playerId_;
    use._item_id = item;
    use._container_id = container;
    use._target_item_id = targetItem;
    use._number = number;
    return Send<msg::RequestUseItemWithTarget>(use);
}

bool kqc_Freedom::RequestBuyItem(KQ_RequestShopping purchase, std::int32_t material,
                                 const Vect3DB* coordinate) {
    purchase._player_id = playerId_;
    KQ_Material itemMaterial;
    // Attribute 0 is one byte, so values outside 0 to 255 send 0 instead of being cut: 300 would
    // otherwise become 44. 255 itself is kept.
    itemMaterial.SetAttribute(
        0, material < 0 || material > kLastMaterial ? 0 : static_cast<std::uint8_t>(material));
    purchase._item_material = itemMaterial;
    // Without a coordinate the purchase keeps the target position the caller's record came with.
    if (coordinate) purchase._target_coord = *coordinate;
    return Send<msg::RequestBuyItem>(purchase);
}

// The list is sent as given, in the caller's order.
bool kqc_Freedom::RequestEquipItem(std::uint16_t section, const std::vector<KQ_EquipmentItem>& equipment) {
    KQ_RequestEquipItem request;
    request._section = section;
    request._player_id = playerId_;
    request._equipment_item_list = equipment;
    return Send<msg::RequestEquipItem>(request);
}

// The session's player is named as the present owner, so a machine can be handed on only in the
// own player's name.
bool kqc_Freedom::RequestChangeMachineOwner(std::uint64_t item, std::uint32_t newOwner,
                                            std::uint32_t templateId, bool optionFlag) {
    KQ_SpaceChangeOwner change;
    change.OwnerPlayerID = playerId_;
    change.NewOwnerPlayerID = newOwner;
    change.TemplateID = templateId;
    change.ItemID = item;
    if (optionFlag) change.Option = 1;
    return Send<msg::RequestChangeMachineOwner>(change);
}

namespace {

// The lock and item list records are separate types with the same three fields, so a template
// fills either. A type used here needs members named Section, ItemID and PlayerID.
template <class SpaceItemRequest>
SpaceItemRequest SpaceItemRequestFor(std::uint64_t item, std::uint16_t section, std::uint32_t playerId) {
    SpaceItemRequest request;
    request.Section = section;
    request.ItemID = item;
    request.PlayerID = playerId;
    return request;
}

}  // namespace

bool kqc_Freedom::RequestLockItem(std::uint64_t item, std::uint16_t section) {
    return Send<msg::RequestLockItem>(SpaceItemRequestFor<KQ_SpaceItemLockControl>(item, section, playerId_));
}

bool kqc_Freedom::RequestItemList(std::uint64_t item, std::uint16_t section) {
    return Send<msg::RequestItemList>(
        SpaceItemRequestFor<KQ_RequestContainerItemList>(item, section, playerId_));
}

// Sent as it is: unlike most item requests, no player id is put in, so the caller must have filled
// the record completely. The same holds for RequestCancelProductContainer.
bool kqc_Freedom::RequestProductItem(const KQ_RequestProductItem& record) {
    return Send<msg::RequestProductItem>(record);
}

bool kqc_Freedom::RequestCancelProductContainer(const KQ_ReserveContainer& record) {
    return Send<msg::RequestCancelProductContainer>(record);
}

// Both traders can call this for the same trade and produce the same record, since the roles
// follow from the ids and not from who calls.
bool kqc_Freedom::RequestSwapItem(std::uint32_t otherPlayer, std::uint64_t otherItem,
                                  std::uint64_t otherContainer, std::uint64_t ownItem,
                                  std::uint64_t ownContainer) {
    KQ_SwapPlayersInfo swap;
    swap._section = 1;
    // If the own id is 7 and the other 12, the own side is the requester; on the other client own
    // is 12 and other 7, so player 7 is the requester there too. Item and container must switch
    // sides together with the id.
    const bool ownIsLower = playerId_ < otherPlayer;
    swap._req_player_id = ownIsLower ? playerId_ : otherPlayer;
    swap._req_item_id = ownIsLower ? ownItem : otherItem;
    swap._req_container_id = ownIsLower ? ownContainer : otherContainer;
    swap._tgt_player_id = ownIsLower ? otherPlayer : playerId_;
    swap._tgt_item_id = ownIsLower ? otherItem : ownItem;
    swap._tgt_container_id = ownIsLower ? otherContainer : ownContainer;
    return Send<msg::RequestSwapItem>(swap);
}

// Section, player and cluster are overwritten from the session; the rest of the excavation is the
// caller's.
bool kqc_Freedom::RequestExcavation(KQ_ExcavationItem excavation) {
    excavation.SetSection(1);
    excavation._playerID = playerId_;
    excavation.SetClusterID(clusterId_);
    return Send<msg::RequestExcavation>(excavation);
}

bool kqc_Freedom::RequestReportMessage(std::uint32_t level, const std::string& text) {
    return Send<msg::RequestReportMessage>(KQ_Error(level, text));
}

bool kqc_Freedom::RequestRegisterPlayer() { return SendIdMsg<msg::RequestRegisterPlayer>(kRegisterPlayer); }

// Only the quest id and the items come from the caller; the player is the session's own.
bool kqc_Freedom::RequestCompleteQuest(std::uint32_t questId,
                                       const std::vector<KQ_QuestItemInfo>& questItems) {
    KQ_ReqBGNpcQuest quest;
    quest._section = 1;
    quest._player_id = playerId_;
    quest._quest_id = questId;
    quest._quest_item_list = questItems;
    return Send<msg::RequestCompleteQuest>(quest);
}

bool kqc_Freedom::RequestSystemLogout() { return SendLogout<msg::RequestSystemLogout>(1); }

// Sends the ticket and player with the destination cluster, but leaves the session's own
// clusterId_ as it is.
bool kqc_Freedom::RequestReserveAnotherGameFE(std::uint16_t destinationCluster) {
    return Send<msg::RequestReserveAnotherGameFE>(
        KQ_ReserveGameFE(static_cast<std::uint32_t>(ticket_), playerId_, destinationCluster));
}

// Presents the ticket from the login server's reply to the game server, so NotifySystemLogin must
// have been taken first. Name and nationality come from SetPlayerName and SetNationality; without
// the former the name is "[default]".
bool kqc_Freedom::RequestLoginGameFE() {
    KQ_LoginTicket login;
    login.section = 1;
    login.code = 0;
    login.playerID = playerId_;
    login.Ticket = static_cast<std::uint32_t>(ticket_);
    login.Name = playerName_;
    login.Nationality = nationality_;
    return Send<msg::RequestLoginGameFE>(login);
}

bool kqc_Freedom::RequestLogoutGameFE() { return SendLogout<msg::RequestLogoutGameFE>(2); }

// The id holds the player in its low half and the ticket in its high half, and needs nothing from
// the caller.
bool kqc_Freedom::RequestCancelAnotherGameFEReservation() {
    return SendIdMsg<msg::RequestCancelAnotherGameFEReservation>(kCancelAnotherGameFEReservation);
}

bool kqc_Freedom::RequestDelayLogout() { return SendLogout<msg::RequestDelayLogout>(2); }

bool kqc_Freedom::RequestGCPlayerInfo(std::uint32_t playerId) {
    return SendIdMsg<msg::RequestGCPlayerInfo>(kGCPlayerInfo, playerId);
}

// Relays.

bool kqc_Freedom::RelaySwapStep(std::uint32_t peerMessageId, std::uint16_t section, std::uint32_t target,
                                const KQ_ItemIDPack* tradePack, const KQ_ItemIDPack* swapPack,
                                std::int32_t rootType) {
    // Common to the trade steps except the offer of an item, which has a record of its own. The
    // message id and section tell the peer which step it is.
    KQ_BeforeSwapItem step;
    step._section = section;
    step._code = kSwapStepCode;
    step._src_player_id = playerId_;
    step._tgt_player_id = target;
    // Only the opening and its answer pass packs; for the other steps the pack fields keep the
    // record's defaults.
    if (tradePack) {
        step._trade_pack_id = tradePack->_itemID;
        step._trade_pack_template_id = tradePack->_templateID;
    }
    if (swapPack) {
        step._swap_pack_id = swapPack->_itemID;
        step._swap_pack_template_id = swapPack->_templateID;
    }
    // Steps that name no root type send the declaration's default of 11.
    step._root_type = rootType;
    return RelayToPlayer(peerMessageId, target, step);
}

bool kqc_Freedom::RequestStartSwapItem(std::uint32_t target, const KQ_ItemIDPack& tradePack,
                                       const KQ_ItemIDPack& swapPack, std::int32_t rootType) {
    return RelaySwapStep(msg::NotifyStartSwapItem::id, kSwapOpenSection, target, &tradePack, &swapPack,
                         rootType);
}

// The answer repeats the opening's form, with the answering player as source and the opener as
// target.
bool kqc_Freedom::RequestResponseStartSwapItem(std::uint32_t target, const KQ_ItemIDPack& tradePack,
                                               const KQ_ItemIDPack& swapPack, std::int32_t rootType) {
    return RelaySwapStep(msg::NotifyResponseStartSwapItem::id, kSwapOpenSection, target, &tradePack,
                         &swapPack, rootType);
}

// The offered item is copied whole into the record, so the peer gets its data without asking the
// server for it.
bool kqc_Freedom::RequestTargetSwapItem(std::uint32_t target, const KQ_ClientSimpleItem& item) {
    KQ_SendTargetSwapItem offer;
    offer.sourcePlayerID = playerId_;
    offer.targetPlayerID = target;
    offer.item = item;
    return RelayToPlayer(msg::NotifyTargetSwapItem::id, target, offer);
}

bool kqc_Freedom::RequestReplySwapItem(std::uint32_t target) {
    return RelaySwapStep(msg::NotifyReplySwapItem::id, kSwapReplySection, target);
}
bool kqc_Freedom::RequestConfirmSwapItem(std::uint32_t target) {
    return RelaySwapStep(msg::NotifyConfirmSwapItem::id, kSwapConfirmSection, target);
}
bool kqc_Freedom::RequestLastConfirmSwapItem(std::uint32_t target) {
    return RelaySwapStep(msg::NotifyLastConfirmSwapItem::id, kSwapLastConfirmSection, target);
}
// Sent to the trade partner only; nothing in the session changes, as it keeps no trade state.
bool kqc_Freedom::RequestSwapCancel(std::uint32_t target) {
    return RelaySwapStep(msg::NotifySwapCancel::id, kSwapCancelSection, target);
}

bool kqc_Freedom::RequestLockOnPlayer(std::uint32_t target) {
    KQ_IDMsg lockOn;
    // The id names the player who locks on, not the target, whose id stands in the routing header.
    // The high half is 0.
    lockOn.id64 = playerId_;
    lockOn.id_type = 1;
    return RelayToPlayer(msg::NotifyLockOnPlayerPacket::id, target, lockOn);
}

// The own player id goes along with the coordinate, so the target can tell who sent the move.
bool kqc_Freedom::RequestCompulsionMove(std::uint32_t target, const Vect3DB& coordinate) {
    return RelayToPlayer(msg::NotifyCompulsionMove::id, target,
                         KQC_CompulsionMove(playerId_, coordinate.x, coordinate.y, coordinate.z));
}
