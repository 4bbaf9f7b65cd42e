#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/xm/XmWearData.h"

class ModelBase;

// A model's changeable parts as links of (parts ID, colour ID, attach ID), collected in batches by a parts
// manager: ClearParts, one AddParts a part, then the manager's apply, which sums the batch up into its
// attach parts flag and tells its listener, which rebuilds the model.

// Attach IDs 0 to 5 are a human object's attach frames; 6 is none; 7, 8 and 9 choose the body, head and
// wig of a human wear manager.
constexpr int32_t kXmAttachNone = 6;
constexpr int32_t kXmAttachBody = 7;
constexpr int32_t kXmAttachHead = 8;
constexpr int32_t kXmAttachWig = 9;

// How a human shows its wig.
constexpr int32_t kXmWigNormal = 0;
constexpr int32_t kXmWigCapped = 1;
constexpr int32_t kXmWigNone = 2;

class CXmPartsLinkData {
  public:
    CXmPartsLinkData() = default;
    CXmPartsLinkData(int32_t parts, int32_t colour, int32_t attach)
        : partsId(parts), colourId(colour), attachId(attach) {}
    virtual ~CXmPartsLinkData() = default;

    virtual int32_t GetClassType() const { return 6; }
    virtual std::unique_ptr<CXmPartsLinkData> Clone() const {
        return std::make_unique<CXmPartsLinkData>(*this);
    }
    virtual void Dump(uint16_t depth) const;
    bool operator==(const CXmPartsLinkData& other) const {
        return partsId == other.partsId && colourId == other.colourId && attachId == other.attachId;
    }
    void Set(int32_t parts, int32_t colour, int32_t attach) {
        *this = CXmPartsLinkData(parts, colour, attach);
    }

    int32_t partsId = -1;
    int32_t colourId = -1;
    int32_t attachId = kXmAttachNone;
};

// A worn item: its link (the parts ID is the wear ID) and a copy of its wear record, so that the item
// outlives a wear list that is loaded anew.
class CXmHumanWearParts : public CXmPartsLinkData {
  public:
    CXmHumanWearParts(int32_t parts, int32_t colour, int32_t attach, const CXmWearData& wear)
        : CXmPartsLinkData(parts, colour, attach), wearData(wear) {}

    int32_t GetClassType() const override { return 7; }
    std::unique_ptr<CXmPartsLinkData> Clone() const override {
        return std::make_unique<CXmHumanWearParts>(*this);
    }
    void Dump(uint16_t depth) const override;

    CXmWearData wearData;
};

// The parts of an ordinary 3D object: the flag ORs the batch's attach IDs.
class CXmPartsLinkManager {
  public:
    explicit CXmPartsLinkManager(ModelBase* listener) : listener_(listener) { links_.reserve(16); }
    virtual ~CXmPartsLinkManager() = default;
    CXmPartsLinkManager(const CXmPartsLinkManager&) = delete;
    CXmPartsLinkManager& operator=(const CXmPartsLinkManager&) = delete;

    virtual int32_t GetClassType() const { return 8; }
    // A new link of the three values; -1 for parts ID -1.
    virtual int32_t AddParts(int32_t partsId, int32_t colourId, int32_t attachId);
    // Takes the link; its index, or -1 for none.
    int32_t AddParts(std::unique_ptr<CXmPartsLinkData> link);
    virtual void Dump(uint16_t depth) const;

    // Null keeps the listener.
    void SetListener(ModelBase* listener) {
        if (listener) listener_ = listener;
    }
    CXmPartsLinkData* GetPartsLink(uint32_t index) const;
    uint32_t Count() const { return uint32_t(links_.size()); }
    uint32_t AttachPartsFlag() const { return attachPartsFlag_; }
    // The start of a batch.
    void ClearParts() { links_.clear(); }
    // The end of a batch: the new flag, which the listener hears with the old one.
    uint32_t ApplyParts();

  protected:
    void Changed(uint32_t oldFlag);

    ModelBase* listener_;
    std::vector<std::unique_ptr<CXmPartsLinkData>> links_;
    uint32_t attachPartsFlag_ = 0;
};

// The parts of a human object: the worn items, checked against the wear list, and the body, head and wig
// it is made of. Its flag is the body regions the items cover; a head-covering item caps the wig (an item
// of category 4) or hides it.
class CXmHumanWearManager : public CXmPartsLinkManager {
  public:
    // The wear list in use at each AddParts (null: none), so that a list made anew is the one read.
    using WearList = std::function<const CXmWearDataManager*()>;

    CXmHumanWearManager(ModelBase* listener, WearList wearList)
        : CXmPartsLinkManager(listener), wearList_(std::move(wearList)) {}

    int32_t GetClassType() const override { return 9; }
    // Attach IDs 7, 8 and 9 set the body, head and wig (0); other IDs above 6 are refused; below, the parts
    // ID is a wear ID whose record must allow the attach frame.
    int32_t AddParts(int32_t partsId, int32_t colourId, int32_t attachId) override;
    void Dump(uint16_t depth) const override;
    // The end of a batch of a human object.
    uint32_t ApplyParts();

    CXmPartsLinkData& BodyLink() { return body_; }
    CXmPartsLinkData& HeadLink() { return head_; }
    CXmPartsLinkData& WigLink() { return wig_; }
    int32_t ApplyWigType() const { return applyWigType_; }

  private:
    WearList wearList_;
    CXmPartsLinkData body_;
    CXmPartsLinkData head_;
    CXmPartsLinkData wig_;
    int32_t applyWigType_ = kXmWigNone;
};
