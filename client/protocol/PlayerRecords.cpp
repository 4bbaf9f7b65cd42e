/*
 * Gives access to packed skill and status words, looks up fixed containers and prints the
 * character records. Skill and status access by index cuts the index to a byte, checks it against
 * the vector's current length, then masks out the value or shifts down the flag. One table,
 * indexed by container number, serves both the template lookup and the container lines of the
 * player dump. The dump bodies print in an order of their own; the serialized order comes from the
 * Fields lists.
 */
#include "client/protocol/PlayerRecords.h"

#include <algorithm>
#include <array>

namespace {

struct FixedContainer {
    const char* dumpLine;
    std::uint32_t templateId;
};

// The position is the container number and pairs with the same entry of FixedContainerIDs, so the
// order of rows matters. Each format takes the 64-bit identifier first, then the 32-bit template.
// A row too many does not compile; a row too few leaves a null dumpLine at the end.
constexpr std::array<FixedContainer, KQ_Player::kFixedContainerCount> kFixedContainers{{
    {" >> backpackID = id:%I64u, tempID:%u\n", 110001},
    {" >> wearedID = id:%I64u, tempID:%u\n", 120001},
    {" >> bankID = id:%I64u, tempID:%u\n", 110002},
    {" >> moneyID = id:%I64u, tempID:%u\n", 500000},
    {" >> hangarID = id:%I64u, tempID:%u\n", 110003},
    {" >> selfstorageID = id:%I64u, tempID:%u\n", 110007},
    {" >> houseID = id:%I64u, tempID:%u\n", 110008},
    {" >> productiveID = id:%I64u, tempID:%u\n", 110006},
    {" >> realestateID = id:%I64u, tempID:%u\n", 110009},
    {" >> swappackID = id:%I64u, tempID:%u\n", 110004},
    {" >> creditID = id:%I64u, tempID:%u\n", 500000},
}};

// The servers address skills and statuses with one byte.
std::uint8_t EntryIndex(std::uint32_t n) { return static_cast<std::uint8_t>(n); }

void CopyValues(const std::vector<std::int32_t>& entries, std::vector<std::uint32_t>& out) {
    out.resize(entries.size());
    std::transform(entries.begin(), entries.end(), out.begin(), PackedValue);
}

}  // namespace

std::uint8_t GetSkillCount(std::uint8_t type) {
    constexpr std::array<std::uint8_t, 4> kCounts{21, 7, 10, 5};
    // Type 4, which a new KQ_Skill starts with, lies just past the table and so gets 21 entries.
    return type < kCounts.size() ? kCounts[type] : 21;
}

// Numbers 3 and 10 both give 500000, so a template identifier does not lead back to one container
// number.
std::uint32_t GetFixedContainerTemplateId(std::int32_t number) {
    if (number < 0 || static_cast<std::size_t>(number) >= kFixedContainers.size()) return 0xFFFFFFFF;
    return kFixedContainers[static_cast<std::size_t>(number)].templateId;
}

bool IsOpposingNationality(std::uint16_t a, std::uint16_t b) {
    if (a > 2 || b > 2) return true;
    return (a == 1 && b == 2) || (a == 2 && b == 1);
}

// Shrinking discards entries for good: going from 21 to 7 and back leaves entries 7 to 20 at 0.
void KQ_Skill::ResizeForType(std::uint8_t type) { SkillArray.resize(GetSkillCount(type), 0); }

std::uint32_t KQ_Skill::GetSkillValue(std::uint32_t n) const {
    const std::uint8_t i = EntryIndex(n);
    // A packed value has at most 28 bits, so 0xFFFFFFFF cannot be a stored one.
    return i < SkillArray.size() ? PackedValue(SkillArray[i]) : 0xFFFFFFFF;
}

std::uint8_t KQ_Skill::GetManagementFlag(std::uint32_t n) const {
    const std::uint8_t i = EntryIndex(n);
    return i < SkillArray.size() ? PackedFlag(SkillArray[i]) : 2;
}

void KQ_Skill::CopySkillValues(std::vector<std::uint32_t>& out) const { CopyValues(SkillArray, out); }

void KQ_Skill::DumpFields(record::Dumper& d) const {
    d.Line(" >> PlayerID : %u\n", PlayerID);
    d.Line(" >> SkillType  : %u\n", SkillType);
    for (std::int32_t entry : SkillArray) {
        d.Line(" >>>> : [%d] - [ManagementFlag:%u]\n", PackedValue(entry), PackedFlag(entry));
    }
}

std::uint32_t KQ_Status::GetStatusValue(std::uint32_t n) const {
    const std::uint8_t i = EntryIndex(n);
    return i < StatusArray.size() ? PackedValue(StatusArray[i]) : 0;
}

std::uint8_t KQ_Status::GetManagement(std::uint32_t n) const {
    const std::uint8_t i = EntryIndex(n);
    return i < StatusArray.size() ? PackedFlag(StatusArray[i]) : 2;
}

void KQ_Status::SetStatusValue(std::uint32_t n, std::uint32_t value) {
    const std::uint8_t i = EntryIndex(n);
    if (i >= StatusArray.size()) return;
    const std::uint32_t flag = static_cast<std::uint32_t>(StatusArray[i]) & 0xF0000000u;
    // Only the low 28 bits are replaced: entry 0x20000005 with value 7 becomes 0x20000007, and a
    // value of 0x10000001 is stored as 1. A flag of 8 or more makes the signed entry negative, so
    // it must be read through PackedValue and PackedFlag.
    StatusArray[i] = static_cast<std::int32_t>(flag | (value & 0x0FFFFFFFu));
    // Summing afresh also replaces a received total that did not match its entries. It has to
    // follow the store above to count the new value.
    ToitalStatus = ComputeTotalStatus();
}

std::uint32_t KQ_Status::ComputeTotalStatus() const {
    std::uint32_t total = 0;
    // Flags are masked off before adding. Sixteen entries at the 28-bit maximum still fit in 32
    // bits; from seventeen on the sum can wrap.
    for (std::int32_t entry : StatusArray) total += PackedValue(entry);
    return total;
}

void KQ_Status::CopyStatusValues(std::vector<std::uint32_t>& out) const { CopyValues(StatusArray, out); }

void KQ_Status::DumpFields(record::Dumper& d) const {
    d.Line(" >> playerID : %u\n", playerID);
    d.Text(" >> StatusArray\n");
    std::uint32_t index = 0;
    for (std::int32_t entry : StatusArray) {
        d.Line(" >> [%u] : %u (Management : %u)\n", index++, PackedValue(entry), PackedFlag(entry));
    }
    d.Line(" >> ToitalStatus : %u\n", ToitalStatus);
}

void KQ_Player::SetOptionInfo(std::uint32_t n, std::int32_t value) {
    if (n < OptionInfo.size()) OptionInfo[n] = value;
}

void KQ_Player::DumpFields(record::Dumper& d) const {
    d.Line(" >> create_time : %u\n", create_time);
    d.Line(" >> name : %s\n", name);
    d.Line(" >> userID : %u\n", userID);
    d.Line(" >> playerID : %u\n", playerID);
    d.Line(" >> sex : %u\n", sex);
    d.Line(" >> nationality : %u\n", nationality);
    d(OptionInfo, record::IndexedItems{" >> option info size : %u\n", " >> OptionInfo[%d] : %u\n"});
    d.Line(" >> Option Text = %s\n", OptionText);
    d(Figure, record::IndexedItems{" >> figure size : %u\n", " >> Figure[%d] : %d\n"});
    d.Line(" >> RankPoint    : %d\n", RankPoint);
    // The identifier list may differ in length from the table: three identifiers print the first
    // three containers, and a twelfth is left out for lack of a row.
    const std::size_t present = std::min(FixedContainerIDs.size(), kFixedContainers.size());
    for (std::size_t i = 0; i < present; ++i) {
        d.Line(kFixedContainers[i].dumpLine, FixedContainerIDs[i], kFixedContainers[i].templateId);
    }
}

void KQ_SimplePlayerInfo::DumpFields(record::Dumper& d) const {
    d.Line(" >> Name = %s\n", Name);
    d.Line(" >> UserID = %u\n", UserID);
    d.Line(" >> PlayerID = %u\n", PlayerID);
    d.Line(" >> Nationality = %u\n", Nationality);
}

// Pushing to both lists keeps their positions paired. An index added twice stays twice.
void KQ_ChangeStatusManagement::AddEntry(std::uint8_t index, std::uint8_t management) {
    Index.push_back(index);
    Mangement.push_back(management);
}

// A received record may carry lists of different lengths: only whole positions are printed.
void KQ_ChangeStatusManagement::DumpFields(record::Dumper& d) const {
    d.Line(" >> PlayerID : %u\n", PlayerID);
    const std::size_t positions = std::min(Index.size(), Mangement.size());
    for (std::size_t i = 0; i < positions; ++i) {
        const auto position = static_cast<std::int32_t>(i);
        d.Line(" >> Index[%d] = %u\n", position, Index[i]);
        d.Line(" >> Mangement[%d] = %u\n", position, Mangement[i]);
    }
}

void KQ_ChangeSkillManagement::AddEntry(std::uint8_t type, std::uint8_t index, std::uint8_t management) {
    Type.push_back(type);
    Index.push_back(index);
    Mangement.push_back(management);
}

void KQ_ChangeSkillManagement::DumpFields(record::Dumper& d) const {
    d.Line(" >> PlayerID : %u\n", PlayerID);
    // A position needs all three lists: lengths 4, 4 and 3 print positions 0 to 2.
    const std::size_t positions = std::min({Type.size(), Index.size(), Mangement.size()});
    for (std::size_t i = 0; i < positions; ++i) {
        const auto position = static_cast<std::int32_t>(i);
        d.Line(" >> Type[%d] = %u\n", position, Type[i]);
        d.Line(" >> Index[%d] = %u\n", position, Index[i]);
        d.Line(" >> Mangement[%d] = %u\n", position, Mangement[i]);
    }
}
