// The coordinate bookmark file read from untrusted bytes: each list's indexes are its positions, and
// what was read, written again by our writer, reads back the same.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/sheetwindows/CoordinateBookmarks.h"
#include "fuzz/FuzzTarget.h"
#include "serial/serialbuffer.h"

namespace {

// Checks each index against the position i in both lists, not just against each other, so two
// lists misnumbered in the same way still fail.
bool SameList(const DestinationList& a, const DestinationList& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (std::int32_t i = 0; i < a.GetCount(); ++i) {
        const DestinationRecord &x = *a.GetAt(i), &y = *b.GetAt(i);
        // NaN never equals itself, so p != p is true only for NaN. Two NaNs count as the same
        // here; otherwise a file holding one would abort even after a faithful round trip.
        const auto same = [](float p, float q) { return p == q || (p != p && q != q); };
        if (x.areaKind != y.areaKind || x.name != y.name || x.index != i || y.index != i ||
            !same(x.position.x, y.position.x) || !same(x.position.y, y.position.y) ||
            !same(x.position.z, y.position.z))
            return false;
    }
    return true;
}

std::vector<std::uint8_t> Written(std::uint32_t ownId, const DestinationList& own,
                                  const bookmark_file::PlayerLists& others) {
    serialbuffer bytes;
    if (!bookmark_file::Write(ownId, own, others, bytes)) std::abort();
    return bytes.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    serialbuffer bytes(data, size);
    bookmark_file::Contents contents;
    bookmark_file::Read(bytes, contents);
    // The read's result is not checked: whatever lists it left are tested, even after a failed
    // read. With none, begin() below could not be dereferenced.
    if (contents.lists.empty()) return 0;
    // The first list plays the own list, yet its id also stays in the set passed as the others.
    // The size check below therefore fails if writing it adds or loses an entry.
    const auto& [ownId, own] = *contents.lists.begin();
    serialbuffer again(Written(ownId, own, contents.lists));
    bookmark_file::Contents reread;
    if (bookmark_file::Read(again, reread) != bookmark_file::ReadResult::Whole || reread.oldVersion ||
        reread.lists.size() != contents.lists.size())
        std::abort();
    // With equal sizes, finding every key here proves that both sets hold the same ids.
    for (const auto& [key, list] : contents.lists)
        if (!reread.lists.count(key) || !SameList(list, reread.lists.at(key))) std::abort();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    DestinationList own, other;
    own.Append({2, u"月の港", {2.0f, 1.5f, -0.5f}, 0});
    own.Append({1, u"Camp", {12.345f, 0.0f, 7.0f}, 0});
    other.Append({1, u"B", {}, 0});
    bookmark_file::PlayerLists others;
    others[7].CopyFrom(other);
    // Indexing alone creates the entry, so player 12 is seeded with an empty list.
    others[12];
    std::vector<std::string> seeds;
    for (const auto& bytes : {Written(9, own, others), Written(3, DestinationList{}, {})})
        seeds.emplace_back(bytes.begin(), bytes.end());
    return seeds;
}
