/*
 * Follows the own player from area to area and turns each change into calls of the registered
 * actions. Attributes go from the file into records_, and the zones and deferred_ then hold plain
 * pointers into those records. No action runs until records are loaded and attached.
 * SetCurrentArea places the player directly, UpdateCurrentArea moves on from there, and
 * FlushDeferredActions releases what SetCurrentArea queued.
 */
#include "client/world/coords/AreaTable.h"

#include "client/world/coords/AreaZoneTree.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace {

constexpr std::int32_t kSpaceRoot = 50;
constexpr std::int32_t kGroundRoot = 41;
constexpr std::int32_t kNoArea = -1;
constexpr float kKilometresPerMetre = 0.001f;

bool IsKind(std::int32_t kind) { return kind >= 0 && kind < AdiRecord::kKinds; }

}  // namespace

AreaTable::AreaTable() : zones_(BuildAreaObjects()) {
    // Needs zones_ to be built already. ResolveArea reads the roots without a null test, so the
    // tree must contain both ids.
    roots_ = {FindArea(kSpaceRoot), FindArea(kGroundRoot)};
}

AreaTable::~AreaTable() = default;

int AreaTable::Initialize() {
    if (LoadAdi() != 1) return 0;
    AttachAttributes();
    return 1;
}

int AreaTable::LoadAdi() {
    CQnFile* files = QN::g_pGlobal ? QN::g_pGlobal->pFile : nullptr;
    tagQN_FILE* file =
        files ? files->CreateFileObject(kAdiPath, kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return 0;
    const int result = ReadAdi(*file);
    // Reached whether or not the records could be read, so the file object is given back either
    // way.
    files->DeleteFileObject(file);
    return result;
}

int AreaTable::ReadAdi(tagQN_FILE& file) {
    // Zones and the deferred list point into the records, so both let go before the records are
    // destroyed.
    for (const auto& zone : zones_) zone->attributes = nullptr;
    deferred_.clear();
    records_.clear();
    std::uint8_t count[2];
    if (!file.Read(count, sizeof count)) return 0;
    // The count is little-endian: bytes 0x02 0x01 mean 258 records. A count of zero succeeds with
    // no records.
    for (std::uint32_t left = count[0] | count[1] << 8; left > 0; --left) {
        auto record = std::make_unique<AdiRecord>();
        if (record->Read(&file) != 1) return 0;
        records_.push_back(std::move(record));
    }
    return 1;
}

void AreaTable::AttachAttributes() {
    for (const auto& record : records_) {
        // A record whose id names no zone stays in records_ but is attached to nothing.
        if (AreaZone* zone = FindArea(record->Id())) zone->attributes = record.get();
    }
}

void AreaTable::SetAreaAction(std::int32_t kind, AreaActionRoutine routine, std::uint8_t defer) {
    if (!IsKind(kind)) return;
    actions_[static_cast<std::size_t>(kind)] = routine;
    defer_[static_cast<std::size_t>(kind)] = defer;
}

std::int32_t AreaTable::IndexOfArea(std::int32_t id) const {
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        if (zones_[i]->id == id) return static_cast<std::int32_t>(i);
    }
    return kNoArea;
}

AreaZone* AreaTable::FindArea(std::int32_t id) const {
    const std::int32_t index = IndexOfArea(id);
    return index < 0 ? nullptr : zones_[static_cast<std::size_t>(index)].get();
}

std::int32_t AreaTable::ResolveArea(std::int32_t code, const tagQN_3DVECTOR& position) const {
    for (AreaZone* root : roots_) {
        if (root->code != code) continue;
        AreaZone* zone = root;
        // Each zone found is asked again, until the answer is null or the zone itself.
        for (AreaZone* next = zone->Locate(position); next && next->id != zone->id;
             next = zone->Locate(position))
            zone = next;
        return zone->id;
    }
    return kNoArea;
}

void AreaTable::SetCurrentArea(std::int32_t id) {
    AreaZone* zone = FindArea(id);
    if (!zone) return;
    // Read before current_ is replaced; setting the same area again passes its id as both from and
    // to.
    const std::int32_t fromId = current_ ? current_->id : kNoArea;
    current_ = zone;
    if (!zone->attributes) return;
    for (const AdiPair& pair : zone->attributes->Pairs()) {
        if (defer_[static_cast<std::size_t>(pair.kind)]) {
            // The pointer lasts until the next ReadAdi, because each record has its own allocation
            // and its pairs do not change after reading.
            deferred_.push_back(&pair);
        } else {
            Run(kEnter, pair, fromId, id);
        }
    }
}

std::int32_t AreaTable::UpdateCurrentArea(const tagQN_3DVECTOR& position) {
    if (!current_) return 0;
    AreaZone* next = current_->Locate(position);
    if (!next || next->id == current_->id) return 0;
    const std::int32_t fromId = current_->id;
    const std::int32_t toId = next->id;
    if (const AdiRecord* left = current_->attributes) {
        AdiRecord::Kinds kinds{};
        const std::int32_t count = left->CollectKinds(kinds);
        // Pairs of kinds 3, 3, 5 make two leave calls, while entering the same area makes three.
        for (std::int32_t i = 0; i < count; ++i)
            Run(kLeave, {kinds[static_cast<std::size_t>(i)], left->Id()}, fromId, toId);
    }
    // Switched between the two phases, so an action that asks for the current area gets the old
    // one on leaving and the new one on entering.
    current_ = next;
    if (next->attributes) {
        // The defer flags are not consulted here, so a kind held back by SetCurrentArea runs at
        // once on this path.
        for (const AdiPair& pair : next->attributes->Pairs()) Run(kEnter, pair, fromId, toId);
    }
    return 1;
}

void AreaTable::FlushDeferredActions() {
    const std::int32_t toId = current_ ? current_->id : kNoArea;
    // An action may set the current area again, which defers anew.
    const std::vector<const AdiPair*> pending = std::move(deferred_);
    // Emptied before the loop, so pairs queued by an action during it wait for the next flush.
    deferred_.clear();
    for (const AdiPair* pair : pending) Run(kEnter, *pair, kNoArea, toId);
}

bool AreaTable::GetAreaAttributes(std::int32_t id, std::vector<AdiPair>& out, std::int32_t kind) const {
    const AreaZone* zone = FindArea(id);
    if (!zone || !zone->attributes) return false;
    // From here on out is replaced: an area with attributes but none of the kind gives false and
    // an empty list.
    out.clear();
    for (const AdiPair& pair : zone->attributes->Pairs()) {
        if (kind == kAllKinds || pair.kind == kind) out.push_back(pair);
    }
    return !out.empty();
}

void AreaTable::Run(std::int32_t phase, const AdiPair& pair, std::int32_t fromId, std::int32_t toId) const {
    // The reader keeps only the kinds there are actions for.
    if (AreaActionRoutine action = actions_[static_cast<std::size_t>(pair.kind)])
        action(phase, fromId, toId, pair.value);
}

tagQN_3DVECTOR AreaPositionOfWorldMetres(const tagQN_3DVECTOR& metres) {
    return {metres.x * kKilometresPerMetre, metres.y * kKilometresPerMetre, metres.z * kKilometresPerMetre};
}
