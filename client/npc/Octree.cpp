/*
 * Keeps keyed points in boxes that split into eight, and finds the records near a position. The
 * leaves hold only keys and points; TOctreeMgr holds the records under lockB_ and the tree
 * positions under lockA_, and a search fetches each record through its owner. Deleting needs the
 * stored position to find the leaf again. Where locks nest, the order is lockA_, then a leaf's
 * lock, then lockB_, and new code must keep to it.
 */
#include "client/npc/Octree.h"

#include <cmath>
#include <mutex>

#include "chrCommon/chrOutput.h"
#include "client/npc/BackNpcService.h"

namespace {

using devUZI::chrErrPrint;
using Lock = std::lock_guard<devUZI::chrCrtSection>;

// The signs of child i on each axis.
constexpr int kChildSigns[8][3] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                   {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};

constexpr float kQuarterMetresToKm = 0.00025f;
constexpr float kCentimetresToKm = 0.00001f;

double Squared(double v) { return v * v; }

double DistanceSquared(const OctreePoint& a, const OctreePoint& b) {
    return Squared(a.x - b.x) + Squared(a.y - b.y) + Squared(a.z - b.z);
}

}  // namespace

TOctree::TOctree(const OctreePoint& halfExtent, TOctreeMgr& owner, std::int32_t depth, TOctree* parent,
                 std::int32_t indexInParent)
    : half_(halfExtent), depth_(depth), owner_(owner), parent_(parent), indexInParent_(indexInParent) {
    entries_.reserve(100);
}

// Borders count as inside, so neighbouring boxes share them; ChildIndex settles which child gets
// such a point.
bool TOctree::Contains(const OctreePoint& p) const {
    return !(std::abs(p.x - centre_.x) > half_.x || std::abs(p.y - centre_.y) > half_.y ||
             std::abs(p.z - centre_.z) > half_.z);
}

std::int32_t TOctree::ChildIndex(const OctreePoint& p) const {
    if (!Contains(p)) return kOutside;
    // The sum must match the order of kChildSigns. Below the centre on x and z but level on y
    // gives 4 + 0 + 1 = 5, whose signs are -1, 1, -1.
    return 4 * (p.x < centre_.x) + 2 * (p.y < centre_.y) + (p.z < centre_.z);
}

// A coarse test that may accept a box the sphere misses but refuses none it touches. With half
// extents and radius of 1 the limit is 12, so a centre 3 away on one axis (9) passes despite a gap
// of 1.
bool TOctree::IntersectsSphere(const OctreePoint& c, double r) const {
    return DistanceSquared(c, centre_) <= Squared(r + half_.x) + Squared(r + half_.y) + Squared(r + half_.z);
}

bool TOctree::InsertNode(std::uint64_t key, const OctreePoint& p) {
    if (!Contains(p)) return false;
    if (!leaf_) {
        const std::int32_t i = ChildIndex(p);
        if (i == kOutside) return false;
        Child(i)->InsertNode(key, p);
        return true;
    }
    Lock lock(lock_);
    // Tested again because another thread may have split this leaf while this one waited for the
    // lock.
    if (!leaf_) {
        const std::int32_t i = ChildIndex(p);
        if (i == kOutside) return false;
        Child(i)->InsertNode(key, p);
        return true;
    }
    if (!entries_.try_emplace(key, p).second) return false;
    // At the greatest depth a leaf grows past its capacity instead of splitting.
    if (entries_.size() > owner_.LeafCapacity() && depth_ < owner_.MaxDepth()) Split();
    return true;
}

void TOctree::Split() {
    // InsertNode already holds this lock when it calls, so the lock must let the same thread enter
    // twice.
    Lock lock(lock_);
    if (children_[0]) return;
    const OctreePoint half{half_.x / 2, half_.y / 2, half_.z / 2};
    for (std::int32_t i = 0; i < 8; ++i) {
        auto child = std::make_unique<TOctree>(half, owner_, depth_ + 1, this, i);
        child->SetCentre({centre_.x + kChildSigns[i][0] * half.x, centre_.y + kChildSigns[i][1] * half.y,
                          centre_.z + kChildSigns[i][2] * half.z});
        children_[std::size_t(i)] = std::move(child);
    }
    // Set only once all eight children stand with their centres, because other methods test it
    // without the lock and then go straight to the children.
    leaf_ = false;
    Redistribute();
}

void TOctree::Redistribute() {
    if (!children_[0]) return;
    Lock lock(lock_);
    for (const auto& [key, p] : entries_) {
        const std::int32_t i = ChildIndex(p);
        if (i != kOutside) Child(i)->InsertNode(key, p);
    }
    entries_.clear();
}

bool TOctree::RemoveKey(std::uint64_t key) {
    if (leaf_) {
        Lock lock(lock_);
        if (leaf_) return entries_.erase(key) != 0;
    }
    // A key tells nothing about its position, so the children are tried in turn. DeleteKeyData
    // avoids this walk by starting at the leaf.
    for (const auto& child : children_) {
        if (child->RemoveKey(key)) return true;
    }
    return false;
}

// Empties the leaves but keeps the boxes already split.
void TOctree::Clear() {
    if (!leaf_) {
        for (const auto& child : children_) child->Clear();
        return;
    }
    Lock lock(lock_);
    entries_.clear();
}

bool TOctree::SearchChildren(std::vector<BGObjectKeyData>& list, const OctreePoint& c, double r,
                             std::uint32_t& remaining) {
    bool any = false;
    // The call stands left of the "||" so that a child is searched even after an earlier one
    // returned true.
    for (const auto& child : children_) any = child->SearchDataLists(list, c, r, remaining) || any;
    return any;
}

// True means the box was near enough to search, not that anything was added. The remaining count
// is shared by the whole walk, so the list gets the first matches reached, not the nearest.
bool TOctree::SearchDataLists(std::vector<BGObjectKeyData>& list, const OctreePoint& c, double r,
                              std::uint32_t& remaining) {
    if (!IntersectsSphere(c, r)) return false;
    if (!leaf_) {
        SearchChildren(list, c, r, remaining);
        return true;
    }
    Lock lock(lock_);
    if (!leaf_) return SearchChildren(list, c, r, remaining);
    const double r2 = r * r;
    for (const auto& [key, p] : entries_) {
        // Squares are compared to spare the root; a point exactly at the radius is left out.
        if (DistanceSquared(p, c) >= r2) continue;
        BGObjectKeyData record;
        // AddKeyData puts the key into the tree before its record, so a search in between can meet
        // a key without one.
        if (!owner_.GetKeyData(key, record)) {
            chrErrPrint(
                " *** error ***** TOctree<KEY,DATA,PredKey,PredData>::SearchDataLists() : can't find "
                "keydata.");
            continue;
        }
        if (remaining == 0) return true;
        list.push_back(record);
        --remaining;
    }
    return true;
}

TOctreeMgr::TOctreeMgr(const OctreePoint& halfExtent, const OctreePoint& centre)
    : root_(halfExtent, *this), half_(halfExtent) {
    keyData_.reserve(100);
    positions_.reserve(100);
    root_.SetCentre(centre);
}

// In a ground area (4000, 8000, 100000) becomes about (1, 2, 1); elsewhere a z of 4000 already
// gives 1.
OctreePoint TOctreeMgr::TreePosition(const Vect3DB& position, bool groundArea) {
    const double planar = kQuarterMetresToKm;
    const double third = groundArea ? kCentimetresToKm : kQuarterMetresToKm;
    return {position.x * planar, position.y * planar, position.z * third};
}

std::uint64_t TOctreeMgr::AddKeyData(std::uint32_t kind, const Vect3DB& position, const Vect3D& rotation,
                                     bool groundArea, std::uint64_t& nextKey) {
    const OctreePoint p = TreePosition(position, groundArea);
    const bool npc = IsIdBelow10000(kind);
    // An NPC's key is its own id; other objects take keys counting down from nextKey.
    BGObjectKeyData record{position, rotation, kind, npc ? std::uint64_t(kind) : nextKey};
    if (npc && groundArea) record.rotation.x = record.rotation.y = 0;
    if (HasKey(record.key)) {
        chrErrPrint("*** error *** [TOctreeMgr<KEY, DATA>::AddKeyData] already regist key\n");
    } else if (root_.InsertNode(record.key, p)) {
        Lock lock(lockA_);
        positions_[record.key] = p;
    }
    {
        Lock lock(lockB_);
        keyData_.try_emplace(record.key, record);
    }
    if (!npc) --nextKey;
    return record.key;
}

bool TOctreeMgr::DeleteKeyData(std::uint64_t key) {
    if (!HasKey(key)) {
        chrErrPrint("*** error *** [TOctreeMgr<KEY, DATA>::DeleteKeyData] not regist key\n");
        return false;
    }
    Lock lock(lockA_);
    const auto found = positions_.find(key);
    if (found == positions_.end()) {
        chrErrPrint("*** error *** [TOctreeMgr<KEY, DATA>::DeleteKeyData] not found key. \n");
        return false;
    }
    const OctreePoint& p = found->second;
    if (TOctree* leaf = FindLeaf(p)) {
        if (!leaf->RemoveKey(key))
            chrErrPrint("*** error *** [TOctreeMgr<KEY, DATA>::DeleteKeyData] failed DeleteKeyData()\n");
    } else {
        chrErrPrint(
            "*** error *** [TOctreeMgr<KEY, DATA>::DeleteKeyData] not support area (x,y,z)=(%f,%f,%f)\n", p.x,
            p.y, p.z);
    }
    // Erased last, since p refers into this entry and the message above still reads it.
    positions_.erase(found);
    return true;
}

bool TOctreeMgr::DeleteKey(std::uint64_t key) {
    const bool known = HasKey(key);
    // Must run before the record is erased, because DeleteKeyData refuses a key without a record.
    const bool deleted = DeleteKeyData(key);
    if (known) {
        Lock lock(lockB_);
        keyData_.erase(key);
    }
    return deleted;
}

bool TOctreeMgr::HasKey(std::uint64_t key) {
    Lock lock(lockB_);
    return keyData_.contains(key);
}

bool TOctreeMgr::GetKeyData(std::uint64_t key, BGObjectKeyData& out) {
    Lock lock(lockB_);
    const auto found = keyData_.find(key);
    if (found == keyData_.end()) return false;
    out = found->second;
    return true;
}

// Descends by ChildIndex as InsertNode does, so it ends at the leaf where the point was stored.
TOctree* TOctreeMgr::FindLeaf(const OctreePoint& p) {
    TOctree* node = &root_;
    while (!node->IsLeaf()) {
        const std::int32_t i = node->ChildIndex(p);
        if (i == TOctree::kOutside) return nullptr;
        node = node->Child(i);
    }
    return node;
}

void TOctreeMgr::ClearAll() {
    // The tree is emptied before the records, so that a later search does not meet keys whose
    // records are gone.
    root_.Clear();
    {
        Lock lock(lockB_);
        keyData_.clear();
    }
    Lock lock(lockA_);
    positions_.clear();
}
