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
// home slot on). Narrow keys (8-bit text) live beside the wide ones under their own hash; a wide look-up
// never finds one, nor a narrow look-up a wide one.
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
    // The same over bytes taken as signed numbers.
    static uint32_t NarrowHash(std::string_view key) {
        uint32_t hash = 0;
        for (size_t i = 0; i < key.size() && i < 32; ++i) hash += uint32_t(int32_t(int8_t(key[i]))) << i;
        return hash;
    }

    uint32_t EntryCount() const { return entries_; }
    uint32_t SlotCount() const { return uint32_t(slots_.size()); }
    // The value and wide key in the slot; the empty value and null for an empty slot.
    Value ValueAt(uint32_t slot) const {
        return slot < slots_.size() && slots_[slot] ? slots_[slot]->value : Value{};
    }
    const std::u16string* KeyAt(uint32_t slot) const {
        return slot < slots_.size() && slots_[slot] && !slots_[slot]->narrow ? &slots_[slot]->key : nullptr;
    }

    // The key's slot, or -1.
    int32_t Find(const char16_t* key, uint32_t length = 0) const {
        if (entries_ == 0) return -1;
        return FindIn(index_, Measured(key, length));
    }
    int32_t FindNarrow(const char* key, uint32_t length = 0) const {
        if (entries_ == 0) return -1;
        return FindIn(narrowIndex_, Measured(key, length));
    }
    // The key's value, or the empty value.
    Value Lookup(const char16_t* key, uint32_t length = 0) const {
        const int32_t slot = Find(key, length);
        return slot < 0 ? Value{} : slots_[slot]->value;
    }
    // 1 when inserted; 0 for a refused key.
    int Insert(const char16_t* key, Value value, uint32_t length = 0) {
        const std::u16string_view text = Measured(key, length);
        return text.empty() ? 0 : Place(Node{std::u16string(text), {}, false, std::move(value)});
    }
    int InsertNarrow(const char* key, Value value, uint32_t length = 0) {
        const std::string_view text = Measured(key, length);
        return text.empty() ? 0 : Place(Node{{}, std::string(text), true, std::move(value)});
    }
    void Erase(const char16_t* key, uint32_t length = 0) { EraseSlot(Find(key, length)); }
    // m slots, every entry placed again from its home slot, in the old slot order.
    void Rebuild(uint32_t m) {
        std::vector<std::unique_ptr<Node>> old = std::exchange(slots_, std::vector<std::unique_ptr<Node>>(m));
        index_.clear();
        narrowIndex_.clear();
        for (std::unique_ptr<Node>& node : old) {
            if (!node) continue;
            const int32_t slot = EmptySlotFrom(HashOf(*node));
            if (slot < 0) continue;
            slots_[slot] = std::move(node);
            Index(uint32_t(slot));
        }
    }

  private:
    // A wide key in key, a narrow one in narrowKey.
    struct Node {
        std::u16string key;
        std::string narrowKey;
        bool narrow = false;
        Value value;
    };

    template <class Char>
    static std::basic_string_view<Char> Measured(const Char* key, uint32_t length) {
        if (!key) return {};
        if (length == 0) length = uint32_t(QnIsValidString(key));
        return {key, length};
    }
    static uint32_t HashOf(const Node& node) {
        return node.narrow ? NarrowHash(node.narrowKey) : Hash(node.key);
    }

    // The slot holding the text nearest after its home slot.
    template <class Map, class Text>
    int32_t FindIn(const Map& index, Text text) const {
        if (text.empty()) return -1;
        const auto held = index.find(text);
        if (held == index.end()) return -1;
        const uint32_t count = SlotCount(), home = HashOf(*slots_[held->second.front()]) % count;
        uint32_t best = held->second.front();
        for (const uint32_t slot : held->second) {
            if ((slot + count - home) % count < (best + count - home) % count) best = slot;
        }
        return int32_t(best);
    }
    int Place(Node node) {
        if (entries_ == SlotCount()) Rebuild(SlotCount() + kGrowStep);
        const int32_t slot = EmptySlotFrom(HashOf(node));
        if (slot < 0) return 0;
        slots_[slot] = std::make_unique<Node>(std::move(node));
        Index(uint32_t(slot));
        ++entries_;
        return 1;
    }
    void Index(uint32_t slot) {
        const Node& node = *slots_[slot];
        if (node.narrow)
            narrowIndex_[node.narrowKey].push_back(slot);
        else
            index_[node.key].push_back(slot);
    }
    template <class Map, class Key>
    static void Unindex(Map& index, const Key& key, uint32_t slot) {
        const auto held = index.find(key);
        std::erase(held->second, slot);
        if (held->second.empty()) index.erase(held);
    }
    void EraseSlot(int32_t slot) {
        if (slot < 0) return;
        const Node& node = *slots_[slot];
        if (node.narrow)
            Unindex(narrowIndex_, node.narrowKey, uint32_t(slot));
        else
            Unindex(index_, node.key, uint32_t(slot));
        slots_[slot].reset();
        --entries_;
        if (kGrowStep + entries_ < SlotCount()) Rebuild(entries_);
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
    template <class View>
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(View key) const { return std::hash<View>{}(key); }
    };
    template <class Key>
    using SlotIndex =
        std::unordered_map<Key, std::vector<uint32_t>,
                           KeyHash<std::basic_string_view<typename Key::value_type>>, std::equal_to<>>;
    std::vector<std::unique_ptr<Node>> slots_;
    SlotIndex<std::u16string> index_;
    SlotIndex<std::string> narrowIndex_;
    uint32_t entries_ = 0;
};
