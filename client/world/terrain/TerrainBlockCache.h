#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <vector>

#include "chrThread/chrCrtSection.h"

class TerrainBlock;

// A block's key: its coordinates in the low 32 bits, the owning manager in the high 32
// (TerrainManager::MakeTerrainBlockKey makes them).
using TerrainBlockKey = std::uint64_t;

// Called for an entry that leaves the cache by ReleaseOldest, Release or ReleaseAll, with the cache's lock
// held; it decides what becomes of the block (deleted, or returned to a pool).
using TerrainReleaseCallback = std::function<void(TerrainBlockKey key, TerrainBlock* block)>;

// A bounded map from block key to block that keeps its keys in insertion order (an insert of a present
// key makes it the newest again; a look-up never does) and hands the oldest entry to the release callback
// when an insert takes it past its limit. Every operation but Size and IsEmpty holds the cache's
// re-entrant lock; the owner may hold it across several calls with Lock and Unlock.
class TerrainBlockCache {
  public:
    TerrainBlockCache() = default;
    // ReleaseAll.
    virtual ~TerrainBlockCache();
    TerrainBlockCache(const TerrainBlockCache&) = delete;
    TerrainBlockCache& operator=(const TerrainBlockCache&) = delete;

    // 0: no limit (the cache starts so).
    void SetLimit(std::uint32_t limit) { limit_ = limit; }
    std::uint32_t Limit() const { return limit_; }
    // Null: entries leave without a call (the cache starts so).
    void SetReleaseCallback(TerrainReleaseCallback callback) { release_ = std::move(callback); }

    // 1 when the key was new. A present key becomes the newest and takes the value; its old value is not
    // released. A new key past the limit releases the oldest entry (one, even when a lowered limit left
    // the cache fuller).
    int Insert(TerrainBlockKey key, TerrainBlock* block);
    // Releases the least recently inserted entry, if there is one.
    void ReleaseOldest();
    // 1 when the key was there; the entry leaves without the callback.
    int Remove(TerrainBlockKey key);
    // 1 when the key was there; the callback sees the entry before it leaves.
    int Release(TerrainBlockKey key);
    // The key's block without changing the order; false (block untouched) when absent.
    bool Find(TerrainBlockKey key, TerrainBlock*& block);
    // Makes a present key the newest; an absent key changes nothing.
    void Touch(TerrainBlockKey key);
    // The keys, oldest first.
    std::vector<TerrainBlockKey> KeysOldestFirst();
    std::size_t Size() const { return entries_.size(); }
    bool IsEmpty() const { return entries_.empty(); }
    // Releases every entry, oldest first, tracing its progress in tenths (the -t switch's output), then
    // empties the cache. Nothing is written for an empty cache; without a callback only the first line.
    void ReleaseAll();

    void Lock() { lock_.Enter(); }
    void Unlock() { lock_.Leave(); }

  private:
    struct Entry {
        TerrainBlock* block;
        std::list<TerrainBlockKey>::iterator position;  // in recency_
    };

    // Front: least recently inserted.
    std::list<TerrainBlockKey> recency_;
    std::map<TerrainBlockKey, Entry> entries_;
    devUZI::chrCrtSection lock_{4000};
    std::uint32_t limit_ = 0;
    TerrainReleaseCallback release_;
};
