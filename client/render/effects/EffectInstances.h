#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "client/model/CompressibleArray.h"
#include "qn/math/QnMath.h"

// The live instances of one effect (a puff, an explosion, a flash, a ring, a tracer each), in spawn order
// (at most 100 for the effects that ask Full). The list owns them: removing one deletes it, and so does the
// list's end.

constexpr uint32_t kEffectInstanceLimit = 100;

// The fields every instance begins with: the effect holding it, where it was spawned, a working copy of
// that transform refreshed before each use, and its start on the effect's timer.
template <class Effect>
struct EffectInstanceHead {
    Effect* owner = nullptr;
    tagQN_3DQST spawn;
    tagQN_3DQST working;
    float startTime = 0.0f;
};

template <class Instance>
class EffectInstanceList {
  public:
    EffectInstanceList() = default;
    EffectInstanceList(const EffectInstanceList&) = delete;
    EffectInstanceList& operator=(const EffectInstanceList&) = delete;
    ~EffectInstanceList() { Clear(); }

    // Deletes every instance in order and frees the list's buffer.
    void Clear() {
        items_.Uncompress();
        for (Instance* instance : items_.Elements()) delete instance;
        items_.RemoveAll();
    }

    uint32_t Count() const { return items_.Count(); }
    uint32_t Capacity() const { return items_.Capacity(); }
    bool Empty() const { return items_.Count() == 0; }
    bool Full() const { return items_.Count() >= kEffectInstanceLimit; }
    Instance& operator[](uint32_t i) { return *items_.Data()[i]; }

    Instance* Append(std::unique_ptr<Instance> instance) {
        items_.Append(instance.get());
        return instance.release();
    }
    // Deletes instance i; the later ones move down, keeping their order.
    void RemoveAt(uint32_t i) {
        delete items_.Data()[i];
        items_.RemoveAt(i);
    }
    // Deletes the instance when the list holds it (the first from the front), as RemoveAt; false otherwise.
    bool Remove(const Instance* instance) {
        const std::span<Instance*> items = items_.Elements();
        const auto found = std::find(items.begin(), items.end(), instance);
        if (found == items.end()) return false;
        RemoveAt(uint32_t(found - items.begin()));
        return true;
    }
    // Orders the instances by less (instances that are equal to it keep no defined order).
    template <class Less>
    void Sort(Less less) {
        const std::span<Instance*> items = items_.Elements();
        std::sort(items.begin(), items.end(),
                  [&](const Instance* a, const Instance* b) { return less(*a, *b); });
    }
    // Walks the list in order, removing the instances expired says are over (the walk then stays at the
    // same index) and handing each other one to live with its position among the live ones.
    template <class Expired, class Live>
    uint32_t Walk(Expired expired, Live live) {
        uint32_t alive = 0;
        for (uint32_t i = 0; i < Count();) {
            if (expired((*this)[i])) {
                RemoveAt(i);
                continue;
            }
            live((*this)[i++], alive++);
        }
        return alive;
    }
    // The world's origin moved: every spawn point moves by the offset.
    void ShiftOrigin(const tagQN_3DVECTOR& offset) {
        for (Instance* instance : items_.Elements()) instance->spawn.translation += offset;
    }

  private:
    CompressibleArray<Instance*> items_;
};
