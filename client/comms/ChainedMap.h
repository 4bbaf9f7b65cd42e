#pragma once
// The hash map of the chat data: chained buckets, 100 at the start, a key's bucket its hash modulo the
// bucket count, grown to the next prime of at least twice the count when the entries would pass it. Its
// walk goes bucket by bucket and each chain in insertion order, so that the copies the friend list and
// the session keys are made from come out in the order the peers expect. Lookup takes the first stored
// key that the probe matches (`Matches (stored, probe)`, which need not be symmetric); an insert never
// replaces an entry.
#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

template <class Key, class Value, class Traits>
class ChainedMap {
  public:
    static constexpr std::size_t kInitialBuckets = 100;

    ChainedMap() : buckets_(kInitialBuckets) {}

    Value* Find(const Key& probe) {
        for (auto& [key, value] : buckets_[BucketOf(probe)])
            if (Traits::Matches(key, probe)) return &value;
        return nullptr;
    }
    const Value* Find(const Key& probe) const { return const_cast<ChainedMap*>(this)->Find(probe); }
    // The stored key that the probe matches, or null.
    const Key* FindKey(const Key& probe) const {
        for (const auto& entry : buckets_[BucketOf(probe)])
            if (Traits::Matches(entry.first, probe)) return &entry.first;
        return nullptr;
    }

    // False, nothing changed, when the key's match is stored already.
    bool Insert(const Key& key, Value value) {
        if (Find(key) != nullptr) return false;
        if (size_ + 1 > buckets_.size()) Rehash(NextBucketCount(buckets_.size()));
        buckets_[BucketOf(key)].emplace_back(key, std::move(value));
        ++size_;
        return true;
    }
    // Erases the first entry the probe matches; false when none does.
    bool Erase(const Key& probe) {
        auto& chain = buckets_[BucketOf(probe)];
        for (auto it = chain.begin(); it != chain.end(); ++it) {
            if (!Traits::Matches(it->first, probe)) continue;
            chain.erase(it);
            --size_;
            return true;
        }
        return false;
    }
    void Clear() {
        for (auto& chain : buckets_) chain.clear();
        size_ = 0;
    }
    std::size_t Size() const { return size_; }
    std::size_t BucketCount() const { return buckets_.size(); }

    // Every entry, bucket by bucket, each chain in insertion order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& chain : buckets_)
            for (const auto& [key, value] : chain) visit(key, value);
    }
    template <class Visit>
    void ForEach(Visit visit) {
        for (auto& chain : buckets_)
            for (auto& [key, value] : chain) visit(key, value);
    }

  private:
    using Chain = std::list<std::pair<Key, Value>>;

    std::size_t BucketOf(const Key& key) const {
        return static_cast<std::uint32_t>(Traits::Hash(key)) % buckets_.size();
    }
    static std::size_t NextBucketCount(std::size_t count) {
        std::size_t next = 2 * count + 1;
        while (!IsPrime(next)) ++next;
        return next;
    }
    static bool IsPrime(std::size_t n) {
        if (n < 2) return false;
        for (std::size_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    }
    void Rehash(std::size_t count) {
        std::vector<Chain> old = std::move(buckets_);
        buckets_ = std::vector<Chain>(count);
        for (Chain& chain : old)
            for (auto& entry : chain) buckets_[BucketOf(entry.first)].push_back(std::move(entry));
    }

    std::vector<Chain> buckets_;
    std::size_t size_ = 0;
};
