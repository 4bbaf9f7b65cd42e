#pragma once
// The payloads of the chat transport's data packets. Each class fills its layout byte by byte, every
// field a little-endian 32-bit word and every name UTF-16 units, and dumps itself through the record dump
// output. The sender hands GetData and GetDataSize to SendMsg with the packet's user code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/comms/ChatBytes.h"
#include "client/comms/ChatSession.h"
#include "client/comms/MemberEntry.h"

class cmsPacketBase {
  public:
    virtual ~cmsPacketBase() = default;

    const std::uint8_t* GetData() const { return bytes_.data(); }
    std::int32_t GetDataSize() const { return static_cast<std::int32_t>(bytes_.size()); }
    // The base part, then the class's own lines.
    void Dump() const;

  protected:
    explicit cmsPacketBase(std::size_t size) : bytes_(size, 0) {}

    void Put(std::size_t offset, std::uint32_t value) { chatbytes::Store32(bytes_.data() + offset, value); }
    std::uint32_t Get(std::size_t offset) const { return chatbytes::Load32(bytes_.data() + offset); }
    std::uint8_t* At(std::size_t offset) { return bytes_.data() + offset; }
    // The text's units and a terminator, zero-padded to the field's bytes (the text is cut to fit).
    void PutText(std::size_t offset, std::u16string_view text, std::size_t fieldBytes);
    std::u16string TextAt(std::size_t offset) const;
    void Append(std::uint32_t value);
    void Resize(std::size_t size) { bytes_.resize(size, 0); }
    virtual void DumpFields() const {}

  private:
    std::vector<std::uint8_t> bytes_;
};

// The chat login: own player id, 0, reserved.
class cmsChatLogin : public cmsPacketBase {
  public:
    explicit cmsChatLogin(std::int32_t playerId);
};

// Layout 1: a group chat line and the players it goes to.
class cmsGroupChat : public cmsPacketBase {
  public:
    static constexpr std::size_t kMaxTextLength = 255;
    static constexpr std::int32_t kMaxPlayers = 100;

    // The text is cut to kMaxTextLength characters.
    cmsGroupChat(const ChatSessionKey& key, std::int32_t senderId, std::u16string_view text);
    // False, nothing added, once kMaxPlayers are listed.
    bool AddPlayer(std::int32_t playerId);
    std::int32_t PlayerCount() const { return static_cast<std::int32_t>(Get(32)); }

  private:
    void DumpFields() const override;
};

// Layout 2: a member's status for a group, and the players it goes to.
class cmsGroupUser : public cmsPacketBase {
  public:
    static constexpr std::int32_t kMaxReceivers = 50;

    // An empty name leaves the name field zero.
    cmsGroupUser(std::uint32_t chatStatus, const ChatSessionKey& key, std::int32_t playerId,
                 std::uint32_t memberStatus, std::u16string_view name, std::int32_t senderId);
    bool AddReceiver(std::int32_t playerId);
    std::int32_t ReceiverCount() const { return static_cast<std::int32_t>(Get(100)); }
};

// Layout 3: a request for a player with the group's name and a run of member entries.
class cmsGroupInfo : public cmsPacketBase {
  public:
    // A packet stays below this size.
    static constexpr std::size_t kRoom = 832;

    cmsGroupInfo(const ChatSessionKey& key, std::uint32_t estimate, std::int32_t requestedId,
                 std::int32_t senderId, std::u16string_view groupName);
    static std::size_t EntrySize(const ChatMember& member) { return 14 + 2 * member.Name().size(); }
    // False, nothing added, when the entry would not stay below kRoom.
    bool TryAdd(const ChatMember& member);
    // Drops the entries, keeping the header and the name.
    void RestartEntries();

  private:
    void DumpFields() const override;
    std::size_t EntriesStart() const { return 48 + Get(44); }
};

// The 80-byte friend record of layout 4: user id, player id, group id, status, name.
struct FriendRecord {
    std::uint32_t userId = 0;
    std::uint32_t playerId = 0;
    std::uint32_t groupId = 0;
    std::uint32_t status = 0;
    ChatName name{};

    static FriendRecord From(const MemberEntryData& data) {
        return {data.userId, data.playerId, data.groupBits, data.status, data.name};
    }
};

// The own friend data, the source of friend packets: user id, player id, status, name.
struct OwnFriendData {
    static constexpr std::size_t kSize = 12 + 2 * kChatNameUnits;

    std::uint32_t userId = 0;
    std::uint32_t playerId = 0;
    // 1 online, 0 offline in friend notices.
    std::uint32_t status = 0;
    ChatName name{};
};

// Layout 4: a friend status from the own data to another player.
class cmsFriendStatus : public cmsPacketBase {
  public:
    static constexpr std::size_t kSize = 164;

    cmsFriendStatus(std::uint32_t sectionStatus, const FriendRecord& source, const FriendRecord& destination);

  private:
    void PutRecord(std::size_t offset, const FriendRecord& record);
    void DumpFields() const override;
};

// Layout 5: the sender's online state to a list of players.
class cmsFriendNotice : public cmsPacketBase {
  public:
    static constexpr std::int32_t kMaxIds = 50;

    explicit cmsFriendNotice(const OwnFriendData& sender);
    bool AddId(std::int32_t playerId);
    std::int32_t IdCount() const { return static_cast<std::int32_t>(Get(80)); }
};
