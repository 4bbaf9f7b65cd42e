/*
 * Flies copies of a weapon's bullet frame from a start pose to a target, one FrameBullet each, in
 * a list that owns them. CreateFrameBullet picks a move routine and hands over to Add, whose first
 * bullet starts a control TCB through the on-first callback. Each frame that TCB makes a one-shot
 * render TCB, and UpdateAll, run from there, drops the bullets that have arrived, moves the others
 * and queues their frames. A move routine removes nothing itself: it leaves a position and
 * direction that the next update's arrival test judges.
 */
#include "client/model/objdata/FrameBulletList.h"

#include <cmath>

#include "client/core/GameState.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kControlName = u"FrameBulletControlTcb";
constexpr const char16_t* kRenderName = u"FrameBullerRenderTcb";
// Last in the "Player" task.
constexpr std::uint32_t kControlOrder = 0xFFFF0000;
constexpr std::uint32_t kRenderOrder = 0x101;
// The list grows by this many slots at a time, and asks to give memory back once more than this
// many stand idle.
constexpr std::size_t kGrowthStep = 16;

// Taken off the z velocity each second. BulletBallisticStart adds 3.0 * 4.9 per second of flight,
// which is half of this, so the two must change together.
constexpr float kGravity = 29.4f;
// Three turns a second backward; one turn a second.
constexpr float kSpinRate = -18.849556f;
constexpr float kRollRate = 6.2831855f;

// The default for both callbacks, so that they can be called without a null check.
void DoNothing() {}

// A rotation of the angle about the bullet's own x axis, applied after its rotation.
void TurnAboutX(FrameBullet& bullet, float angle) {
    bullet.pose.rotation = bullet.pose.rotation * tagQN_QUATERNION::FromEuler({angle, 0.0f, 0.0f});
}

// Takes a velocity as the bullet's speed and direction; a standstill has no direction and is noted in the
// engine's flag word.
void SetVelocity(FrameBullet& bullet, const tagQN_3DVECTOR& velocity) {
    bullet.speed = velocity.Length();
    // A zero direction also ends the flight: the dot product in UpdateAll is then 0 and the bullet
    // is dropped. Otherwise a velocity of (3, 0, 4) gives speed 5 and direction (0.6, 0, 0.8).
    if (bullet.speed == 0.0f) {
        bullet.direction = {};
        QN::g_pGlobal->flags |= EngineFlagMathError;
        return;
    }
    bullet.direction = velocity * (1.0f / bullet.speed);
}

void FlyStraight(FrameBullet& bullet, float seconds) {
    bullet.pose.translation += bullet.direction * (bullet.speed * seconds);
    bullet.elapsed += seconds;
}

}  // namespace

void BulletDrawHolder::Unlink() {
    if (linked) UnlinkHeld();
}

void BulletDrawHolder::UnlinkHeld() {
    linked->bullet = nullptr;
    linked = nullptr;
}

// The muzzle's record is unlinked first, because the holder dies with the bullet and the record
// would be left pointing at freed memory.
FrameBullet::~FrameBullet() {
    if (holder) holder->Unlink();
    if (element && element->hierarchy) element->hierarchy->DeleteDrawElement(element);
}

void MoveBulletStraight(FrameBullet& bullet, float seconds) { FlyStraight(bullet, seconds); }

void MoveBulletSpinning(FrameBullet& bullet, float seconds) {
    FlyStraight(bullet, seconds);
    TurnAboutX(bullet, kSpinRate * seconds);
}

// Both flying branches put the lasting routine in this one's place and call it at once, so the
// choice is made once and the first frame still moves the bullet.
void BulletBallisticStart(FrameBullet& bullet, float seconds) {
    const GameState* state = FindGameState();
    if (!state || !state->IsGroundArea()) {
        bullet.move = BulletRollStep;
        BulletRollStep(bullet, seconds);
        return;
    }
    // Without a speed there is no flight to time: the bullet arrives at once and goes at its next update.
    if (!std::isfinite(bullet.speed) || bullet.speed <= 0.0f) {
        bullet.pose.translation = bullet.target;
        return;
    }
    // Thrown up by half of what gravity takes off over the flight, it comes back to the height it left.
    const float flight = (bullet.target - bullet.pose.translation).Length() / bullet.speed;
    tagQN_3DVECTOR velocity = bullet.direction * bullet.speed;
    // For 100 units at speed 50 the flight is 2 s, so 29.4 is added; gravity takes 58.8 in that
    // time, and an upward speed of 29.4 ends as -29.4.
    velocity.z += flight * 3.0f * 4.9f;
    SetVelocity(bullet, velocity);
    bullet.move = BulletBallisticStep;
    BulletBallisticStep(bullet, seconds);
}

// Gravity comes off before the move, and the new velocity is stored as speed and direction again,
// so the arrival test follows the curve and not the first aim.
void BulletBallisticStep(FrameBullet& bullet, float seconds) {
    tagQN_3DVECTOR velocity = bullet.direction * bullet.speed;
    velocity.z += seconds * -kGravity;
    bullet.pose.translation += velocity * seconds;
    bullet.elapsed += seconds;
    SetVelocity(bullet, velocity);
    TurnAboutX(bullet, kRollRate * seconds);
}

void BulletRollStep(FrameBullet& bullet, float seconds) {
    FlyStraight(bullet, seconds);
    TurnAboutX(bullet, kRollRate * seconds);
}

FrameBulletList::FrameBulletList() : onFirst_(DoNothing), onEmpty_(DoNothing) {
    bullets_.reserve(kGrowthStep);
}

FrameBulletList::~FrameBulletList() { Clear(); }

FrameBullet* FrameBulletList::Add(tagQNF_FRAME* frame, const tagQN_3DQST& pose, const tagQN_3DVECTOR& target,
                                  float speed, FrameBulletMove move) {
    CQnfHierarchy* hierarchy = frame && frame->element ? frame->element->hierarchy : nullptr;
    if (!hierarchy) return nullptr;
    auto bullet = std::make_unique<FrameBullet>();
    bullet->holder = std::make_unique<BulletDrawHolder>();
    bullet->holder->bullet = bullet.get();
    // The copies hang under a root that is neither drawn nor picked.
    bullet->element = hierarchy->CreateDrawElement(u"FrameBullet", {QnModelFrame{.name = "FrameBullet"}}, 0);
    if (!bullet->element) return nullptr;
    tagQNF_FRAME* root = bullet->element->root;
    root->flags &= ~kQnFrameDrawable;
    hierarchy->UnregisterFrame(root);
    bullet->frame = hierarchy->DuplicateFrame(frame, 0, root);
    // Leaving here destroys the bullet, and its destructor deletes the draw element made above.
    if (!bullet->frame) return nullptr;
    if (frame->firstChild) hierarchy->DuplicateFrame(frame->firstChild, 1, bullet->frame);

    bullet->pose = pose;
    bullet->target = target;
    const tagQN_3DVECTOR toTarget = target - pose.translation;
    const float lengthSq = toTarget.Dot(toTarget);
    // A bullet that starts at its target has no direction; it goes at its first update.
    bullet->direction = lengthSq > 0.0f ? toTarget * (1.0f / std::sqrt(lengthSq)) : tagQN_3DVECTOR{};
    bullet->speed = speed;
    bullet->move = move ? move : MoveBulletStraight;
    // The 17th bullet takes the capacity from 16 to 32. Only the owning pointers move, so bullet
    // addresses handed out earlier stay valid.
    if (bullets_.size() == bullets_.capacity()) bullets_.reserve(bullets_.capacity() + kGrowthStep);
    bullets_.push_back(std::move(bullet));
    // Called after the push, so the callback finds the bullet in the list. It runs again whenever
    // a bullet joins a list that had run empty.
    if (bullets_.size() == 1) onFirst_();
    return bullets_.back().get();
}

// Start and end move alike, so the way left and the stored direction stay right.
void FrameBulletList::Translate(const tagQN_3DVECTOR& offset) {
    for (const auto& bullet : bullets_) {
        bullet->pose.translation += offset;
        bullet->target += offset;
    }
}

void FrameBulletList::UpdateAll() {
    const float seconds = QN::g_pGlobal->frameTime;
    // The index stays put after a removal, because the next bullet has slid into that place.
    for (std::size_t i = 0; i < bullets_.size();) {
        FrameBullet& bullet = *bullets_[i];
        const tagQN_3DVECTOR toTarget = bullet.target - bullet.pose.translation;
        // Reached, or passed: the way left no longer points along the flight.
        if (toTarget == tagQN_3DVECTOR{} || toTarget.Dot(bullet.direction) <= 0.0f) {
            // With direction (1, 0, 0) and the target at x 100, a bullet that moved from 98 to 103
            // was still queued there; now the way left is -3, the dot product is negative and it
            // goes.
            RemoveAt(i);
            continue;
        }
        bullet.move(bullet, seconds);
        bullet.frame->UpdateFrame(bullet.pose, 2, nullptr);
        CollectFrameTree(bullet.frame);
        ++i;
    }
}

// The bullet is taken out first and dies at the end of the function, when the list is whole again.
// On-empty is not called here, even for the last one: the control TCB notices the empty list
// itself. With capacity 48, dropping to 31 bullets asks for a shrink, dropping to 32 does not.
void FrameBulletList::RemoveAt(std::size_t index) {
    if (index >= bullets_.size()) return;
    std::unique_ptr<FrameBullet> gone = std::move(bullets_[index]);
    bullets_.erase(bullets_.begin() + static_cast<std::ptrdiff_t>(index));
    if (bullets_.size() + kGrowthStep < bullets_.capacity()) bullets_.shrink_to_fit();
}

void FrameBulletList::Clear() {
    onEmpty_();
    bullets_.clear();
}

void FrameBulletList::SetCallbacks(Callback onFirst, Callback onEmpty) {
    // Clearing first lets the old on-empty callback undo what its own on-first set up.
    Clear();
    if (onFirst) onFirst_ = onFirst;
    if (onEmpty) onEmpty_ = onEmpty;
}

// The frame must not be null. One that is not drawable is skipped, but its children are still
// visited.
void CollectFrameTree(tagQNF_FRAME* frame) {
    if (frame->flags & kQnFrameDrawable) frame->element->hierarchy->Queue(frame);
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) CollectFrameTree(child);
}

FrameBulletList* FindFrameBulletList() {
    const GameState* state = FindGameState();
    return state && state->objectDataManager ? state->objectDataManager->GetFrameBulletList() : nullptr;
}

BulletDrawHolder* CreateFrameBullet(tagQNF_FRAME* frame, MuzzleRecord* linked, const tagQN_3DQST& start,
                                    const tagQN_3DVECTOR& target, float speed, std::int32_t moveKind) {
    FrameBulletList* bullets = FindFrameBulletList();
    if (!frame || !bullets) return nullptr;
    FrameBulletMove move = nullptr;
    // Any other kind leaves the routine null, which Add turns into MoveBulletStraight.
    if (moveKind == 1) move = BulletBallisticStart;
    if (moveKind == 2) move = MoveBulletSpinning;
    FrameBullet* bullet = bullets->Add(frame, start, target, speed, move);
    if (!bullet) return nullptr;
    // Only the holder's side of the link is set here. The bullet keeps ownership of the returned
    // holder, so the pointer is good only until the bullet dies.
    bullet->holder->linked = linked;
    return bullet->holder.get();
}

void CreateFrameBulletControlTcb() {
    tagQN_TASK* player = FindGameTask(GameState::SlotPlayer);
    // The search prevents a second control TCB when the list ran empty and got a new bullet before
    // the old TCB had a chance to delete itself.
    if (!player || QN::g_pGlobal->pTask->SearchTcb(player, kControlName)) return;
    player->CreateTcb(kControlName, FrameBulletControlTcb, 0, kControlOrder, 0, nullptr, nullptr);
}

void DeleteFrameBulletControlTcb() {
    tagQN_TASK* player = FindGameTask(GameState::SlotPlayer);
    if (!player) return;
    player->DeleteTcb(QN::g_pGlobal->pTask->SearchTcb(player, kControlName));
}

void FrameBulletControlTcb() {
    tagQN_TASK* render = FindGameTask(GameState::SlotRend3DGs);
    const FrameBulletList* bullets = FindFrameBulletList();
    if (!render || !bullets || bullets->Count() == 0) {
        tagQN_TCB* self = QnCurrentTcb();
        self->pTask->DeleteTcb(self);
        return;
    }
    render->CreateTcb(kRenderName, FrameBulletRenderRoutine, 0, kRenderOrder, 0, nullptr, nullptr);
}

void FrameBulletRenderRoutine() {
    // The list is looked up afresh, since it may have gone after the control TCB made this one.
    if (FrameBulletList* bullets = FindFrameBulletList()) bullets->UpdateAll();
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}
