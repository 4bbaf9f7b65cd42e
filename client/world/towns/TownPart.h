#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/world/towns/TownElement.h"
#include "client/world/towns/TownModelCache.h"

// One town part: the elements of its model-set file placed by the part's transform, the ones the
// selection shows this frame, and the part list's values (id, world position, radii, flags).
class TownPart {
  public:
    static constexpr uint32_t kInitialFlags = 5;
    static constexpr uint32_t kDrawFlagBit = 4;
    static constexpr float kDefaultKeepRadiusSq = 4.0e8f;
    static constexpr float kDefaultDrawRadiusSq = 1.0e8f;
    static constexpr float kDefaultPickRadiusSq = 1.6e7f;

    TownPart() = default;
    TownPart(const TownPart&) = delete;
    TownPart& operator=(const TownPart&) = delete;
    // The elements go before the cache that names them.
    ~TownPart() {
        visible_.clear();
        cached_.clear();
        permanent_.clear();
    }

    // 1 when the file was read (its elements added as far as they are whole), 0 when it does not open.
    int LoadModelSet(const std::u16string& path);
    // The elements of a model-set file's bytes, named relative to folder; false at the first fault (the
    // whole elements before it stay).
    bool ReadModelSet(std::span<const uint8_t> bytes, const std::u16string& folder);
    void AddElement(const tagQN_3DVECTOR& localPosition, const tagQN_3DVECTOR& eulerRadians,
                    std::u16string path, uint8_t cachedFlag, float spinSpeed);
    // A transform equal to the stored one in all ten values changes nothing; the first one always places
    // the elements, the identity too.
    void SetTransform(const tagQN_3DQST& transform);
    int LoadElement(TownElement& element);

    // This frame's elements: the nearest cached ones up to amount (0: none) and the nearest permanent ones
    // up to the first not loaded; at most one model of each list is loaded.
    void SelectElements(const tagQN_VIEWPORT* viewport, const tagQN_3DVECTOR& eye, uint32_t amount,
                        float scale);
    void AnimateVisible(float factor, float scale);
    void SubmitVisible();

    // The first pick frame of the cached elements with the id; null when none.
    tagQNF_FRAME* FindPickFrame(int32_t pickId);
    // The value of the frame's first attribute of type 2 when it is a pick frame; -1 otherwise.
    static int32_t GetFramePickId(const tagQNF_FRAME* frame);

    int32_t Id() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    const tagQN_3DVECTOR& WorldPosition() const { return worldPosition_; }
    void SetWorldPosition(const tagQN_3DVECTOR& position) { worldPosition_ = position; }
    // The identity until a transform is set.
    tagQN_3DQST Transform() const { return transform_.value_or(tagQN_3DQST{}); }
    uint32_t Flags() const { return flags_; }
    // 1 sets the draw bit, anything else clears it.
    void SetDrawFlag(uint8_t value);
    float KeepRadiusSq() const { return keepRadiusSq_; }
    float DrawRadiusSq() const { return drawRadiusSq_; }
    float PickRadiusSq() const { return pickRadiusSq_; }
    // Kept only when greater than 0.
    void SetKeepRadiusSq(float value);
    void SetDrawRadiusSq(float value);
    void SetPickRadiusSq(float value);
    void SetAttribute16(uint16_t value) { attribute16_ = value; }
    void SetAttribute8(uint8_t value) { attribute8_ = value; }
    uint16_t Attribute16() const { return attribute16_; }
    uint8_t Attribute8() const { return attribute8_; }
    uint8_t GroundAlign() const { return groundAlign_; }
    void SetGroundAlign(uint8_t value) { groundAlign_ = value; }

    std::size_t VisibleCount() const { return visible_.size(); }
    // Null past the count.
    TownElement* VisibleAt(std::size_t index) const {
        return index < visible_.size() ? visible_[index] : nullptr;
    }
    const std::vector<std::unique_ptr<TownElement>>& CachedElements() const { return cached_; }
    const std::vector<std::unique_ptr<TownElement>>& PermanentElements() const { return permanent_; }
    const TownModelCache& ModelCache() const { return modelCache_; }

  private:
    void SelectCached(const tagQN_VIEWPORT* viewport, const tagQN_3DVECTOR& eye, uint32_t amount,
                      float scale);
    void SelectPermanent(const tagQN_VIEWPORT* viewport, const tagQN_3DVECTOR& eye, float scale);

    TownModelCache modelCache_;
    std::vector<std::unique_ptr<TownElement>> cached_;
    std::vector<std::unique_ptr<TownElement>> permanent_;
    std::vector<TownElement*> visible_;
    std::optional<tagQN_3DQST> transform_;
    int32_t id_ = 0;
    tagQN_3DVECTOR worldPosition_;
    uint32_t flags_ = kInitialFlags;
    float keepRadiusSq_ = kDefaultKeepRadiusSq;
    float drawRadiusSq_ = kDefaultDrawRadiusSq;
    float pickRadiusSq_ = kDefaultPickRadiusSq;
    uint16_t attribute16_ = 0;
    uint8_t attribute8_ = 0;
    uint8_t groundAlign_ = 0;
};

// Squared distance between two points.
inline float TownDistanceSq(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) {
    const tagQN_3DVECTOR d = a - b;
    return d.Dot(d);
}
