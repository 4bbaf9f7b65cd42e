/*
 * Loads a fixed set of effect models, hands out copies of their frames and draws the queued copies
 * in one flush. Spawn duplicates a template's frame into a model the set owns; the model's Render
 * puts it on the queue, and RenderQueued places, draws and empties that queue. Models point back
 * at the set and call its Unqueue when destroyed, so the set must outlive them, and it deletes the
 * copies before the templates.
 */
#include "client/render/effects/WeaponEffectModelSet.h"

#include <algorithm>
#include <string>

#include "client/xm/ObjectTree.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

CQnfHierarchy* Hierarchy() { return QN::g_pGlobal->pHierarchy; }

constexpr uint32_t kFlushMask = 0x40B9;

}  // namespace

WeaponEffectModel::~WeaponEffectModel() {
    if (owner_) owner_->Unqueue(this);
}

void WeaponEffectModel::Update() {
    if (frame_) frame_->UpdateFrame(matrix_, 0, nullptr);
}

// A model without an owner is drawn as its frames stand, so Update must have run before; a queued
// one is placed by RenderQueued.
void WeaponEffectModel::Render() {
    if (owner_)
        owner_->Queue(this);
    else if (frame_)
        frame_->RenderFrame(0, 0);
}

int WeaponEffectModelSet::LoadTemplates() {
    Clear();
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!hierarchy) return 0;
    for (uint32_t i = 1; i <= kTemplates; ++i) {
        // One name serves for both file and frame: 3 gives WEAPON_EFFECT03. Spawn counts from 0,
        // so that template is its n = 2.
        const std::string name = "WEAPON_EFFECT" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        const std::u16string path = u"./resource/OBJECT/OBJ_0007/" + platform::Cp932ToUtf16(name) + u".DET";
        tagQNF_DRAWELEMENT* element = hierarchy->CreateDrawElement(path.c_str(), 1, 0, 1);
        // The templates loaded so far stay held, and Spawn can still copy them.
        if (!element) return 0;
        tagQNF_FRAME* frame = element->root ? element->root->FindFrame(name) : nullptr;
        if (!frame) {
            hierarchy->DeleteDrawElement(element);
            return 0;
        }
        frame->PrefetchTexture();
        templates_.push_back({element, frame});
    }
    return 1;
}

void WeaponEffectModelSet::Clear() {
    for (std::unique_ptr<WeaponEffectModel>& instance : instances_) {
        DeleteObjectTree(instance->FrameSlot());
        // The destructor calls Unqueue, so the queue has to stay usable until the last copy has
        // gone.
        instance.reset();
    }
    instances_.clear();
    if (CQnfHierarchy* hierarchy = Hierarchy()) {
        for (const HeldTemplate& held : templates_) hierarchy->DeleteDrawElement(held.element);
    }
    templates_.clear();
    queue_.clear();
}

WeaponEffectModel* WeaponEffectModelSet::Spawn(uint32_t n) {
    CQnfHierarchy* hierarchy = Hierarchy();
    if (n >= templates_.size() || !hierarchy) return nullptr;
    tagQNF_FRAME* copy = hierarchy->DuplicateFrame(templates_[n].frame, 1, nullptr);
    if (!copy) return nullptr;
    instances_.push_back(std::make_unique<WeaponEffectModel>(this, copy));
    return instances_.back().get();
}

bool WeaponEffectModelSet::Delete(WeaponEffectModel** model) {
    if (!model || !*model) return false;
    // Compares the pointers without following them, so one the set does not hold is refused
    // unread.
    const auto found = std::find_if(
        instances_.begin(), instances_.end(),
        [model](const std::unique_ptr<WeaponEffectModel>& held) { return held.get() == *model; });
    if (found == instances_.end()) return false;
    std::unique_ptr<WeaponEffectModel> instance = std::move(*found);
    instances_.erase(found);
    Unqueue(instance.get());
    DeleteObjectTree(instance->FrameSlot());
    instance.reset();
    *model = nullptr;
    return true;
}

void WeaponEffectModelSet::Unqueue(WeaponEffectModel* model) {
    const auto found = std::find(queue_.begin(), queue_.end(), model);
    if (found != queue_.end()) queue_.erase(found);
}

void WeaponEffectModelSet::RenderQueued() {
    CQnfHierarchy* hierarchy = Hierarchy();
    if (queue_.empty() || !hierarchy) return;
    for (WeaponEffectModel* model : queue_) {
        // Placed here, so a matrix set after Render still counts.
        model->Update();
        if (tagQNF_FRAME* frame = model->Frame()) frame->RenderFrame(0, 0);
    }
    hierarchy->FlushRendering(kFlushMask, -1, -1);
    queue_.clear();
}
