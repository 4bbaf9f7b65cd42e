#pragma once

#include <cstdint>
#include <map>
#include <memory>

// An ordered map from a 32-bit id to the object of that id, which it owns. The first insertion of an id
// wins: a later object with the same id is dropped.
template <class T>
class CUiIdMap {
  public:
    T* Find(uint32_t id) const {
        auto at = entries_.find(id);
        return at == entries_.end() ? nullptr : at->second.get();
    }
    // Keys the object by its own id; answers the object kept under that id.
    T* Insert(std::unique_ptr<T> object) {
        if (!object) return nullptr;
        const uint32_t id = object->GetId();
        return entries_.try_emplace(id, std::move(object)).first->second.get();
    }
    // Keys the object by the id given; answers the object kept under that id.
    T* Insert(uint32_t id, std::unique_ptr<T> object) {
        if (!object) return Find(id);
        return entries_.try_emplace(id, std::move(object)).first->second.get();
    }
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

  private:
    std::map<uint32_t, std::unique_ptr<T>> entries_;
};
