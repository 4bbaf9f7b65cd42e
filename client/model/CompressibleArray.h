#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "qn/compress/QnCompress.h"

// The client's growable array of plain values: contiguous, addressed by index, growing by a fixed step
// whenever an index beyond its capacity is used (reading one lengthens the array with zeroed elements).
// Elements move bytewise. A loader may hand it its buffer deflated; Uncompress inflates it.
template <class T>
class CompressibleArray {
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied bytewise");

  public:
    static constexpr uint32_t kDefaultStep = 16;

    explicit CompressibleArray(uint32_t growthStep = kDefaultStep) : step_(growthStep) {}
    CompressibleArray(CompressibleArray&&) noexcept = default;
    CompressibleArray& operator=(CompressibleArray&&) noexcept = default;
    CompressibleArray(const CompressibleArray&) = delete;
    CompressibleArray& operator=(const CompressibleArray&) = delete;

    uint32_t Count() const { return count_; }
    uint32_t Capacity() const { return capacity_; }
    bool IsCompressed() const { return compressed_; }
    T* Data() { return data_.get(); }
    std::span<T> Elements() { return {data_.get(), compressed_ ? 0 : count_}; }
    std::span<const T> Elements() const { return {data_.get(), compressed_ ? 0 : count_}; }

    // Element i, growing to i + step when i is past the capacity and counting it in when past the count.
    T& operator[](uint32_t i) {
        Inflated();
        if (i >= capacity_) Reallocate(i + step_);
        if (i >= count_) count_ = i + 1;
        return data_[i];
    }
    void Append(const T& value) {
        Inflated();
        if (count_ == capacity_) Reallocate(capacity_ + step_);
        data_[count_++] = value;
    }
    // Later elements move down; the buffer shrinks to the count once it holds more than a step spare.
    void RemoveAt(uint32_t i) {
        if (compressed_ || i >= count_) return;
        std::memmove(&data_[i], &data_[i + 1], sizeof(T) * (count_ - i - 1));
        --count_;
        if (count_ + step_ < capacity_) Reallocate(count_);
    }
    // Empty, with room for a step when there was none.
    void ResetCount() {
        if (compressed_) return;
        if (capacity_ == 0) Reallocate(step_);
        count_ = 0;
    }
    int RemoveAll() {
        data_.reset();
        compressedBytes_.clear();
        compressed_ = false;
        count_ = capacity_ = 0;
        return 0;
    }
    // Exactly n elements of room (none for 0); a count above n keeps the first n.
    void SetCapacity(uint32_t n) {
        if (compressed_) return;
        Reallocate(n);
        count_ = std::min(count_, n);
    }
    // A reader's sizing for n records it knows of: room for n + step when n is not below the capacity, then
    // the count n; a compressed array keeps its count.
    void SizeFor(uint32_t n) {
        if (compressed_) return;
        if (n >= capacity_) Reallocate(n + step_);
        count_ = n;
    }
    // A reader's deflated buffer of capacity elements, count of them in use.
    void AdoptCompressed(std::vector<uint8_t> bytes, uint32_t capacity, uint32_t count) {
        RemoveAll();
        compressedBytes_ = std::move(bytes);
        capacity_ = capacity;
        count_ = std::min(count, capacity);
        compressed_ = true;
    }
    // Inflates an adopted buffer; on failure the array stays compressed.
    void Uncompress() {
        if (!compressed_) return;
        tagQN_COMPRESS inflater;
        const uint64_t bytes = uint64_t{capacity_} * sizeof(T);
        if (bytes > UINT32_MAX ||
            !inflater.Uncompress(compressedBytes_.data(), uint32_t(compressedBytes_.size()), uint32_t(bytes)))
            return;
        const std::vector<uint8_t> inflated = inflater.TakeBuffer();
        data_ = capacity_ ? std::make_unique<T[]>(capacity_) : nullptr;
        if (capacity_) std::memcpy(data_.get(), inflated.data(), inflated.size());
        compressedBytes_.clear();
        compressed_ = false;
    }

  private:
    // A deflated buffer is inflated before elements are touched; one that does not inflate is dropped.
    void Inflated() {
        Uncompress();
        if (compressed_) RemoveAll();
    }
    void Reallocate(uint32_t capacity) {
        std::unique_ptr<T[]> fresh = capacity ? std::make_unique<T[]>(capacity) : nullptr;
        const uint32_t kept = data_ ? std::min(count_, capacity) : 0;
        if (kept) std::memcpy(fresh.get(), data_.get(), sizeof(T) * kept);
        data_ = std::move(fresh);
        capacity_ = capacity;
    }

    std::unique_ptr<T[]> data_;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    uint32_t step_ = kDefaultStep;
    std::vector<uint8_t> compressedBytes_;
    bool compressed_ = false;
};
