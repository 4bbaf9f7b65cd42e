#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <concepts>

#include "chrMisc/chrScrambleTable.h"
#include "chrThread/chrIocpBase.h"
#include "client/session/GameServerConnection.h"
#include "client/session/SessionMessages.h"

// States of a session connection.
enum ServerStatus : std::uint32_t {
    kServerIdle = 0,
    kServerConnectOrdered = 1,
    kServerConnected = 2,
    kServerConnectionLost = 3,
    kServerInvalidIndex = 4,  // answered for an index other than 0 or 1; never stored
};

// Where a DNS service look-up points.
struct ServerAddress {
    virtual ~ServerAddress() = default;
    std::string host;
    std::uint16_t port = 0;
};

// A player's position and looks as the coordinate manager takes them.
struct CoordReport {
    Vect3DB position;
    Vect3D rotation;
    std::uint8_t rank = 16;
    std::uint8_t kindOfPlayer = 19;
    std::uint16_t actionState = 0;
    std::uint8_t playerState = 0;
    std::uint8_t nationality = 0;
    std::uint32_t sumCheckOfEquip = 0;
    std::uint32_t teamId = 0xFFFFFFFF;
    std::uint64_t vehicleItemId = 0;
    std::uint32_t vehicleTemplateId = 0xFFFFFFFF;
};

// How a request whose body is one KQ_IDMsg fills it, and one step of a trade negotiation
// (kqc_FreedomSenders.cpp).
struct IdMsgForm;
struct SwapStep;

// The client's protocol session with the login server and the game server: two connections,
// connected on a thread of the session's own, one sender per request and one receiver per
// reply or notification. Receivers take a message only when it is at the front of its queue.
class kqc_Freedom {
  public:
    static constexpr int kGameServer = kGameConnection;
    static constexpr int kLoginServer = kLoginConnection;

    // concurrency: of the connect queue (1 to 63). Both connections encipher with protocolKey;
    // without a key they refuse to send.
    kqc_Freedom(
        std::uint32_t concurrency, std::string_view protocolKey = {},
        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable = devUZI::chrScrambleTable::Default());
    virtual ~kqc_Freedom();
    kqc_Freedom(const kqc_Freedom&) = delete;
    kqc_Freedom& operator=(const kqc_Freedom&) = delete;

    // Rebuilds both connections with the key (the settings are read after the session exists);
    // false, changing nothing, unless both are idle.
    virtual bool SetProtocolKey(
        std::string_view protocolKey,
        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable = devUZI::chrScrambleTable::Default());

    // The time-outs of both connections, kept for the connections SetProtocolKey makes.
    virtual void SetTimeouts(std::uint32_t sendTimeoutMs, std::uint32_t connectTimeoutMs);

    bool StartConnectThread();
    void StopConnectThread();

    bool ReadyToConnectServer(int id, const char* host, std::int16_t port);
    bool ReadyToConnectGameServer(const char* host, std::int16_t port) {
        return ReadyToConnectServer(kGameServer, host, port);
    }
    bool ReadyToConnectLoginServer(const char* host, std::int16_t port) {
        return ReadyToConnectServer(kLoginServer, host, port);
    }
    bool ConnectServerDNS(const char* serviceName, int id);
    bool RequestDNSServer(const char* serviceName, ServerAddress& address);
    std::uint32_t GetServerStatus(int id);
    void CloseServer(int id);
    void AllCloseServer();

    std::int32_t GetFrontMessageId(int n);
    std::int32_t GetQueuedMessageCount(int n);
    bool DropFrontMessage(int n);

    void MakePlayerCID(KQ_PlayerCID& cid) const;

    // Login-server requests.
    bool RequestSystemLogin(const std::u16string& password);
    bool RequestUserInfo();
    bool RequestPlayerInfo(std::uint32_t playerId);
    bool RequestCreatePlayer(const KQ_CreatePlayerInfo& info);
    bool RequestDeletePlayer(std::uint32_t playerId);
    bool RequestReserveGameServer(std::uint32_t playerId, std::uint16_t clusterId, std::uint16_t machineId);

    // Game-server requests.
    bool RequestRegistCoordMgr(const CoordReport& report);
    bool RequestUpdateCoord(const CoordReport& report);
    bool RequestPlayerCoordDataList(const Vect3DB& centre, float radius);
    bool RequestSpaceCircuitItem(const Vect3DB& centre, float radius, std::uint32_t scale);
    bool RequestSimplePlayerInfo(std::uint32_t playerId);
    bool RequestDecrementCriminalCount(std::uint32_t value);
    bool RequestPlayerLooks(std::uint32_t playerId);
    bool RequestChangeSkillManagement(const KQ_ChangeSkillManagement& record);
    bool RequestChangeStatusManagement(const KQ_ChangeStatusManagement& record);
    bool RequestGrowBattleSkill(std::uint16_t index);
    // The attack's own fields come in attack; the distance is worked out from the two positions.
    bool RequestAttack(KQ_Attack attack, const Vect3DB& target, const Vect3DB& attacker, std::int32_t option0,
                       std::int32_t option1);
    bool RequestAttackItem(std::uint64_t item, std::uint32_t templateId, std::uint8_t weaponIndex, bool crime,
                           std::uint16_t specialAttackId);
    bool RequestChainExplosion(std::uint64_t vehicleId, std::uint32_t explosionTemplateId);
    bool RequestServerTime();
    bool RequestLoginPlayerNumInfo();
    // Item requests: the caller's record, with the session's player id put in.
#define KQC_DECLARE_PLAYER_RECORD_SENDER(operation, field) bool operation(msg::operation::Record record);
    KQC_PLAYER_RECORD_SENDERS(KQC_DECLARE_PLAYER_RECORD_SENDER)
#undef KQC_DECLARE_PLAYER_RECORD_SENDER
    bool RequestDeleteItem(KQ_PlayerItemIDPack item);
    bool RequestRepairItem(KQ_RequestShopping repair);
    bool RequestUpdateDeposit(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                              std::int64_t amount);
    bool RequestUseItem(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                        std::int64_t number);
    bool RequestUseItemWithTarget(std::uint16_t section, std::uint64_t item, std::uint64_t container,
                                  std::uint64_t targetItem, std::int64_t number);
    // material: attribute byte 0 of the item's material (-1 or above 255 send 0); coordinate:
    // the purchase's target coordinate, when it has one.
    bool RequestBuyItem(KQ_RequestShopping purchase, std::int32_t material,
                        const Vect3DB* coordinate = nullptr);
    bool RequestEquipItem(std::uint16_t section, const std::vector<KQ_EquipmentItem>& equipment);
    bool RequestChangeMachineOwner(std::uint64_t item, std::uint32_t newOwner, std::uint32_t templateId,
                                   bool optionFlag);
    bool RequestLockItem(std::uint64_t item, std::uint16_t section);
    bool RequestItemList(std::uint64_t item, std::uint16_t section);
    bool RequestProductItem(const KQ_RequestProductItem& record);
    bool RequestCancelProductContainer(const KQ_ReserveContainer& record);
    // The player with the lower id is always the requester.
    bool RequestSwapItem(std::uint32_t otherPlayer, std::uint64_t otherItem, std::uint64_t otherContainer,
                         std::uint64_t ownItem, std::uint64_t ownContainer);
    bool RequestExcavation(KQ_ExcavationItem excavation);
    bool RequestReportMessage(std::uint32_t level, const std::string& text);
    bool RequestRegisterPlayer();
    bool RequestCompleteQuest(std::uint32_t questId, const std::vector<KQ_QuestItemInfo>& questItems);
    bool RequestSystemLogout();
    bool RequestLoginGameFE();
    bool RequestLogoutGameFE();
    bool RequestCancelAnotherGameFEReservation();
    bool RequestDelayLogout();
    bool RequestGCPlayerInfo(std::uint32_t playerId);

    // Relayed to one player (msg::RelayToPlayerList).
    bool RequestStartSwapItem(std::uint32_t target, const KQ_ItemIDPack& tradePack,
                              const KQ_ItemIDPack& swapPack, std::int32_t rootType);
    bool RequestResponseStartSwapItem(std::uint32_t target, const KQ_ItemIDPack& tradePack,
                                      const KQ_ItemIDPack& swapPack, std::int32_t rootType);
    bool RequestTargetSwapItem(std::uint32_t target, const KQ_ClientSimpleItem& item);
    bool RequestReplySwapItem(std::uint32_t target);
    bool RequestConfirmSwapItem(std::uint32_t target);
    bool RequestLastConfirmSwapItem(std::uint32_t target);
    bool RequestSwapCancel(std::uint32_t target);
    bool RequestLockOnPlayer(std::uint32_t target);
    bool RequestCompulsionMove(std::uint32_t target, const Vect3DB& coordinate);
    // Relayed to the players inside a sphere (msg::RelayToSphere).
    bool SendActionInfo(const KQC_ActionPacket& packet, const Vect3DB& centre, float radius,
                        std::uint32_t peerMessageId);

    virtual bool RequestReserveAnotherGameFE(std::uint16_t destinationCluster);

    // Receivers, one per reply or notification, each taking its own message's record (or payload
    // bytes): true when the message was taken and its body decoded. NotifyAccountPacketBuff's list
    // gets the values the payload holds, up to its count.
#define KQC_DECLARE_RECEIVER(message, id, connection, Record) virtual bool message(Record& record);
    KQC_NOTIFY_MESSAGES(KQC_DECLARE_RECEIVER)
#undef KQC_DECLARE_RECEIVER

    // Session identity.
    void SetDNSServer(std::string server) { dnsServer_ = std::move(server); }
    const std::string& DNSServer() const { return dnsServer_; }
    void SetAccountName(std::u16string name) { accountName_ = std::move(name); }
    void SetLoginMessageVersion(std::int32_t version) { loginMessageVersion_ = version; }
    std::int32_t LoginMessageVersion() const { return loginMessageVersion_; }
    void SetPlayer(std::uint32_t playerId, std::uint16_t clusterId) {
        playerId_ = playerId;
        clusterId_ = clusterId;
    }
    void SetPlayerName(std::u16string name) { playerName_ = std::move(name); }
    void SetNationality(std::uint16_t nationality) { nationality_ = nationality; }
    std::uint16_t Nationality() const { return nationality_; }
    std::int32_t Ticket() const { return ticket_; }
    std::uint32_t UserId() const { return userId_; }
    std::int32_t AccountStatus() const { return accountStatus_; }
    std::uint16_t ClusterId() const { return clusterId_; }
    std::uint32_t PlayerId() const { return playerId_; }
    const std::u16string& PlayerName() const { return playerName_; }

    GameServerConnection& Connection(int id) { return *connections_[id]; }

  protected:
    // Sends the record as the message M, on M's connection; the record must be M's.
    template <class M, class R>
    requires std::derived_from<R, typename M::Record>
    bool Send(const R& record) { return connections_[M::connection]->SendRecord(M::id, record); }
    // The common receiver of M: takes the message on M's connection, logs M's failure line.
    template <class M>
    bool Take(typename M::Record& record);

  private:
    template <class M>
    bool SendIdMsg(const IdMsgForm& form, std::uint32_t argument = 0);
    template <class M>
    bool SendLogout(std::int32_t section);
    bool RelaySwapStep(std::uint32_t peerMessageId, std::uint16_t section, std::uint32_t target,
                       const KQ_ItemIDPack* tradePack = nullptr, const KQ_ItemIDPack* swapPack = nullptr,
                       std::int32_t rootType = 11);
    bool RelayToPlayer(std::uint32_t peerMessageId, std::uint32_t target, const MessageRecord& body);
    bool OrderConnect(int id, std::string host, std::int16_t port, const char* caller);
    void CallConnectServerThread();
    void ConnectServer(int id);
    static bool IsConnectionIndex(int id) { return id == kGameServer || id == kLoginServer; }

    std::array<std::unique_ptr<GameServerConnection>, 2> connections_;
    std::uint32_t sendTimeoutMs_ = devUZI::chrTCPClient::kDefaultSendTimeoutMs;
    std::uint32_t connectTimeoutMs_ = devUZI::chrTCPClient::kDefaultConnectTimeoutMs;
    std::thread connectThread_;
    devUZI::chrIocpBase connectQueue_;
    std::string dnsServer_;
    std::u16string accountName_;
    std::int32_t loginMessageVersion_ = -1;
    std::int32_t ticket_ = 0;
    std::uint32_t userId_ = 0xFFFFFFFF;
    std::int32_t accountStatus_ = -1;
    std::uint16_t clusterId_ = 0xFFFF;
    std::uint32_t playerId_ = 0xFFFFFFFF;
    std::u16string playerName_ = u"[default]";
    std::uint16_t nationality_ = 0;
};
