/*
 * Reads a model-set file into cached and permanent elements, places them by the part's transform
 * and chooses which of them take part in a frame. Selection sorts by squared distance to the eye
 * and loads models on demand, so it has to run before the animate and submit passes, which walk
 * the list it leaves in visible_. Cached elements share the bounded model cache and can be
 * unloaded again by a later selection; permanent ones are not unloaded by it. visible_ holds plain
 * pointers into the two owning lists.
 */
#include "client/world/towns/TownPart.h"

#include "client/world/towns/TownPicking.h"

#include <algorithm>

#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"
#include "qn/formats/ByteStream.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRpmToRadiansPerSecond = 0.10471976f;
constexpr std::size_t kMaxNameUnits = 259;
constexpr std::size_t kMaxPathUnits = 259;
// Position, angles, name length, cached flag, spin.
constexpr std::size_t kMinElementBytes = 6 * 4 + 2 + 1 + 4;

bool SameTransform(const tagQN_3DQST& a, const tagQN_3DQST& b) {
    return a.rotation == b.rotation && a.scale == b.scale && a.translation == b.translation;
}

void SortElementsByKey(std::vector<TownElement*>& list) {
    std::sort(list.begin(), list.end(),
              [](const TownElement* a, const TownElement* b) { return a->sortKey < b->sortKey; });
}

}  // namespace

int TownPart::LoadModelSet(const std::u16string& path) {
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file = files ? files->CreateFileObject(path.c_str(), kQnGenericRead, 3, 0, 1) : nullptr;
    if (!file) {
        TownTrace(u"File Not Found : %s", path);
        return 0;
    }
    // The span views the file object's own buffer, so parsing has to finish before the object is
    // deleted.
    ReadModelSet({file->GetBuffer(), file->GetSize()}, QnGetFilePath(path.c_str()).str());
    files->DeleteFileObject(file);
    return 1;
}

bool TownPart::ReadModelSet(std::span<const uint8_t> bytes, const std::u16string& folder) {
    QnByteReader in(bytes);
    const uint16_t count = in.U16();
    if (!in.Ok()) return false;
    for (uint16_t i = 0; i < count; ++i) {
        // 31 bytes is a record with an empty name; the name's own units are checked once its
        // length is known.
        if (in.Remaining() < kMinElementBytes) return false;
        tagQN_3DVECTOR position, euler;
        position.x = in.F32();
        position.y = in.F32();
        position.z = in.F32();
        euler.x = in.F32() * kDegreesToRadians;
        euler.y = in.F32() * kDegreesToRadians;
        euler.z = in.F32() * kDegreesToRadians;
        const uint16_t nameLength = in.U16();
        if (nameLength > kMaxNameUnits || !in.Fits(nameLength, 2)) return false;
        std::u16string name(nameLength, u'\0');
        for (char16_t& unit : name) unit = in.U16();
        const uint8_t cached = in.U8();
        // The file gives turns per minute: 30 becomes about 3.1416 radians per second, half a
        // turn.
        const float spin = in.F32() * kRpmToRadiansPerSecond;
        if (!in.Ok()) return false;
        std::u16string elementPath;
        // The record has been read whole by now, so a refused path drops this element alone and
        // the reader already stands at the next one.
        if (!XmJoinDataPath(folder, name, elementPath) || elementPath.size() > kMaxPathUnits) continue;
        AddElement(position, euler, std::move(elementPath), cached, spin);
    }
    return true;
}

void TownPart::AddElement(const tagQN_3DVECTOR& localPosition, const tagQN_3DVECTOR& eulerRadians,
                          std::u16string path, uint8_t cachedFlag, float spinSpeed) {
    auto element = std::make_unique<TownElement>();
    element->Set(localPosition, eulerRadians, std::move(path), spinSpeed);
    if (cachedFlag == 1) {
        cached_.push_back(std::move(element));
        // The key is the element's 1-based place in cached_, taken after the push: the first gets
        // "1", the tenth "a". Keys stay unique because cached_ only grows while the part lives and
        // is never reordered.
        cached_.back()->SetKey(int32_t(cached_.size()));
    } else {
        permanent_.push_back(std::move(element));
    }
}

void TownPart::SetTransform(const tagQN_3DQST& transform) {
    if (transform_ && SameTransform(transform, *transform_)) return;
    transform_ = transform;
    for (const auto& element : cached_) element->ApplyPartTransform(transform);
    for (const auto& element : permanent_) element->ApplyPartTransform(transform);
}

int TownPart::LoadElement(TownElement& element) {
    // An element that is loaded already also answers 0 and is left as it stands.
    if (!element.LoadModel()) return 0;
    element.CollectPickFrames();
    element.ApplyPartTransform(Transform());
    return 1;
}

void TownPart::SelectElements(const tagQN_VIEWPORT* viewport, const tagQN_3DVECTOR& eye, uint32_t amount,
                              float scale) {
    // Cached elements go in ahead of permanent ones, and pick registration, which takes only the
    // first few of this list, depends on that order.
    visible_.clear();
    if (amount != 0) SelectCached(viewport, eye, amount, scale);
    SelectPermanent(viewport, eye, scale);
}

void TownPart::SelectCached(const tagQN_VIEWPORT* viewport, const tagQN_3DVECTOR& eye, uint32_t amount,
                            float scale) {
    for (const auto& element : cached_) {
        element->sortKey = TownDistanceSq(element->WorldTransform().translation * scale, eye);
        element->visible = 0;
        visible_.push_back(element.get());
    }
    SortElementsByKey(visible_);
    if (amount < visible_.size()) visible_.resize(amount);
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        TownElement& element = *visible_[i];
        // A hit is stamped even when the element turns out to be outside the view, so being near
        // is enough to keep its model from ageing out.
        if (TownModelCache::Entry* entry = modelCache_.Find(element.Key()); entry && entry->element) {
            entry->lastUse = TownClockMs();
            element.visible = element.IsVisible(viewport, scale);
            continue;
        }
        // The entry is made before the load and whatever its result, so a model that cannot be
        // loaded is not tried again while its entry stays in the cache.
        TownElement* evicted = modelCache_.InsertLru(element.Key(), &element);
        LoadElement(element);
        if (evicted) {
            // The picking checker holds the frames of the elements registered this frame.
            ClearTownPicks();
            evicted->Unload();
        }
        element.visible = element.IsVisible(viewport, scale);
        // One load ends the pass and farther elements wait for a later frame. With an amount of 5
        // and the third nearest not cached, the list is cut to three.
        visible_.resize(i + 1);
        break;
    }
}

void TownPart::SelectPermanent(const tagQN_VIEWPORT* viewport, const tagQN_3DVECTOR& eye, float scale) {
    if (permanent_.empty()) return;
    for (const auto& element : permanent_) {
        element->sortKey = TownDistanceSq(element->WorldTransform().translation * scale, eye);
        element->visible = 0;
    }
    // This reorders the owning list itself. Only the unique_ptrs move, not the elements, so the
    // plain pointers in visible_ stay valid.
    std::sort(permanent_.begin(), permanent_.end(),
              [](const auto& a, const auto& b) { return a->sortKey < b->sortKey; });
    for (const auto& element : permanent_) {
        // The nearest element without a model is loaded and listed, then the walk stops, which
        // limits this list to one load a call as well.
        if (!element->DrawElement()) {
            LoadElement(*element);
            element->visible = element->IsVisible(viewport, scale);
            visible_.push_back(element.get());
            return;
        }
        element->visible = element->IsVisible(viewport, scale);
        visible_.push_back(element.get());
    }
}

// Being in visible_ means selected, not seen: elements whose visible field is 0 get this call too.
void TownPart::AnimateVisible(float factor, float scale) {
    for (TownElement* element : visible_) element->Animate(flags_, factor, scale);
}

void TownPart::SubmitVisible() {
    for (TownElement* element : visible_) element->SubmitVisibleFrames();
}

// Searches the cached elements only. GetPickFrame refreshes the world matrix, so callers can read
// a current position from the frame returned.
tagQNF_FRAME* TownPart::FindPickFrame(int32_t pickId) {
    for (const auto& element : cached_) {
        for (std::size_t i = 0; i < element->PickCount(); ++i) {
            tagQNF_FRAME* frame = element->GetPickFrame(i);
            if (GetFramePickId(frame) == pickId) return frame;
        }
    }
    return nullptr;
}

int32_t TownPart::GetFramePickId(const tagQNF_FRAME* frame) {
    if (!frame || !(frame->attributeFlags & kQnFramePick)) return -1;
    for (const auto& [type, value] : frame->attributes) {
        if (type == 2) return value;
    }
    return -1;
}

// From the initial flags 5, clearing the bit leaves 1 and setting it again gives 5.
void TownPart::SetDrawFlag(uint8_t value) {
    if (value == 1)
        flags_ |= kDrawFlagBit;
    else
        flags_ &= ~kDrawFlagBit;
}

// Zero, negative and NaN values all fail the comparison, so a radius of 0 km in the part list
// leaves the default, here 4.0e8, which is 20 km in metres squared.
void TownPart::SetKeepRadiusSq(float value) {
    if (value > 0.0f) keepRadiusSq_ = value;
}
void TownPart::SetDrawRadiusSq(float value) {
    if (value > 0.0f) drawRadiusSq_ = value;
}
void TownPart::SetPickRadiusSq(float value) {
    if (value > 0.0f) pickRadiusSq_ = value;
}
