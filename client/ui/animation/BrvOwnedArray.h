#pragma once

#include <cstdint>
#include <memory>

#include "client/model/CompressibleArray.h"

// Owned records in the client's growable array, grown 16 at a time, in the order appended; deleted with
// the array.
template <class T>
class CBrvOwnedArray {
  public:
    CBrvOwnedArray() = default;
    ~CBrvOwnedArray() { Clear(); }
    CBrvOwnedArray(const CBrvOwnedArray&) = delete;
    CBrvOwnedArray& operator=(const CBrvOwnedArray&) = delete;

    uint32_t Count() const { return items_.Count(); }
    // Null past the end.
    T* At(uint32_t i) const { return i < Count() ? items_.Elements()[i] : nullptr; }
    T* Last() const { return Count() ? At(Count() - 1) : nullptr; }
    T* Append(std::unique_ptr<T> item) {
        items_.Append(item.get());
        return item.release();
    }
    void Clear() {
        for (T* item : items_.Elements()) delete item;
        items_.RemoveAll();
    }

  private:
    CompressibleArray<T*> items_;
};
