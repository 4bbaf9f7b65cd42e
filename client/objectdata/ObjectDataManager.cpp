/*
 * Reads the id, weapon and equip link tables from their files and answers lookups in them. Id
 * links are added row by row to an owning list and to a hash index keyed by the hex text of the
 * model id. Weapon and equip links share one reader, which replaces a table only after a complete
 * read, and one binary search that relies on the file's rows being sorted by key. Counts taken
 * from a file are checked against the bytes left before anything is sized by them.
 */
#include "client/objectdata/ObjectDataManager.h"

#include "client/model/ModelFileReader.h"
#include "qn/file/QnFile.h"

namespace {

constexpr size_t kMaxText = 259;  // the texts' 260-unit buffers
// The smallest possible row, 18 bytes: model id, name length, category, value and three preview
// text lengths, with all four texts empty. It bounds the row count only; Text checks the
// characters.
constexpr size_t kIdLinkRowBytes = 4 + 2 + 2 + 4 + 3 * 2;
constexpr size_t kLinkRowBytes = 4 + 2;
constexpr size_t kPairBytes = 8;

bool Text(QnByteReader& in, std::u16string& out) {
    const uint16_t length = in.U16();
    if (length > kMaxText || !in.Fits(length, 2)) return false;
    out.resize(length);
    for (char16_t& unit : out) unit = char16_t(in.U16());
    return in.Ok();
}

bool ReadLinkTable(tagQN_FILE* file, std::vector<LinkRecord>& table) {
    if (!file) return false;
    QnByteReader in = ModelFileBody(*file);
    if (in.U16() != ObjectDataManager::kLinkVersion) return false;
    const uint16_t rows = in.U16();
    if (!in.Fits(rows, kLinkRowBytes)) return false;
    // Rows are built in a local table, so each early return leaves the caller's table as it was.
    std::vector<LinkRecord> read(rows);
    for (LinkRecord& row : read) {
        row.key = in.U32();
        const uint16_t pairs = in.U16();
        if (!in.Fits(pairs, kPairBytes)) return false;
        row.pairs.resize(pairs);
        // Braces evaluate their values left to right, so the first number in the file is certain
        // to land in first.
        for (LinkPair& pair : row.pairs) pair = {in.U32(), in.U32()};
    }
    if (!in.Ok()) return false;
    table = std::move(read);
    return true;
}

// The binary search of the file's order: ascending when the first key is below the last.
const LinkRecord* FindLink(const std::vector<LinkRecord>& table, uint32_t key) {
    if (table.empty()) return nullptr;
    const bool ascending = table.front().key < table.back().key;
    // The bounds are signed because hi becomes -1 when the key would lie before the first row.
    int64_t lo = 0, hi = int64_t(table.size()) - 1;
    while (lo <= hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        const uint32_t at = table[size_t(mid)].key;
        if (at == key) return &table[size_t(mid)];
        // With descending keys 9, 5, 2 and a search for 2, the middle 5 is above the key but
        // ascending is false, so lo moves to 2 and finds it. In a one-row table either branch ends
        // the search.
        if ((at > key) == ascending)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

}  // namespace

bool ObjectDataManager::ReadIdLink(tagQN_FILE* file) {
    if (!file) return false;
    QnByteReader in = ModelFileBody(*file);
    const uint16_t rows = in.U16();
    if (!in.Fits(rows, kIdLinkRowBytes)) return false;
    for (uint16_t i = 0; i < rows; ++i) {
        // Each row has its own heap allocation, so the pointers held by the index stay valid when
        // the row list grows.
        auto row = std::make_unique<IdLinkRecord>();
        row->modelId = in.U32();
        if (!Text(in, row->name)) return false;
        row->category = in.U16();
        row->value = in.U32();
        if (!Text(in, row->previewModel) || !Text(in, row->previewSecond) || !Text(in, row->previewPose))
            return false;
        const std::u16string key = HexIdKey(row->modelId);
        // The search also covers rows of earlier calls, since neither container is cleared. A
        // refused row has not been indexed yet and is freed on return.
        if (row->category >= kCategories || idLinks_.Find(key.c_str(), uint32_t(key.size())) >= 0)
            return false;
        // The index takes the raw pointer before the move below empties row.
        idLinks_.Insert(key.c_str(), row.get(), uint32_t(key.size()));
        idLinkRows_.push_back(std::move(row));
    }
    return true;
}

bool ObjectDataManager::ReadWeaponLink(tagQN_FILE* file) { return ReadLinkTable(file, weaponLinks_); }

bool ObjectDataManager::ReadEquipLink(tagQN_FILE* file) { return ReadLinkTable(file, equipLinks_); }

const IdLinkRecord* ObjectDataManager::FindIdLink(uint32_t modelId) const {
    const std::u16string key = HexIdKey(modelId);
    return idLinks_.Lookup(key.c_str(), uint32_t(key.size()));
}

const LinkRecord* ObjectDataManager::FindWeaponLink(uint32_t key) const {
    return FindLink(weaponLinks_, key);
}

const LinkRecord* ObjectDataManager::FindEquipLink(uint32_t key) const { return FindLink(equipLinks_, key); }

int32_t ObjectDataManager::SelectWeaponModel(uint32_t modelId, uint32_t weaponKey) const {
    const LinkRecord* row = FindWeaponLink(weaponKey);
    if (!row || row->pairs.empty()) return -1;
    for (const LinkPair& pair : row->pairs) {
        if (pair.first == modelId) return int32_t(pair.second);
    }
    // With pairs (100, 7) and (200, 8), model 200 gets 8 and model 300, which has no pair, falls
    // back to 7.
    return int32_t(row->pairs.front().second);
}

int32_t ObjectDataManager::FindWeaponLinkItem(int32_t colourId, int32_t partsId) const {
    // The argument order swaps: the colour ID is the row's key and the parts ID is matched against
    // each pair's first number.
    return SelectWeaponModel(uint32_t(partsId), uint32_t(colourId));
}
