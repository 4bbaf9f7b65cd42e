#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/xm/Xm3DObject.h"

class CXmHumanWearManager;
struct tagQN_TEXTURE;
struct tagQNF_FRAME;

// A character: the body structure model of its sex, with frame copies hung on its attach frames for the
// body parts, head, wig and worn items, and its skin textures. Every batch its wear manager applies tears
// the parts down and builds them again; a change of sex reloads the structure and rebuilds everything.
class CXmHumanObject : public CXm3DObject {
  public:
    static constexpr int32_t kNoSex = 2;

    CXmHumanObject() = default;
    ~CXmHumanObject() override { ReleaseHumanStructure(); }

    int32_t GetClassType() const override { return 1; }
    // Collects the attach frames again.
    void OnLODChanged(uint32_t, uint32_t) override { ReadyHumanStructure(); }
    void OnPartsLinkChanged(uint32_t oldAttachPartsFlag, CXmPartsLinkManager* manager) override;

    void SetSexType(int32_t sex);
    int32_t SexType() const { return sex_; }
    bool ExecuteChangeSex(int32_t sex);
    // The attach frames of the structure model ("TOUCH_CAP" comes with the head later).
    bool ReadyHumanStructure();
    // The parts, the attach frames and the skins gone.
    void ReleaseHumanStructure();
    void ReleaseParts();
    // Hangs the frame copy on the attach frame and into the element's lists; false (the copy still the
    // caller's) without that attach frame.
    bool AttachFrame(tagQNF_DRAWELEMENT* element, int32_t attachId, tagQNF_FRAME* frame);
    // The slot's skin (0 body, 1 head) on the matching materials under the attach frame.
    void AssignSkinTexture(int32_t attachId, uint32_t slot);
    // Only a human wear manager.
    bool AssignPartsManager(CXmPartsLinkManager* manager) override;
    // Head, body parts, skins and wig as the manager's links say.
    void ApplyHumanParts(tagQNF_DRAWELEMENT* element, CXmHumanWearManager& manager);

    tagQNF_FRAME* AttachFrameAt(int32_t attachId) const {
        return attachId >= 0 && size_t(attachId) < attachFrames_.size() ? attachFrames_[size_t(attachId)]
                                                                        : nullptr;
    }
    tagQN_TEXTURE* Skin(uint32_t slot) const { return slot < skins_.size() ? skins_[slot] : nullptr; }

  private:
    struct Part {
        tagQNF_DRAWELEMENT* element;
        tagQNF_FRAME* frame;
    };
    // Attaches the copy, or gives it back.
    tagQNF_FRAME* Hang(tagQNF_DRAWELEMENT* element, int32_t attachId, tagQNF_FRAME* frame);
    void ChooseSkin(uint32_t slot, const std::u16string& name);

    std::vector<tagQNF_FRAME*> attachFrames_;
    std::vector<Part> parts_;
    std::array<tagQN_TEXTURE*, 2> skins_{};
    int32_t sex_ = kNoSex;
};
