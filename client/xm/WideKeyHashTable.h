#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qn/file/QnPath.h"

// The asset library's map from a UTF-16 key (a file path, an address as hexadecimal text) to a value: open
// addressing in one slot array sized to the entries, growing by 16 slots when full and shrinking back to the
// entry count when more than 16 are spare. A miss examines every slot. Users look a key up before they
// insert it; a key inserted twice is held twice. A length of 0 measures the key (QnIsValidString); a key it
// refuses is never found nor inserted. Beside the slots an index from each key to the slots holding it
// answers Find without walking the probe run; it gives the same slot the walk would (the first from the
// home slot on).
template <class Value>
class WideKeyHashTable {
  public:
    static constexpr uint32_t kGrowStep = 16;

    // Σ c_i x 2^i over the first 32 code units, in 32 bits.
    static uint32_t Hash(std::u16string_view key) {
        uint32_t hash = 0;
        for (size_t i = 0; i < key.size() && i < 32; ++i) hash += uint32_t(key[i]) << i;
        return hash;
    }

    uint32_t EntryCount() const { return entries_; }
    uint32_t SlotCount() const { return uint32_t(slots_.size()); }
    // The value and key in the slot; the empty value and null for an empty slot.
    Value ValueAt(uint32_t slot) const {
        return slot < slots_.size() && slots_[slot] ? slots_[slot]->value : Value{};
    }
    const std::u16string* KeyAt(uint32_t slot) const {
        return slot < slots_.size() && slots_[slot] ? &slots_[slot]->key : nullptr;
    }

    // The key's slot, or -1.
    int32_t Find(const char16_t* key, uint32_t length = 0) const {
        if (entries_ == 0) return -1;
        const std::u16string_view text = Measured(key, length);
        if (text.empty()) return -1;
        const auto held = index_.find(text);
        if (held == index_.end()) return -1;
        const uint32_t count = SlotCount(), home = Hash(text) % count;
        uint32_t best = held->second.front();
        for (const uint32_t slot : held->second) {
            if ((slot + count - home) % count < (best + count - home) % count) best = slot;
        }
        return int32_t(best);
    }
    // The key's value, or the empty value.
    Value Lookup(const char16_t* key, uint32_t length = 0) const {
        const int32_t slot = Find(key, length);
        return slot < 0 ? Value{} : slots_[slot]->value;
    }
    // 1 when inserted; 0 for a refused key.
    int Insert(const char16_t* key, Value value, uint32_t length = 0) {
        const std::u16string_view text = Measured(key, length);
        if (text.empty()) return 0;
        if (entries_ == SlotCount()) Rebuild(SlotCount() + kGrowStep);
        const int32_t slot = EmptySlotFrom(Hash(text));
        if (slot < 0) return 0;
        slots_[slot] = std::make_unique<Node>(Node{std::u16string(text), std::move(value)});
        index_[slots_[slot]->key].push_back(uint32_t(slot));
        ++entries_;
        return 1;
    }
    void Erase(const char16_t* key, uint32_t length = 0) {
        const int32_t slot = Find(key, length);
        if (slot < 0) return;
        const auto held = index_.find(std::u16string_view(slots_[slot]->key));
        std::erase(held->second, uint32_t(slot));
        if (held->second.empty()) index_.erase(held);
        slots_[slot].reset();
        --entries_;
        if (kGrowStep + entries_ < SlotCount()) Rebuild(entries_);
    }
    // m slots, every entry placed again from its home slot, in the old slot order.
    void Rebuild(uint32_t m) {
        std::vector<std::unique_ptr<Node>> old = std::exchange(slots_, std::vector<std::unique_ptr<Node>>(m));
        index_.clear();
        for (std::unique_ptr<Node>& node : old) {
            if (!node) continue;
            const int32_t slot = EmptySlotFrom(Hash(node->key));
            if (slot < 0) continue;
            slots_[slot] = std::move(node);
            index_[slots_[slot]->key].push_back(uint32_t(slot));
        }
    }

  private:
    struct Node {
        std::u16string key;
        Value value;
    };

    static std::u16string_view Measured(const char16_t* key, uint32_t length) {
        if (!key) return {};
        if (length == 0) length = uint32_t(QnIsValidString(key));
        return {key, length};
    }
    int32_t EmptySlotFrom(uint32_t hash) const {
        const uint32_t count = SlotCount();
        if (count == 0) return -1;
        for (uint32_t j = 0; j < count; ++j) {
            const uint32_t slot = (hash % count + j) % count;
            if (!slots_[slot]) return int32_t(slot);
        }
        return -1;
    }

    // Transparent look-ups by view.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>{}(key); }
    };
    std::vector<std::unique_ptr<Node>> slots_;
    std::unordered_map<std::u16string, std::vector<uint32_t>, KeyHash, std::equal_to<>> index_;
    uint32_t entries_ = 0;
};
