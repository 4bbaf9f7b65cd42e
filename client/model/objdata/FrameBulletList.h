#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qn/math/QnMath.h"

struct FrameBullet;
struct MuzzleRecord;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// How a bullet moves in one frame of the seconds given; a routine may put another in its place.
using FrameBulletMove = void (*)(FrameBullet& bullet, float seconds);

// What ties a bullet to the muzzle that fired it: the muzzle's record links the holder while the bullet
// flies, and the holder clears that link when the bullet dies.
struct BulletDrawHolder {
    FrameBullet* bullet = nullptr;
    MuzzleRecord* linked = nullptr;

    // Clears the linked muzzle's link to this holder and forgets the muzzle; nothing when none is held.
    void Unlink();
    // The same, for a caller that knows a muzzle is held.
    void UnlinkHeld();
};

// One shot flying as a model of its own: a copy of the weapon's bullet frame (with a copy of that frame's
// first child's subtree as its last child) kept in a draw element of the bullet's own, so that the copy
// outlives the model it was taken from. The pose's position is where it is now, in local coordinates.
struct FrameBullet {
    FrameBullet() = default;
    ~FrameBullet();
    FrameBullet(const FrameBullet&) = delete;
    FrameBullet& operator=(const FrameBullet&) = delete;

    FrameBulletMove move = nullptr;
    std::unique_ptr<BulletDrawHolder> holder;
    tagQNF_DRAWELEMENT* element = nullptr;
    tagQNF_FRAME* frame = nullptr;
    tagQN_3DQST pose;
    tagQN_3DVECTOR target;
    // Unit direction of flight.
    tagQN_3DVECTOR direction;
    // Position units per second.
    float speed = 0.0f;
    float elapsed = 0.0f;
};

// The move routines: straight on; straight while turning three times a second backward about the bullet's
// x axis; the ballistic start, which in a ground area throws the bullet up so that gravity brings it back
// to the target's height when it gets there and elsewhere rolls it straight on once a second.
void MoveBulletStraight(FrameBullet& bullet, float seconds);
void MoveBulletSpinning(FrameBullet& bullet, float seconds);
void BulletBallisticStart(FrameBullet& bullet, float seconds);
void BulletBallisticStep(FrameBullet& bullet, float seconds);
void BulletRollStep(FrameBullet& bullet, float seconds);

// The bullets in flight, owned by the object data manager. On-first runs when an added bullet is the only
// one; on-empty when the list is cleared.
class FrameBulletList {
  public:
    using Callback = void (*)();

    FrameBulletList();
    ~FrameBulletList();
    FrameBulletList(const FrameBulletList&) = delete;
    FrameBulletList& operator=(const FrameBulletList&) = delete;

    // A bullet flying from the pose toward the target at the speed, moved by the routine (null: straight);
    // null when the frame cannot be copied.
    FrameBullet* Add(tagQNF_FRAME* frame, const tagQN_3DQST& pose, const tagQN_3DVECTOR& target, float speed,
                     FrameBulletMove move);
    // The world origin moved: every bullet and its target move by the offset.
    void Translate(const tagQN_3DVECTOR& offset);
    // One frame: a bullet at or past its target goes; every other one moves, is placed and is queued for
    // drawing.
    void UpdateAll();
    void RemoveAt(std::size_t index);
    // Calls on-empty, then deletes every bullet.
    void Clear();
    // Null keeps the callback there is; the list is cleared first.
    void SetCallbacks(Callback onFirst, Callback onEmpty);

    std::size_t Count() const { return bullets_.size(); }
    FrameBullet& At(std::size_t index) const { return *bullets_[index]; }

  private:
    std::vector<std::unique_ptr<FrameBullet>> bullets_;
    Callback onFirst_;
    Callback onEmpty_;
};

// Queues the frame when it is drawable, then each child's tree, depth first.
void CollectFrameTree(tagQNF_FRAME* frame);

// The list's callbacks: the first bullet makes "FrameBulletControlTcb" last in the "Player" task; the
// list's clearing deletes it.
void CreateFrameBulletControlTcb();
void DeleteFrameBulletControlTcb();
// While there are bullets, the control TCB makes the one-shot "FrameBullerRenderTcb" in "Rend3DGs" each
// frame, which moves and queues them; without bullets it deletes itself.
void FrameBulletControlTcb();
void FrameBulletRenderRoutine();

// The object data manager's list; null without one.
FrameBulletList* FindFrameBulletList();

// A shot's bullet on that list, moved by its kind (1 ballistic, 2 spinning, others straight), its holder
// linking the muzzle that fired it; null without a frame, a list, or when the frame cannot be copied.
BulletDrawHolder* CreateFrameBullet(tagQNF_FRAME* frame, MuzzleRecord* linked, const tagQN_3DQST& start,
                                    const tagQN_3DVECTOR& target, float speed, std::int32_t moveKind);
