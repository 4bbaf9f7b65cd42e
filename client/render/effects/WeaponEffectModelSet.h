#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;
class WeaponEffectModelSet;

// A live effect model at one of a weapon's attach points: a copy of a template's frames placed by the
// weapon's matrix and drawn in the frames it is queued in.
class WeaponEffectModel {
  public:
    WeaponEffectModel(WeaponEffectModelSet* owner, tagQNF_FRAME* frame) : owner_(owner), frame_(frame) {}
    // Leaves its owner's queue; the frames are the owner's to delete.
    virtual ~WeaponEffectModel();
    WeaponEffectModel(const WeaponEffectModel&) = delete;
    WeaponEffectModel& operator=(const WeaponEffectModel&) = delete;

    void SetMatrix(const tagQN_4DMATRIX& matrix) { matrix_ = matrix; }
    // The frames placed at the matrix.
    void Update();
    // Queued on its owner for the next RenderQueued; without an owner drawn at once.
    void Render();

    tagQNF_FRAME* Frame() const { return frame_; }
    // The frame pointer itself, for the owner to delete the frames through.
    tagQNF_FRAME*& FrameSlot() { return frame_; }

  private:
    WeaponEffectModelSet* owner_;
    tagQNF_FRAME* frame_;
    tagQN_4DMATRIX matrix_;
};

// The templates of the weapons' effect models, the live copies and the queue of those to draw this frame.
class WeaponEffectModelSet {
  public:
    static constexpr uint32_t kTemplates = 5;

    WeaponEffectModelSet() = default;
    ~WeaponEffectModelSet() { Clear(); }
    WeaponEffectModelSet(const WeaponEffectModelSet&) = delete;
    WeaponEffectModelSet& operator=(const WeaponEffectModelSet&) = delete;

    // Empties the set, then the models "WEAPON_EFFECT01.DET" to "05" of the weapon folder in order, each
    // the frame of its own name: 1 when all five were loaded; a missing one ends the load.
    int LoadTemplates();
    // Every copy, then every template deleted.
    void Clear();
    // A copy of template n (not queued), or null.
    WeaponEffectModel* Spawn(uint32_t n);
    // The caller's copy deleted with its frames and the pointer cleared: false when the set does not hold it.
    bool Delete(WeaponEffectModel** model);
    void Queue(WeaponEffectModel* model) { queue_.push_back(model); }
    void Unqueue(WeaponEffectModel* model);
    // Places and draws the queued copies (in one flush), then empties the queue.
    void RenderQueued();

    uint32_t TemplateCount() const { return uint32_t(templates_.size()); }
    tagQNF_FRAME* Template(uint32_t n) const { return n < templates_.size() ? templates_[n].frame : nullptr; }
    uint32_t InstanceCount() const { return uint32_t(instances_.size()); }
    uint32_t QueuedCount() const { return uint32_t(queue_.size()); }

  private:
    // A template's frame; the engine keeps a frame's copies with its draw element, which stays loaded while
    // the template is held.
    struct HeldTemplate {
        tagQNF_DRAWELEMENT* element;
        tagQNF_FRAME* frame;
    };

    std::vector<HeldTemplate> templates_;
    std::vector<std::unique_ptr<WeaponEffectModel>> instances_;
    std::vector<WeaponEffectModel*> queue_;
};
