#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/npc/Octree.h"
#include "qn/math/QnMath.h"

class ObjectDirectory;
struct KQ_ItemIDPack;
struct tagQN_TASK;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The task "BGObjectsTask": it owns the octree of the placed objects and, every frame, makes the objects
// within one kilometre of the own player exist in the world through the object directory, removes those
// that left the range, places them, and registers the background NPCs among them as pick targets.

// What the task asks of the world's object directory.
class PlacedObjectDirectory {
  public:
    virtual ~PlacedObjectDirectory() = default;
    virtual bool Exists() = 0;
    // In a space area space is true.
    virtual bool CreateObject(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                              tagQNF_DRAWELEMENT*& element, bool space) = 0;
    virtual bool RemoveObject(std::uint32_t kind, std::uint64_t key) = 0;
    virtual bool SetTransform(std::uint32_t kind, std::uint64_t key, const tagQN_3DQST& transform) = 0;
    virtual bool GetDrawElement(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                                tagQNF_DRAWELEMENT*& element) = 0;
};

// The object directory the game state holds; absent while it holds none.
class GameStateDirectory : public PlacedObjectDirectory {
  public:
    bool Exists() override;
    bool CreateObject(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                      tagQNF_DRAWELEMENT*& element, bool space) override;
    bool RemoveObject(std::uint32_t kind, std::uint64_t key) override;
    bool SetTransform(std::uint32_t kind, std::uint64_t key, const tagQN_3DQST& transform) override;
    bool GetDrawElement(std::uint32_t kind, std::uint64_t key, tagQNF_FRAME*& frame,
                        tagQNF_DRAWELEMENT*& element) override;

  private:
    static ObjectDirectory* Directory();
};

// The task's work object.
struct BGObjectsWork {
    static constexpr double kHalfExtentKm = 100000.0;
    static constexpr std::int32_t kMaxDepth = 16;

    BGObjectsWork();

    // The game state's directory; a test may put one of its own here.
    std::unique_ptr<PlacedObjectDirectory> directory;

    // The key of the next placed object that is not an NPC; it only counts down.
    std::uint64_t nextKey = 0;
    TOctreeMgr octree;
    // The objects made in the world, by key ascending.
    std::vector<BGObjectKeyData> registered;
};

// The task, made once: its TCBs "delete_list" (256) and "regist_list" (257), the NPC data files loaded.
tagQN_TASK* CreateBGObjectsTask();
void DeleteBGObjectsTask();
// The task and its work object; null while the task does not exist.
tagQN_TASK* FindBGObjectsTask();
BGObjectsWork* FindBGObjectsWork();

// The octree of the task; each does nothing (0, false) without the task.
std::uint64_t AddOctreeKeyData(std::uint32_t kind, const Vect3DB& position, const Vect3D& rotation);
bool DeleteOctreeKey(std::uint64_t key);
void ClearOctreeKeys();

// Drops the pick targets of the types 32 and 64 (placed objects and NPCs).
void delete_list();
// The per-frame update of the placed objects, then of the NPC manager.
void regist_list();

// A pick target for the object (the pack: key and kind): its frame (type 32), else an NPC's model root
// (type 64), else the draw element (type 32). The pick object keeps a copy of the pack.
bool RegisterBGObjectPickTarget(const KQ_ItemIDPack& pack, tagQNF_FRAME* frame, tagQNF_DRAWELEMENT* element);
// An NPC id whose object exists and is to be drawn.
bool IsPickableBackNpc(std::uint32_t kind);
