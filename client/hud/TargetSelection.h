#pragma once

#include <cstdint>
#include <memory>

#include "client/protocol/ItemIdentityRecords.h"
#include "qn/math/QnMath.h"

// A town facility: the town and the facility's index in it.
struct FacilityRef {
    std::int32_t townId = 0;
    std::int32_t facilityIndex = 0;
    bool operator==(const FacilityRef&) const = default;
};

// The kinds of selected object, which are also their pick kinds.
namespace target_kind {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kPlayer = 1;
inline constexpr std::int32_t kSpaceItem = 2;
inline constexpr std::int32_t kFacility = 16;
inline constexpr std::int32_t kBackgroundObject = 32;
inline constexpr std::int32_t kBackgroundNpc = 64;
}  // namespace target_kind

// The selected object: its kind and the value that kind is told apart by.
class TargetReference {
  public:
    explicit TargetReference(std::int32_t kind) : kind_(kind) {}
    virtual ~TargetReference() = default;
    std::int32_t Kind() const { return kind_; }

  private:
    std::int32_t kind_;
};

template <std::int32_t KindNumber, class Value>
class TargetReferenceOf final : public TargetReference {
  public:
    explicit TargetReferenceOf(const Value& value) : TargetReference(KindNumber), value(value) {}
    Value value;
};

using PlayerReference = TargetReferenceOf<target_kind::kPlayer, std::int32_t>;
using SpaceItemReference = TargetReferenceOf<target_kind::kSpaceItem, KQ_ItemIDPack>;
using FacilityReference = TargetReferenceOf<target_kind::kFacility, FacilityRef>;
using BackgroundObjectReference = TargetReferenceOf<target_kind::kBackgroundObject, KQ_ItemIDPack>;
using BackgroundNpcReference = TargetReferenceOf<target_kind::kBackgroundNpc, KQ_ItemIDPack>;

// The one object in the world the player has selected, and the marker drawn on it. Selecting what is
// already selected deselects it; another object of the same kind takes the same reference over.
class TargetSelection {
  public:
    static constexpr std::uint32_t kMarkerColour = 0xff80ff00;

    static TargetSelection& GetInstance();

    void Clear();
    // Takes the reference (or null) in place of the held one; the colour stays.
    void SetReference(std::unique_ptr<TargetReference> reference) { reference_ = std::move(reference); }

    void SelectPlayer(std::int32_t playerId) { Select<PlayerReference>(playerId); }
    void SelectSpaceItem(const KQ_ItemIDPack& pack) { Select<SpaceItemReference>(pack); }
    void SelectBackgroundObject(const KQ_ItemIDPack& pack) { Select<BackgroundObjectReference>(pack); }
    void SelectFacility(std::int32_t townId, std::int32_t facilityIndex) {
        Select<FacilityReference>(FacilityRef{townId, facilityIndex});
    }
    void SelectBackgroundNpc(const KQ_ItemIDPack& pack) { Select<BackgroundNpcReference>(pack); }

    std::int32_t GetKind() const { return reference_ ? reference_->Kind() : target_kind::kNone; }
    bool HasReference() const { return reference_ != nullptr; }
    const TargetReference* Reference() const { return reference_.get(); }
    bool IsPlayer() const { return GetKind() == target_kind::kPlayer; }
    bool IsSpaceItem() const { return GetKind() == target_kind::kSpaceItem; }
    bool IsBackgroundObject() const { return GetKind() == target_kind::kBackgroundObject; }
    bool IsFacility() const { return GetKind() == target_kind::kFacility; }
    bool IsBackgroundNpc() const { return GetKind() == target_kind::kBackgroundNpc; }

    // Writes -1 first.
    bool GetPlayerId(std::int32_t& id) const;
    bool IsSelectedPlayer(std::int32_t id) const;
    bool GetSpaceItem(KQ_ItemIDPack& pack) const { return Get<SpaceItemReference>(pack); }
    bool IsSelectedSpaceItem(const KQ_ItemIDPack& pack) const;
    bool GetFacility(std::int32_t& townId, std::int32_t& facilityIndex) const;
    bool GetBackgroundNpc(KQ_ItemIDPack& pack) const { return Get<BackgroundNpcReference>(pack); }

    // The marker's sprite: "cursor.dds" (128 x 128), the 32 x 32 square at (32, 64), "font_window.rss".
    void LoadMarkerSprite();
    // The marker 16 pixels left of the point, in the marker colour; nothing while nothing is selected.
    void DrawMarker(const tagQN_2DVECTOR& screen) const;

    std::int32_t MarkerSprite() const { return markerSprite_; }
    std::uint32_t MarkerColour() const { return markerColour_; }

  private:
    TargetSelection() = default;

    template <class Reference, class Value>
    void Select(const Value& value);
    template <class Reference, class Value>
    bool Get(Value& out) const {
        const auto* held = dynamic_cast<const Reference*>(reference_.get());
        if (!held) return false;
        out = held->value;
        return true;
    }

    std::int32_t markerSprite_ = -1;
    std::uint32_t markerColour_ = kMarkerColour;
    std::unique_ptr<TargetReference> reference_;
};

template <class Reference, class Value>
void TargetSelection::Select(const Value& value) {
    if (auto* held = dynamic_cast<Reference*>(reference_.get())) {
        if (held->value == value)
            reference_.reset();
        else
            held->value = value;
        return;
    }
    reference_ = std::make_unique<Reference>(value);
    markerColour_ = kMarkerColour;
}
