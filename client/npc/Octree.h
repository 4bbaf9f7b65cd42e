#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "chrThread/chrCrtSection.h"
#include "client/protocol/VectorRecords.h"

// The placed objects of the towns and mines (background NPCs and other placed models), indexed by position
// in kilometres so that the objects around the own player are found without walking all of them.

struct OctreePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One placed object: its world position (quarter metres; in ground areas the third value is a height in
// centimetres), its rotation (pi / 32768 radians per unit), its kind (below 10000 a background-NPC id) and
// its key. An NPC's key is its id; other objects get keys counted down from all ones.
struct BGObjectKeyData {
    Vect3DB position;
    Vect3D rotation;
    std::uint32_t kind = 0;
    std::uint64_t key = 0;
};

class TOctreeMgr;

// A node: a box around its centre. A leaf holds its objects' tree positions; a leaf that gets more than
// the owner's capacity splits into eight children, down to the owner's maximum depth. Lock order: a node's
// lock before its children's, and before the owner's key-data lock.
class TOctree {
  public:
    static constexpr std::int32_t kRootIndex = 8;
    static constexpr std::int32_t kOutside = 8;

    TOctree(const OctreePoint& halfExtent, TOctreeMgr& owner, std::int32_t depth = 0,
            TOctree* parent = nullptr, std::int32_t indexInParent = kRootIndex);

    void SetCentre(const OctreePoint& centre) { centre_ = centre; }

    // Points on a face are inside.
    bool Contains(const OctreePoint& p) const;
    // kOutside when the point is not inside; a point on a centre plane goes to the positive side.
    std::int32_t ChildIndex(const OctreePoint& p) const;
    // A coarse test that never rejects a node the sphere touches.
    bool IntersectsSphere(const OctreePoint& c, double r) const;
    bool InsertNode(std::uint64_t key, const OctreePoint& p);
    bool RemoveKey(std::uint64_t key);
    // Appends the records of the objects strictly within the radius while remaining lasts.
    bool SearchDataLists(std::vector<BGObjectKeyData>& list, const OctreePoint& c, double r,
                         std::uint32_t& remaining);
    // Empties every leaf; the nodes stay.
    void Clear();

    bool IsLeaf() const { return leaf_; }
    std::int32_t Depth() const { return depth_; }
    const OctreePoint& Centre() const { return centre_; }
    TOctree* Child(std::int32_t i) const { return children_[std::size_t(i)].get(); }
    std::size_t EntryCount() const { return entries_.size(); }

  private:
    friend class TOctreeMgr;
    void Split();
    void Redistribute();
    bool SearchChildren(std::vector<BGObjectKeyData>& list, const OctreePoint& c, double r,
                        std::uint32_t& remaining);

    OctreePoint centre_;
    bool leaf_ = true;
    OctreePoint half_;
    std::int32_t depth_ = 0;
    TOctreeMgr& owner_;
    TOctree* parent_ = nullptr;
    std::array<std::unique_ptr<TOctree>, 8> children_;
    devUZI::chrCrtSection lock_{4000};
    std::int32_t indexInParent_ = kRootIndex;
    std::unordered_map<std::uint64_t, OctreePoint> entries_;
};

// The tree with the record of every object added (key-data map, lock B) and the tree position of every
// object in the tree (position map, lock A). Lock A and lock B are never held together.
class TOctreeMgr {
  public:
    static constexpr std::uint32_t kLeafCapacity = 10;
    static constexpr std::int32_t kDefaultMaxDepth = 8;

    TOctreeMgr(const OctreePoint& halfExtent, const OctreePoint& centre);

    // The tree position of a world position: quarter metres to kilometres; in a ground area the third
    // value is centimetres.
    static OctreePoint TreePosition(const Vect3DB& position, bool groundArea);

    // Adds the object and answers its key: an NPC's id, otherwise nextKey, which then counts down. In a
    // ground area an NPC keeps only its third angle. A key already added prints an error and changes
    // nothing but nextKey; a position outside the root has a record but no place in the tree.
    std::uint64_t AddKeyData(std::uint32_t kind, const Vect3DB& position, const Vect3D& rotation,
                             bool groundArea, std::uint64_t& nextKey);
    // True when the key had a tree position (gone now); the key-data map is not touched.
    bool DeleteKeyData(std::uint64_t key);
    // Takes the key's record out of the key-data map too: also that of an object outside the root, so that
    // it can be added again.
    bool DeleteKey(std::uint64_t key);
    bool HasKey(std::uint64_t key);
    bool GetKeyData(std::uint64_t key, BGObjectKeyData& out);
    TOctree* FindLeaf(const OctreePoint& p);
    void ClearAll();

    TOctree& Root() { return root_; }
    std::uint32_t LeafCapacity() const { return leafCapacity_; }
    std::int32_t MaxDepth() const { return maxDepth_; }
    void SetMaxDepth(std::int32_t depth) { maxDepth_ = depth; }
    std::size_t KeyCount() const { return keyData_.size(); }

  private:
    TOctree root_;
    std::unordered_map<std::uint64_t, BGObjectKeyData> keyData_;
    std::unordered_map<std::uint64_t, OctreePoint> positions_;
    std::uint32_t leafCapacity_ = kLeafCapacity;
    std::int32_t maxDepth_ = kDefaultMaxDepth;
    OctreePoint half_;
    devUZI::chrCrtSection lockA_{4000};
    devUZI::chrCrtSection lockB_{4000};
};
