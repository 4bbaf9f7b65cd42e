/*
 * Pairs a list of keys in insertion order with a map from key to block, both changed under one
 * lock. Each map entry holds its key's place in the list, so an entry can be moved or erased
 * without searching the list. Insert may go through ReleaseOldest, Release and Remove, each of
 * which takes the lock again; this works only because the lock is re-entrant.
 */
#include "client/world/terrain/TerrainBlockCache.h"

#include <mutex>

#include "serial/DumpPrint.h"

TerrainBlockCache::~TerrainBlockCache() { ReleaseAll(); }

int TerrainBlockCache::Insert(TerrainBlockKey key, TerrainBlock* block) {
    std::lock_guard hold(lock_);
    if (auto found = entries_.find(key); found != entries_.end()) {
        Touch(key);
        found->second.block = block;
        return 0;
    }
    recency_.push_back(key);
    entries_.emplace(key, Entry{block, std::prev(recency_.end())});
    if (limit_ != 0 && entries_.size() > limit_) ReleaseOldest();
    return 1;
}

void TerrainBlockCache::ReleaseOldest() {
    std::lock_guard hold(lock_);
    if (recency_.empty()) return;
    Release(recency_.front());
}

int TerrainBlockCache::Remove(TerrainBlockKey key) {
    std::lock_guard hold(lock_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return 0;
    recency_.erase(found->second.position);
    entries_.erase(found);
    return 1;
}

int TerrainBlockCache::Release(TerrainBlockKey key) {
    std::lock_guard hold(lock_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return 0;
    // The callback runs first; Remove then looks the key up afresh, so nothing breaks if the
    // callback has already removed it.
    if (release_) release_(key, found->second.block);
    return Remove(key);
}

bool TerrainBlockCache::Find(TerrainBlockKey key, TerrainBlock*& block) {
    std::lock_guard hold(lock_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    block = found->second.block;
    return true;
}

void TerrainBlockCache::Touch(TerrainBlockKey key) {
    std::lock_guard hold(lock_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    // Splicing moves the list node itself, so the iterator stored in the entry stays valid.
    recency_.splice(recency_.end(), recency_, found->second.position);
}

std::vector<TerrainBlockKey> TerrainBlockCache::KeysOldestFirst() {
    std::lock_guard hold(lock_);
    return {recency_.begin(), recency_.end()};
}

void TerrainBlockCache::ReleaseAll() {
    if (IsEmpty()) return;
    const float step = static_cast<float>(Size()) * 0.1f;
    float threshold = step;
    DumpPrint("release LRU cache data(# of objs:%u)\n", static_cast<unsigned>(Size()));
    std::lock_guard hold(lock_);
    if (release_) {
        constexpr const char* kProgress = " >release LRU cache data...[%d/%d]\n";
        int tenths = 0;
        DumpPrint(kProgress, tenths, 10);
        std::size_t index = 0;
        for (const TerrainBlockKey key : recency_) {
            // With 50 entries the step is 5, so the first tenth is reported at index 6. The
            // callback must not remove entries here, as the loop is walking recency_.
            if (static_cast<float>(index) > threshold) {
                ++tenths;
                threshold += step;
                DumpPrint(kProgress, tenths, 10);
            }
            release_(key, entries_.at(key).block);
            ++index;
        }
        DumpPrint(kProgress, 10, 10);
    }
    recency_.clear();
    entries_.clear();
}
