/*
 * Builds the chat packets as flat byte buffers: a header of words at fixed offsets, followed in
 * most layouts by a tail that grows. Constructors write the header and any leading text, then the
 * add methods append an id or entry and raise the count word in the header. An add method that
 * returns false has changed nothing, so a caller can send the packet as it stands and continue in
 * another. The dump methods read the fields back from the same bytes, so a moved offset has to be
 * changed in both places.
 */
#include "client/comms/cmsPackets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "serial/DumpPrint.h"

namespace {

// Layout 1.
constexpr std::size_t kChatHeader = 36;
// Layout 2.
constexpr std::size_t kUserHeader = 104;
// Layout 3.
constexpr std::size_t kInfoHeader = 48;
// Layout 5.
constexpr std::size_t kNoticeHeader = 84;

// The layouts leave 64 bytes for a name, for instance from 32 to the sender id at 96 in layout 2.
// A larger value would run into the word behind it.
constexpr std::size_t kNameBytes = 2 * kChatNameUnits;

}  // namespace

// Clears the whole field first, so no old bytes remain behind a shorter text. One unit is kept for
// the terminator: a 64-byte field takes at most 31 units and cuts the rest. The field must already
// lie inside the buffer and hold at least 2 bytes, since a size of 0 would make the unit limit
// wrap around.
void cmsPacketBase::PutText(std::size_t offset, std::u16string_view text, std::size_t fieldBytes) {
    const std::size_t units = std::min(text.size(), fieldBytes / 2 - 1);
    std::fill(bytes_.begin() + offset, bytes_.begin() + offset + fieldBytes, 0);
    for (std::size_t i = 0; i < units; ++i) chatbytes::Store16(bytes_.data() + offset + 2 * i, text[i]);
}

// Stops at the first zero unit or at the end of the buffer, not at the end of the field. It relies
// on the terminator PutText leaves.
std::u16string cmsPacketBase::TextAt(std::size_t offset) const {
    std::u16string text;
    for (std::size_t at = offset; at + 1 < bytes_.size(); at += 2) {
        const char16_t unit = chatbytes::Load16(bytes_.data() + at);
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

// The old size is taken before growing, because it is the offset of the new word.
void cmsPacketBase::Append(std::uint32_t value) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 4);
    Put(at, value);
}

void cmsPacketBase::Dump() const {
    DumpPrint("\n--------------------- cmsPacketBase ---------------------\n");
    DumpPrint("GetDataSize       : %d\n", GetDataSize());
    DumpPrint("--------------------- cmsPacketBase ---------------------\n");
    DumpFields();
}

// Writes the id into the first of three words and leaves the other two as the base constructor
// made them.
cmsChatLogin::cmsChatLogin(std::int32_t playerId) : cmsPacketBase(12) {
    Put(0, static_cast<std::uint32_t>(playerId));
}

cmsGroupChat::cmsGroupChat(const ChatSessionKey& key, std::int32_t senderId, std::u16string_view text)
    : cmsPacketBase(kChatHeader) {
    // Cut before the field size is worked out, so that size, stored length and text agree.
    text = text.substr(0, kMaxTextLength);
    // The text with its terminator, in a field of an even number of units.
    const std::size_t chatSize = 2 * ((text.size() + 2) / 2 * 2);
    // Four or five units of text both give a 12-byte field, and an empty text gives 4. The size is
    // a multiple of 4, which keeps the player ids behind it on word boundaries. The buffer grows
    // before At is used, so the key is written into the final storage.
    Resize(kChatHeader + chatSize);
    Put(0, 3);
    key.Write(At(4));
    Put(24, static_cast<std::uint32_t>(senderId));
    Put(28, static_cast<std::uint32_t>(chatSize));
    PutText(kChatHeader, text, chatSize);
}

// Ids go directly behind the text field, and the word at 32 counts them. That count is not set in
// the constructor, so it has to start at zero.
bool cmsGroupChat::AddPlayer(std::int32_t playerId) {
    if (PlayerCount() >= kMaxPlayers) return false;
    Append(static_cast<std::uint32_t>(playerId));
    Put(32, Get(32) + 1);
    return true;
}

void cmsGroupChat::DumpFields() const {
    DumpPrint("\n--------------------- cmsGroupChat ---------------------\n");
    DumpPrint("ChatStatus        : %x\n", Get(0));
    DumpPrint("GroupId           : %x\n", Get(4));
    DumpPrint("GroupTime         : %x\n", Get(8));
    DumpPrint("GroupStatus       : %x\n", Get(12));
    DumpPrint("LeaderId          : %x\n", Get(16));
    DumpPrint("ChatSize          : %x\n", Get(28));
    DumpPrint("SendPlayerNum     : %x\n", Get(32));
    // The ids have no fixed offset: a ChatSize of 12 puts the first at 48 and the second at 52.
    const std::size_t ids = kChatHeader + Get(28);
    for (std::uint32_t i = 0; i < Get(32); ++i) DumpPrint("SendPlayerId      : %x\n", Get(ids + 4 * i));
    DumpPrint("--------------------- cmsGroupChat ---------------------\n");
}

// The word at 24 is the player the status is about, the one at 96 the sender. Receivers follow
// from 104 and are counted at 100.
cmsGroupUser::cmsGroupUser(std::uint32_t chatStatus, const ChatSessionKey& key, std::int32_t playerId,
                           std::uint32_t memberStatus, std::u16string_view name, std::int32_t senderId)
    : cmsPacketBase(kUserHeader) {
    Put(0, chatStatus);
    key.Write(At(4));
    Put(24, static_cast<std::uint32_t>(playerId));
    Put(28, memberStatus);
    PutText(32, name, kNameBytes);
    Put(96, static_cast<std::uint32_t>(senderId));
}

bool cmsGroupUser::AddReceiver(std::int32_t playerId) {
    if (ReceiverCount() >= kMaxReceivers) return false;
    Append(static_cast<std::uint32_t>(playerId));
    Put(100, Get(100) + 1);
    return true;
}

cmsGroupInfo::cmsGroupInfo(const ChatSessionKey& key, std::uint32_t estimate, std::int32_t requestedId,
                           std::int32_t senderId, std::u16string_view groupName)
    : cmsPacketBase(kInfoHeader) {
    // The name with its terminator, padded to whole words.
    const std::size_t fieldSize = (2 * groupName.size() + 5) / 4 * 4;
    // Two bytes per unit plus a 2-byte terminator, rounded up to 4: five units give 12 bytes, four
    // also give 12, and an empty name gives 4. The size is stored at 44 because the entries begin
    // behind this field.
    Resize(kInfoHeader + fieldSize);
    Put(0, 1);
    key.Write(At(4));
    Put(24, estimate);
    Put(28, static_cast<std::uint32_t>(requestedId));
    Put(32, static_cast<std::uint32_t>(senderId));
    Put(44, static_cast<std::uint32_t>(fieldSize));
    PutText(kInfoHeader, groupName, fieldSize);
}

bool cmsGroupInfo::TryAdd(const ChatMember& member) {
    const std::size_t entrySize = EntrySize(member);
    const std::size_t at = static_cast<std::size_t>(GetDataSize());
    // An entry that would bring the packet to exactly kRoom is refused too, so adding entries
    // keeps the size below it. The check comes before any write.
    if (at + entrySize >= kRoom) return false;
    Resize(at + entrySize);
    Put(at, static_cast<std::uint32_t>(member.GetPlayerId()));
    Put(at + 4, static_cast<std::uint32_t>(member.GetState()));
    // The entry stores its own size, so a reader can step to the next one although names differ in
    // length.
    Put(at + 8, static_cast<std::uint32_t>(entrySize));
    PutText(at + 12, member.Name(), entrySize - 12);
    Put(36, Get(36) + 1);
    return true;
}

// Cuts the buffer back to the end of the group name and resets the count with it; header and name
// stay for the next packet.
void cmsGroupInfo::RestartEntries() {
    Resize(EntriesStart());
    Put(36, 0);
}

void cmsGroupInfo::DumpFields() const {
    DumpPrint("\n--------------------- cmsGroupInfo ---------------------\n");
    DumpPrint("group id          : %x\n", Get(4));
    DumpPrint("group time        : %x\n", Get(8));
    DumpPrint("group status      : %x\n", Get(12));
    DumpPrint("leader id         : %x\n", Get(16));
    DumpPrint("src playerid      : %x\n", Get(32));
    DumpPrint("dsc playerid      : %x\n", Get(28));
    DumpPrintW(u"groupname         : %s\n", TextAt(kInfoHeader).c_str());
    DumpPrint("send player count : %d\n", static_cast<std::int32_t>(Get(36)));
    // Steps by the size each entry stores, which must not be zero or the loop would stay on one
    // entry. The test makes sure the three leading words are inside the packet before they are
    // read.
    for (std::size_t at = EntriesStart(); at + 12 <= static_cast<std::size_t>(GetDataSize());
         at += Get(at + 8)) {
        DumpPrint("group member id     : %d\n", static_cast<std::int32_t>(Get(at)));
        DumpPrint("group member status : %x\n", Get(at + 4));
        DumpPrintW(u"group member name   : %s\n", TextAt(at + 12).c_str());
    }
    DumpPrint("--------------------- cmsGroupInfo ---------------------\n");
}

// Each record takes 80 bytes, 16 for its four words and 64 for the name, so the source at 4 ends
// where the destination at 84 begins.
cmsFriendStatus::cmsFriendStatus(std::uint32_t sectionStatus, const FriendRecord& source,
                                 const FriendRecord& destination)
    : cmsPacketBase(kSize) {
    Put(0, sectionStatus);
    PutRecord(4, source);
    PutRecord(84, destination);
}

void cmsFriendStatus::PutRecord(std::size_t offset, const FriendRecord& record) {
    Put(offset, record.userId);
    Put(offset + 4, record.playerId);
    Put(offset + 8, record.groupId);
    Put(offset + 12, record.status);
    PutText(offset + 16, chatbytes::TextOf(record.name), kNameBytes);
}

void cmsFriendStatus::DumpFields() const {
    struct Labels {
        const char* userId;
        const char* playerId;
        const char* groupId;
        const char* status;
        const char16_t* name;
    };
    static constexpr Labels kSource{"source userid        ", "source playerid      ", "source groupid       ",
                                    "source status        ", u"source name          "};
    static constexpr Labels kDestination{"Destination userid   ", "Destination playerid ",
                                         "Destination groupid  ", "Destination status   ",
                                         u"Destination name     "};
    DumpPrint("\n--------------------- cmsFriendStatus ---------------------\n");
    DumpPrint("section status       : %d\n", static_cast<std::int32_t>(Get(0)));
    // Both records share one layout, so the same lines print them with different labels and start
    // offsets.
    for (const auto& [labels, offset] : {std::pair{kSource, 4u}, std::pair{kDestination, 84u}}) {
        DumpPrint("%s: %d\n", labels.userId, static_cast<std::int32_t>(Get(offset)));
        DumpPrint("%s: %d\n", labels.playerId, static_cast<std::int32_t>(Get(offset + 4)));
        DumpPrint("%s: %d\n", labels.groupId, static_cast<std::int32_t>(Get(offset + 8)));
        DumpPrint("%s: %d\n", labels.status, static_cast<std::int32_t>(Get(offset + 12)));
        DumpPrintW(u"%s: %s\n", labels.name, TextAt(offset + 16).c_str());
    }
    DumpPrint("--------------------- cmsFriendStatus ---------------------\n");
}

// The first word is fixed at 8. The sender's data has no group id, so the status follows the
// player id directly, unlike in PutRecord. The name fills 16 to 79, the id count sits at 80 and
// the ids start at 84.
cmsFriendNotice::cmsFriendNotice(const OwnFriendData& sender) : cmsPacketBase(kNoticeHeader) {
    Put(0, 8);
    Put(4, sender.userId);
    Put(8, sender.playerId);
    Put(12, sender.status);
    PutText(16, chatbytes::TextOf(sender.name), kNameBytes);
}

// On false the id is not stored; the caller has to add it to a fresh packet, as SendFriendNotice
// does.
bool cmsFriendNotice::AddId(std::int32_t playerId) {
    if (IdCount() >= kMaxIds) return false;
    Append(static_cast<std::uint32_t>(playerId));
    Put(80, Get(80) + 1);
    return true;
}
