#include <cmath>

#include "client/session/kqc_Freedom.h"
#include "serial/DumpPrint.h"

// Where each half of a KQ_IDMsg id, or its type, comes from.
enum class IdPart { Unset, Zero, One, Argument, UserId, PlayerId, Ticket };

// The id's low and high 32 bits and its type, per request; an unset part keeps the record's
// default (low 0xFFFFFFFF, high 0, type 0xFF).
struct IdMsgForm {
    std::uint32_t messageId;
    int connection;
    IdPart low;
    IdPart high;
    std::int16_t type;  // -1 keeps the default
};

// A step of a trade negotiation: the id the peer sees and the section; every step carries code 2.
struct SwapStep {
    std::uint32_t peerMessageId;
    std::uint16_t section;
};

namespace {

constexpr int kGame = kqc_Freedom::kGameServer;
constexpr int kLogin = kqc_Freedom::kLoginServer;
constexpr std::int16_t kKeepType = -1;

constexpr IdMsgForm kUserInfo{0x30001, kLogin, IdPart::UserId, IdPart::Zero, 0};
constexpr IdMsgForm kPlayerInfo{0x30002, kLogin, IdPart::Argument, IdPart::Zero, 1};
constexpr IdMsgForm kDeletePlayer{0x30004, kLogin, IdPart::UserId, IdPart::Argument, kKeepType};
constexpr IdMsgForm kSimplePlayerInfo{0x06, kGame, IdPart::Argument, IdPart::One, 1};
constexpr IdMsgForm kDecrementCriminalCount{0x08, kGame, IdPart::PlayerId, IdPart::Argument, 1};
constexpr IdMsgForm kPlayerLooks{0x0a, kGame, IdPart::Argument, IdPart::Zero, 5};
constexpr IdMsgForm kServerTime{0x13, kGame, IdPart::Unset, IdPart::Unset, 0};
constexpr IdMsgForm kLoginPlayerNumInfo{0x14, kGame, IdPart::UserId, IdPart::Zero, 0};
constexpr IdMsgForm kRegisterPlayer{0x38, kGame, IdPart::PlayerId, IdPart::Zero, 1};
constexpr IdMsgForm kCancelAnotherGameFEReservation{0x43, kGame, IdPart::PlayerId, IdPart::Ticket, kKeepType};
constexpr IdMsgForm kGCPlayerInfo{0x5f, kGame, IdPart::Argument, IdPart::Zero, 1};

constexpr std::uint16_t kGrowBattleSkillLimit = 20;

// Relay headers name what the receiving client sees.
constexpr std::uint32_t kPeerLockOnPlayer = 0x8010;
constexpr std::uint32_t kPeerCompulsionMove = 0x803c;
constexpr std::uint32_t kPeerTargetSwapItem = 0x802c;

constexpr SwapStep kStartSwapItem{0x802a, 1};
constexpr SwapStep kResponseStartSwapItem{0x802b, 1};
constexpr SwapStep kReplySwapItem{0x802d, 2};
constexpr SwapStep kConfirmSwapItem{0x802e, 3};
constexpr SwapStep kLastConfirmSwapItem{0x802f, 4};
constexpr SwapStep kSwapCancel{0x8031, 5};
constexpr std::uint16_t kSwapStepCode = 2;

constexpr std::int32_t kLastMaterial = 255;

bool AppendSerialized(serialbuffer& out, const MessageRecord& record) {
    serialbuffer part;
    return record.Serialize(part) && out.Write(part.Data(), part.Size());
}

}  // namespace

bool kqc_Freedom::Send(int connection, std::uint32_t id, const MessageRecord& record) {
    return connections_[connection]->SendRecord(id, record);
}

bool kqc_Freedom::SendIdMsg(const IdMsgForm& form, std::uint32_t argument) {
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
        return unset;
    };
    KQ_IDMsg message;
    const auto low = part(form.low, static_cast<std::uint32_t>(message.id64));
    const auto high = part(form.high, static_cast<std::uint32_t>(message.id64 >> 32));
    message.id64 = std::uint64_t{high} << 32 | low;
    if (form.type != kKeepType) message.id_type = static_cast<std::uint8_t>(form.type);
    return Send(form.connection, form.messageId, message);
}

bool kqc_Freedom::SendLogout(std::uint32_t id, std::int32_t section) {
    KQ_LogoutMsg logout;
    logout.playerID = playerId_;
    logout.section = section;
    logout.ticket = static_cast<std::uint32_t>(ticket_);
    return Send(kGameServer, id, logout);
}

// A relay body is the header's bytes with the inner record's bytes behind them.
bool kqc_Freedom::RelayToPlayer(std::uint32_t peerMessageId, std::uint32_t target,
                                const MessageRecord& body) {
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
    const KQ_SendWithSphere header(peerMessageId, KQ_SearchArea_Sphere(cid, centre, radius));
    serialbuffer bytes;
    if (!header.Serialize(bytes) || !AppendSerialized(bytes, packet)) return false;
    return connections_[kGameServer]->send_with_sphere(bytes);
}

// Login server.

bool kqc_Freedom::RequestSystemLogin(const std::u16string& password) {
    LS_SysLoginPacket login;
    login._account_name = accountName_;
    login._version = static_cast<std::uint32_t>(loginMessageVersion_);
    login.SetPassword(password);
    return Send(kLoginServer, 0x30000, login);
}

bool kqc_Freedom::RequestUserInfo() { return SendIdMsg(kUserInfo); }
bool kqc_Freedom::RequestPlayerInfo(std::uint32_t playerId) { return SendIdMsg(kPlayerInfo, playerId); }

bool kqc_Freedom::RequestCreatePlayer(const KQ_CreatePlayerInfo& info) {
    KQ_CreatePlayerInfo request = info;
    request.userID = userId_;
    return Send(kLoginServer, 0x30003, request);
}

bool kqc_Freedom::RequestDeletePlayer(std::uint32_t playerId) { return SendIdMsg(kDeletePlayer, playerId); }

bool kqc_Freedom::RequestReserveGameServer(std::uint32_t playerId, std::uint16_t clusterId,
                                           std::uint16_t machineId) {
    SetPlayer(playerId, clusterId);
    LS_IDPacket reservation;
    reservation._ticket = static_cast<std::uint32_t>(ticket_);
    reservation._user_id = userId_;
    reservation._player_id = playerId;
    reservation._cluster_id = clusterId;
    reservation._machine_id = machineId;
    return Send(kLoginServer, 0x30005, reservation);
}

// Game server, in message-id order.

namespace {

KQ_PlayerCoordData CoordData(const CoordReport& report, std::uint32_t playerId, std::uint16_t clusterId) {
    KQ_PlayerCoordData data;
    data.Coord = report.position;
    data.Rotate = report.rotation;
    data._player_id = playerId;
    data._cluster_id = clusterId;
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
    data.ActionState = 0;
    return Send(kGameServer, 0x00, data);
}

bool kqc_Freedom::RequestUpdateCoord(const CoordReport& report) {
    KQ_PlayerCoordData data = CoordData(report, playerId_, clusterId_);
    data.KindOfPlayer = static_cast<std::uint8_t>(accountStatus_);
    return Send(kGameServer, 0x02, data);
}

bool kqc_Freedom::RequestPlayerCoordDataList(const Vect3DB& centre, float radius) {
    KQ_PlayerCID cid;
    MakePlayerCID(cid);
    return Send(kGameServer, 0x03, KQ_SearchArea_Sphere(cid, centre, radius));
}

bool kqc_Freedom::RequestSpaceCircuitItem(const Vect3DB& centre, float radius, std::uint32_t scale) {
    KQ_SpaceSearchSphere search;
    search.Center = centre;
    search.Radius = radius;
    search.ScaleID = scale;
    return Send(kGameServer, 0x05, search);
}

bool kqc_Freedom::RequestSimplePlayerInfo(std::uint32_t playerId) {
    return SendIdMsg(kSimplePlayerInfo, playerId);
}
bool kqc_Freedom::RequestDecrementCriminalCount(std::uint32_t value) {
    return SendIdMsg(kDecrementCriminalCount, value);
}
bool kqc_Freedom::RequestPlayerLooks(std::uint32_t playerId) { return SendIdMsg(kPlayerLooks, playerId); }

bool kqc_Freedom::RequestChangeSkillManagement(const KQ_ChangeSkillManagement& record) {
    return Send(kGameServer, 0x0b, record);
}

bool kqc_Freedom::RequestChangeStatusManagement(const KQ_ChangeStatusManagement& record) {
    return Send(kGameServer, 0x0c, record);
}

bool kqc_Freedom::RequestGrowBattleSkill(std::uint16_t index) {
    if (index > kGrowBattleSkillLimit) {
        DumpPrint("-[ kqc_Freedom::RequestGrowBattleSkill ] invalid index\n");
        return false;
    }
    return Send(kGameServer, 0x0d, KQ_SkillIDPack(0, static_cast<std::uint8_t>(index)));
}

bool kqc_Freedom::RequestAttack(KQ_Attack attack, const Vect3DB& target, const Vect3DB& attacker,
                                std::int32_t option0, std::int32_t option1) {
    attack.SourcePlayerID = playerId_;
    const double dx = static_cast<double>(target.x) - attacker.x;
    const double dy = static_cast<double>(target.y) - attacker.y;
    const double dz = static_cast<double>(target.z) - attacker.z;
    const double scaled = std::sqrt(dx * dx + dy * dy + dz * dz) * 0.25;
    attack.Distance = static_cast<std::uint16_t>(static_cast<std::int64_t>(scaled));
    attack.TargetCoordinate = target;
    attack.OptionInfo.resize(std::max<std::size_t>(attack.OptionInfo.size(), 2));
    attack.SetOptionInfo(0, option0);
    attack.SetOptionInfo(1, option1);
    return Send(kGameServer, 0x0f, attack);
}

bool kqc_Freedom::RequestAttackItem(std::uint64_t item, std::uint32_t templateId, std::uint8_t weaponIndex,
                                    bool crime, std::uint16_t specialAttackId) {
    KQ_AttackItem attack(playerId_, weaponIndex, KQ_ItemIDPack(item, templateId));
    if (crime) attack.SetCrimeFlag();
    attack.SetSpecialAttackID(specialAttackId);
    return Send(kGameServer, 0x11, attack);
}

bool kqc_Freedom::RequestChainExplosion(std::uint64_t vehicleId, std::uint32_t explosionTemplateId) {
    KQ_ChainExplosion explosion;
    explosion._playerID = playerId_;
    explosion._vehicleID = vehicleId;
    explosion._expl_tempID = explosionTemplateId;
    return Send(kGameServer, 0x12, explosion);
}

bool kqc_Freedom::RequestServerTime() { return SendIdMsg(kServerTime); }
bool kqc_Freedom::RequestLoginPlayerNumInfo() { return SendIdMsg(kLoginPlayerNumInfo); }

namespace {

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

bool kqc_Freedom::RequestDeleteItem(KQ_PlayerItemIDPack item) {
    item._section = 3;
    item._player_id = playerId_;
    return Send(kGameServer, 0x15, item);
}

bool kqc_Freedom::RequestItemInfo(KQ_PlayerItemIDPack item) {
    item._player_id = playerId_;
    return Send(kGameServer, 0x16, item);
}

bool kqc_Freedom::RequestMoveItem(KQ_RequestMoveItem move) {
    move._player_id = playerId_;
    return Send(kGameServer, 0x17, move);
}

bool kqc_Freedom::RequestRepairItem(KQ_RequestShopping repair) {
    repair._player_id = playerId_;
    repair._number = 1;
    return Send(kGameServer, 0x18, repair);
}

bool kqc_Freedom::RequestUpdateDeposit(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                       std::int64_t amount) {
    return Send(kGameServer, 0x19, UpdateNumber(section, playerId_, item, container, amount));
}

bool kqc_Freedom::RequestUseItem(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                 std::int64_t number) {
    return Send(kGameServer, 0x1c, UpdateNumber(section, playerId_, item, container, number));
}

bool kqc_Freedom::RequestUseItemWithTarget(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                           std::uint64_t targetItem, std::int64_t number) {
    KQ_UseItemWithTarget use;
    use._section = section;
    use._player_id = playerId_;
    use._item_id = item;
    use._container_id = container;
    use._target_item_id = targetItem;
    use._number = number;
    return Send(kGameServer, 0x1d, use);
}

bool kqc_Freedom::RequestBuyItem(KQ_RequestShopping purchase, std::int32_t material,
                                 const Vect3DB* coordinate) {
    purchase._player_id = playerId_;
    KQ_Material itemMaterial;
    itemMaterial.SetAttribute(
        0, material < 0 || material > kLastMaterial ? 0 : static_cast<std::uint8_t>(material));
    purchase._item_material = itemMaterial;
    if (coordinate) purchase._target_coord = *coordinate;
    return Send(kGameServer, 0x21, purchase);
}

bool kqc_Freedom::RequestSellItems(KQ_RequestSellItem sale) {
    sale._player_id = playerId_;
    return Send(kGameServer, 0x22, sale);
}

bool kqc_Freedom::RequestEquipItem(std::uint16_t section, const std::vector<KQ_EquipmentItem>& equipment) {
    KQ_RequestEquipItem request;
    request._section = section;
    request._player_id = playerId_;
    request._equipment_item_list = equipment;
    return Send(kGameServer, 0x1b, request);
}

bool kqc_Freedom::RequestPutDownItem(KQ_PlacedSpaceItem item) {
    item._player_id = playerId_;
    return Send(kGameServer, 0x23, item);
}

bool kqc_Freedom::RequestPickUpItem(KQ_PickupSpaceItem item) {
    item._player_id = playerId_;
    return Send(kGameServer, 0x24, item);
}

bool kqc_Freedom::RequestChangeMachineOwner(std::uint64_t item, std::uint32_t newOwner,
                                            std::uint32_t templateId, bool optionFlag) {
    KQ_SpaceChangeOwner change;
    change.OwnerPlayerID = playerId_;
    change.NewOwnerPlayerID = newOwner;
    change.TemplateID = templateId;
    change.ItemID = item;
    if (optionFlag) change.Option = 1;
    return Send(kGameServer, 0x25, change);
}

namespace {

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
    return Send(kGameServer, 0x26, SpaceItemRequestFor<KQ_SpaceItemLockControl>(item, section, playerId_));
}

bool kqc_Freedom::RequestItemList(std::uint64_t item, std::uint16_t section) {
    return Send(kGameServer, 0x27,
                SpaceItemRequestFor<KQ_RequestContainerItemList>(item, section, playerId_));
}

bool kqc_Freedom::RequestProductItem(const KQ_RequestProductItem& record) {
    return Send(kGameServer, 0x28, record);
}

bool kqc_Freedom::RequestCancelProductContainer(const MessageRecord& record) {
    return Send(kGameServer, 0x29, record);
}

bool kqc_Freedom::RequestSwapItem(std::uint32_t otherPlayer, std::uint64_t otherItem,
                                  std::uint64_t otherContainer, std::uint64_t ownItem,
                                  std::uint64_t ownContainer) {
    KQ_SwapPlayersInfo swap;
    swap._section = 1;
    const bool ownIsLower = playerId_ < otherPlayer;
    swap._req_player_id = ownIsLower ? playerId_ : otherPlayer;
    swap._req_item_id = ownIsLower ? ownItem : otherItem;
    swap._req_container_id = ownIsLower ? ownContainer : otherContainer;
    swap._tgt_player_id = ownIsLower ? otherPlayer : playerId_;
    swap._tgt_item_id = ownIsLower ? otherItem : ownItem;
    swap._tgt_container_id = ownIsLower ? otherContainer : ownContainer;
    return Send(kGameServer, 0x30, swap);
}

bool kqc_Freedom::RequestExcavation(KQ_ExcavationItem excavation) {
    excavation.SetSection(1);
    excavation._playerID = playerId_;
    excavation.SetClusterID(clusterId_);
    return Send(kGameServer, 0x32, excavation);
}

bool kqc_Freedom::RequestReportMessage(std::uint32_t level, const std::string& text) {
    return Send(kGameServer, 0x37, KQ_Error(level, text));
}

bool kqc_Freedom::RequestRegisterPlayer() { return SendIdMsg(kRegisterPlayer); }

bool kqc_Freedom::RequestCompleteQuest(std::uint32_t questId,
                                       const std::vector<KQ_QuestItemInfo>& questItems) {
    KQ_ReqBGNpcQuest quest;
    quest._section = 1;
    quest._player_id = playerId_;
    quest._quest_id = questId;
    quest._quest_item_list = questItems;
    return Send(kGameServer, 0x3e, quest);
}

bool kqc_Freedom::RequestSystemLogout() { return SendLogout(0x3f, 1); }

bool kqc_Freedom::RequestReserveAnotherGameFE(std::uint16_t destinationCluster) {
    return Send(kGameServer, 0x40,
                KQ_ReserveGameFE(static_cast<std::uint32_t>(ticket_), playerId_, destinationCluster));
}

bool kqc_Freedom::RequestLoginGameFE() {
    KQ_LoginTicket login;
    login.section = 1;
    login.code = 0;
    login.playerID = playerId_;
    login.Ticket = static_cast<std::uint32_t>(ticket_);
    login.Name = playerName_;
    login.Nationality = nationality_;
    return Send(kGameServer, 0x41, login);
}

bool kqc_Freedom::RequestLogoutGameFE() { return SendLogout(0x42, 2); }

bool kqc_Freedom::RequestCancelAnotherGameFEReservation() {
    return SendIdMsg(kCancelAnotherGameFEReservation);
}

bool kqc_Freedom::RequestDelayLogout() { return SendLogout(0x55, 2); }

bool kqc_Freedom::RequestGCPlayerInfo(std::uint32_t playerId) { return SendIdMsg(kGCPlayerInfo, playerId); }

// Relays.

bool kqc_Freedom::RelaySwapStep(const SwapStep& swapStep, std::uint32_t target,
                                const KQ_ItemIDPack* tradePack, const KQ_ItemIDPack* swapPack,
                                std::int32_t rootType) {
    KQ_BeforeSwapItem step;
    step._section = swapStep.section;
    step._code = kSwapStepCode;
    step._src_player_id = playerId_;
    step._tgt_player_id = target;
    if (tradePack) {
        step._trade_pack_id = tradePack->_itemID;
        step._trade_pack_template_id = tradePack->_templateID;
    }
    if (swapPack) {
        step._swap_pack_id = swapPack->_itemID;
        step._swap_pack_template_id = swapPack->_templateID;
    }
    step._root_type = rootType;
    return RelayToPlayer(swapStep.peerMessageId, target, step);
}

bool kqc_Freedom::RequestStartSwapItem(std::uint32_t target, const KQ_ItemIDPack& tradePack,
                                       const KQ_ItemIDPack& swapPack, std::int32_t rootType) {
    return RelaySwapStep(kStartSwapItem, target, &tradePack, &swapPack, rootType);
}

bool kqc_Freedom::RequestResponseStartSwapItem(std::uint32_t target, const KQ_ItemIDPack& tradePack,
                                               const KQ_ItemIDPack& swapPack, std::int32_t rootType) {
    return RelaySwapStep(kResponseStartSwapItem, target, &tradePack, &swapPack, rootType);
}

bool kqc_Freedom::RequestTargetSwapItem(std::uint32_t target, const KQ_ClientSimpleItem& item) {
    KQ_SendTargetSwapItem offer;
    offer.sourcePlayerID = playerId_;
    offer.targetPlayerID = target;
    offer.item = item;
    return RelayToPlayer(kPeerTargetSwapItem, target, offer);
}

bool kqc_Freedom::RequestReplySwapItem(std::uint32_t target) { return RelaySwapStep(kReplySwapItem, target); }
bool kqc_Freedom::RequestConfirmSwapItem(std::uint32_t target) {
    return RelaySwapStep(kConfirmSwapItem, target);
}
bool kqc_Freedom::RequestLastConfirmSwapItem(std::uint32_t target) {
    return RelaySwapStep(kLastConfirmSwapItem, target);
}
bool kqc_Freedom::RequestSwapCancel(std::uint32_t target) { return RelaySwapStep(kSwapCancel, target); }

bool kqc_Freedom::RequestLockOnPlayer(std::uint32_t target) {
    KQ_IDMsg lockOn;
    lockOn.id64 = playerId_;
    lockOn.id_type = 1;
    return RelayToPlayer(kPeerLockOnPlayer, target, lockOn);
}

bool kqc_Freedom::RequestCompulsionMove(std::uint32_t target, const Vect3DB& coordinate) {
    return RelayToPlayer(kPeerCompulsionMove, target,
                         KQC_CompulsionMove(playerId_, coordinate.x, coordinate.y, coordinate.z));
}
