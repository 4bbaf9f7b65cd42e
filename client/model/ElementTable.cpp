/*
 * Reads a model's part file into three lists and answers lookups on them. Load checks the version
 * tag and then reads the body from where the tag ended, so the two steps can't be swapped. Nested
 * records all go through List, which stops the whole read at the first failure. Variants are later
 * written over the entries themselves, so the entry list changes after loading, while the part
 * sets stay as read.
 */
#include "client/model/ElementTable.h"

#include <algorithm>

#include "client/model/ModelFileReader.h"
#include "qn/file/QnFile.h"

namespace {

constexpr std::u16string_view kVersion = u"VER01.02";
constexpr int32_t kShieldKindTens = 5;
// The least each record takes in the file, for the count checks: its numbers and empty names.
constexpr size_t kElementBytes = 4 + 4 + 4 + 4 + 4;
constexpr size_t kPairBytes = 4 + 4 + 4 + 4 + 4;
// The u16 and five pairs, 42 bytes in all; the sixth pair is optional and so not counted.
constexpr size_t kVariantBytes = 2 + 5 * (4 + 4);
constexpr size_t kQuadBytes = 4 + 4 * (4 + 4);
constexpr size_t kGroupBytes = 4 + 4;
constexpr size_t kSetBytes = 4 + 3 * 4;
constexpr size_t kVariantGroupBytes = 4 + 4;

// Names are at most 128 units; an element's name may not be empty.
bool Name(QnByteReader& in, bool mayBeEmpty, std::u16string& out) {
    return ReadCountedName(in, ElementTable::kMaxName, mayBeEmpty, out);
}

bool Pair(QnByteReader& in, IdName& pair) {
    pair.id = in.I32();
    return Name(in, true, pair.name);
}

// count records of the reader into the list: a failure stops the reading where it happened and leaves
// the records read whole before it (the one it broke off is dropped). Room is made only for the records
// the bytes left can hold, and every record takes bytes, so a count beyond the file ends at its end.
template <class Record, class ReadOne>
bool List(QnByteReader& in, size_t leastBytes, std::vector<Record>& out, ReadOne readOne) {
    const uint32_t count = in.U32();
    if (!in.Ok()) return false;
    // The count comes from the file, so the reservation is capped by what the remaining bytes
    // could hold.
    out.reserve(in.Fitting(count, leastBytes));
    for (uint32_t i = 0; i < count; ++i) {
        // The record is built in place at the end of the list, which is why a failed one has to be
        // popped again.
        if (!readOne(out.emplace_back()) || !in.Ok()) {
            out.pop_back();
            return false;
        }
    }
    return true;
}

bool ReadPartSet(QnByteReader& in, PartSet& set) {
    set.id = in.I32();
    return List(in, kPairBytes, set.pairs,
                [&](NamePairRecord& p) {
                    p.value1 = in.I32();
                    p.value2 = in.I32();
                    if (!Name(in, true, p.name1)) return false;
                    p.value3 = in.I32();
                    return Name(in, true, p.name2);
                }) &&
           List(in, kVariantGroupBytes, set.variantGroups,
                [&](VariantGroup& group) {
                    group.type = in.I32();
                    return List(in, kVariantBytes, group.records, [&](VariantRecord& record) {
                        // The index of the last pair stored: 4 or less means five pairs follow, 5
                        // or more means six.
                        const uint16_t lastPair = in.U16();
                        for (size_t i = 0; i < 5; ++i) {
                            if (!Pair(in, record.pairs[i])) return false;
                        }
                        if (lastPair > 4) return Pair(in, record.pairs[5]);
                        // Set by hand because a fresh IdName has id 0, not the -1 that marks a
                        // missing pair.
                        record.pairs[5] = {-1, {}};
                        return true;
                    });
                }) &&
           List(in, kQuadBytes, set.quads, [&](NameQuadRecord& quad) {
               quad.value = in.I32();
               // Stops at the first pair that fails, so nothing is read past the break.
               return std::all_of(quad.pairs.begin(), quad.pairs.end(),
                                  [&](IdName& pair) { return Pair(in, pair); });
           });
}

}  // namespace

int ElementTable::Load(const char16_t* path) {
    // A wrong version ends the load before ReadBody resets the lists, so the table keeps its
    // earlier contents.
    return ReadModelFile(path, [this](tagQN_FILE* file) { return CheckVersion(file) && ReadBody(file); });
}

int ElementTable::CheckVersion(tagQN_FILE* file) const { return CheckModelFileVersion(file, kVersion); }

int ElementTable::ReadBody(tagQN_FILE* file) {
    // Runs before the null check: a null file still leaves the table empty.
    Reset();
    if (!file) return 0;
    QnByteReader in = ModelFileBody(*file);
    in.U32();  // two reserved words
    in.U32();
    const bool read =
        List(in, kElementBytes, entries_,
             [&](ElementEntry& entry) {
                 entry.id = in.I32();
                 if (!Name(in, false, entry.name)) return false;
                 entry.valueA = in.F32();
                 entry.valueB = in.F32();
                 // 1-based in the file; 0, -1 and every other number below 1 mean none.
                 const int32_t linked = in.I32();
                 // For example 1 becomes entry 0 and 5 becomes entry 4, while 0 and -3 both become
                 // -1.
                 entry.linked = linked < 1 ? -1 : linked - 1;
                 return in.Ok();
             }) &&
        List(in, kSetBytes, defaults_, [&](PartSet& set) { return ReadPartSet(in, set); }) &&
        List(in, kGroupBytes, groups_, [&](PartSetGroup& group) {
            group.partKind = in.I32();
            return List(in, kSetBytes, group.sets, [&](PartSet& set) { return ReadPartSet(in, set); });
        });
    return read ? 1 : 0;
}

void ElementTable::Reset() {
    entries_.clear();
    defaults_.clear();
    groups_.clear();
}

int ElementTable::GetEntry(int32_t number, ElementEntry& out) const {
    // The sign is tested first, since a negative number cast to size_t would turn into a huge
    // index.
    if (number < 0 || size_t(number) >= entries_.size()) return 0;
    out = entries_[size_t(number)];
    return 1;
}

int32_t ElementTable::FindPartSetGroup(int32_t partKind) const {
    // -1 stands for no part, so it gets the default sets even if a group in the file carries that
    // number.
    if (partKind == -1) return -1;
    const auto found = std::find_if(groups_.begin(), groups_.end(), [partKind](const PartSetGroup& group) {
        return group.partKind == partKind;
    });
    return found != groups_.end() ? int32_t(found - groups_.begin()) : -1;
}

const std::vector<PartSet>& ElementTable::SetsFor(int32_t partKind) const {
    const int32_t group = FindPartSetGroup(partKind);
    // The defaults serve only kinds without a group; a group whose set list is empty is returned
    // as it is.
    return group < 0 ? defaults_ : groups_[size_t(group)].sets;
}

int ElementTable::ApplyPartVariant(int32_t partKind, int32_t, uint32_t variant) {
    const std::vector<PartSet>& sets = SetsFor(partKind);
    // Kinds 50 to 59 divide to 5 and start at entry 138. The unsigned cast turns -1 into a huge
    // number, which keeps it on the ordinary start, 132.
    const uint32_t base =
        uint32_t(partKind) / 10 == kShieldKindTens ? kFirstShieldVariantEntry : kFirstVariantEntry;
    // All six entries must exist before any is written: at least 138 entries for the ordinary
    // range, 144 for the other.
    if (sets.empty() || entries_.size() < base + kVariantPairs) return 0;
    for (const VariantGroup& group : sets.front().variantGroups) {
        // Every applied group is copied in file order, so a later one overwrites an earlier one.
        // The test for empty records also protects the size() - 1 below from wrapping.
        if (group.type != VariantGroup::kApplied || group.records.empty()) continue;
        // With three records, variant 1 picks record 1 and variant 7 picks record 2.
        const VariantRecord& record = group.records[std::min<size_t>(variant, group.records.size() - 1)];
        for (uint32_t i = 0; i < kVariantPairs; ++i) {
            // Only the id and name are replaced; the entry keeps its own valueA, valueB and
            // linked. A missing sixth pair is copied too, giving its entry id -1 and an empty
            // name.
            entries_[base + i].id = record.pairs[i].id;
            entries_[base + i].name = record.pairs[i].name;
        }
    }
    return 1;
}

uint32_t ElementTable::GetPartVariantCount(int32_t partKind, int32_t) const {
    const std::vector<PartSet>& sets = SetsFor(partKind);
    if (sets.empty() || sets.front().variantGroups.empty()) return 0;
    return uint32_t(sets.front().variantGroups.back().records.size());
}
