#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "client/xm/WideKeyHashTable.h"
#include "client/xm/XmRootManager.h"

// Shared resources by key. A fly-weight loads one object per key (a file path), counts the references it
// hands out and takes them back by the object's address; an object no one holds stays loaded in a released
// list of the instance's pool size, so asking again revives it without loading, and only the oldest beyond
// the pool size is destroyed. The unshared fly-weight hands every requester a copy of the shared object.
// An instance is declared by its object type, its operations and its pool size; Ops gives (static or not:
// the instance holds an Ops)
//   Object* Create(const std::u16string& key);   // null when it cannot be made
//   void Destroy(Object*& object);               // and clears the pointer
//   Object* Copy(Object* shared);                // the unshared fly-weight's copies
// Main thread only.

// An object's address as the tables key it: lower-case hexadecimal without prefix or leading zeros.
inline std::u16string XmAddressText(const void* object) {
    char text[2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof text, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(object)));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Records made in batches (64 first, then 32) and reused last in, first out; more than 64 lying free gives
// 32 of them back.
template <class Entry>
class CXmObjectPool {
  public:
    static constexpr uint16_t kExtendCount = 32;
    static constexpr uint16_t kFirstCount = 64;

    CXmObjectPool() { ExtendPool(kFirstCount); }
    CXmObjectPool(const CXmObjectPool&) = delete;
    CXmObjectPool& operator=(const CXmObjectPool&) = delete;

    void ExtendPool(uint16_t count) {
        for (uint16_t i = 0; i < count; ++i) {
            Entry* entry = new (std::nothrow) Entry();
            if (!entry) {
                XmLog().Report(xm_error::kCreationFailed, u"CXmObjectPool::ExtendPool", u"Master Count = %d",
                               {MasterCount()});
                continue;
            }
            master_.emplace_back(entry);
            free_.push_back(entry);
        }
    }
    // A free record (the pool extends first when none is free); null when none can be made.
    Entry* PopObject() {
        if (free_.empty()) ExtendPool(kExtendCount);
        if (free_.empty()) return nullptr;
        Entry* entry = free_.back();
        free_.pop_back();
        return entry;
    }
    void PushObject(Entry* entry) {
        if (free_.size() > 2u * kExtendCount) ReducePool(kExtendCount);
        *entry = Entry();
        free_.push_back(entry);
    }
    // Deletes up to count free records; the number deleted.
    uint32_t ReducePool(uint16_t count) {
        uint32_t deleted = 0;
        for (; deleted < count && !free_.empty(); ++deleted) {
            Entry* entry = free_.back();
            free_.pop_back();
            std::erase_if(master_,
                          [entry](const std::unique_ptr<Entry>& held) { return held.get() == entry; });
        }
        return deleted;
    }
    uint32_t MasterCount() const { return uint32_t(master_.size()); }
    uint32_t FreeCount() const { return uint32_t(free_.size()); }

  private:
    std::vector<std::unique_ptr<Entry>> master_;
    std::vector<Entry*> free_;
};

template <class Object>
struct CXmFlyWeightEntry {
    Object* object = nullptr;
    std::u16string key;
    int32_t refCount = 0;
};

template <class Object, class Ops>
class CXmFlyWeight {
  public:
    using Entry = CXmFlyWeightEntry<Object>;

    explicit CXmFlyWeight(uint32_t poolSize, Ops ops = Ops()) : ops_(std::move(ops)), poolSize_(poolSize) {}
    virtual ~CXmFlyWeight() { ReleaseAll(); }
    CXmFlyWeight(const CXmFlyWeight&) = delete;
    CXmFlyWeight& operator=(const CXmFlyWeight&) = delete;

    // The key's object with one more reference, loaded (or revived) when no one holds it; null, reported
    // 10201, when it cannot be made.
    Object* GetObject(const std::u16string& key) {
        if (Entry* held = keys_.Lookup(key.c_str(), uint32_t(key.size()))) {
            ++held->refCount;
            return held->object;
        }
        Entry* entry = Acquire(key);
        if (!entry) {
            XmLog().Report(xm_error::kReadFailed, u"CXmFlyWeight::GetObject", u"Key = %s", {key});
            return nullptr;
        }
        ++entry->refCount;
        keys_.Insert(key.c_str(), entry, uint32_t(key.size()));
        const std::u16string address = XmAddressText(entry->object);
        addresses_.Insert(address.c_str(), entry, uint32_t(address.size()));
        return entry->object;
    }
    // One reference fewer; the handle is cleared. An address the instance did not hand out is reported
    // (10306) and the handle kept.
    void Release(Object*& handle) {
        const std::u16string address = XmAddressText(handle);
        Entry* entry = addresses_.Lookup(address.c_str(), uint32_t(address.size()));
        if (!entry) {
            XmLog().Report(xm_error::kNotFound, u"CXmFlyWeight::Release", u"Address = %s", {address});
            return;
        }
        if (--entry->refCount == 0) {
            Forget(*entry);
            PutReleased(entry);
        }
        handle = nullptr;
    }
    // Every reference ends and every object goes.
    void ReleaseAll() {
        while (keys_.EntryCount() > 0) {
            Entry* entry = LastInUse();
            Forget(*entry);
            PutReleased(entry);
        }
        while (!released_.empty()) Evict();
    }

    uint32_t InUseCount() const { return keys_.EntryCount(); }
    uint32_t ReleasedCount() const { return uint32_t(released_.size()); }
    const CXmObjectPool<Entry>& Pool() const { return pool_; }
    // The references handed out for the key.
    int32_t RefCount(const std::u16string& key) const {
        const Entry* entry = keys_.Lookup(key.c_str(), uint32_t(key.size()));
        return entry ? entry->refCount : 0;
    }

  protected:
    Ops ops_;

  private:
    // The newest released entry of the key, or a new one with the object made.
    Entry* Acquire(const std::u16string& key) {
        for (auto it = released_.rbegin(); it != released_.rend(); ++it) {
            if ((*it)->key == key) {
                Entry* entry = *it;
                released_.erase(std::next(it).base());
                return entry;
            }
        }
        Object* object = ops_.Create(key);
        if (!object) return nullptr;
        Entry* entry = pool_.PopObject();
        if (!entry) {
            // No record for it: the object is given back rather than lost.
            ops_.Destroy(object);
            return nullptr;
        }
        entry->key = key;
        entry->object = object;
        entry->refCount = 0;
        return entry;
    }
    Entry* LastInUse() const {
        for (uint32_t slot = keys_.SlotCount(); slot-- > 0;) {
            if (Entry* entry = keys_.ValueAt(slot)) return entry;
        }
        return nullptr;
    }
    void Forget(const Entry& entry) {
        const std::u16string address = XmAddressText(entry.object);
        addresses_.Erase(address.c_str(), uint32_t(address.size()));
        keys_.Erase(entry.key.c_str(), uint32_t(entry.key.size()));
    }
    void PutReleased(Entry* entry) {
        if (released_.size() + 1 > poolSize_ && !released_.empty()) Evict();
        released_.push_back(entry);
    }
    // The oldest released object goes.
    void Evict() {
        Entry* oldest = released_.front();
        released_.pop_front();
        ops_.Destroy(oldest->object);
        pool_.PushObject(oldest);
    }

    WideKeyHashTable<Entry*> keys_;
    WideKeyHashTable<Entry*> addresses_;
    CXmObjectPool<Entry> pool_;
    std::list<Entry*> released_;
    uint32_t poolSize_;
};

// Every requester gets a copy of the shared object, which the base keeps loaded with one reference per copy.
template <class Object, class Ops>
class CXmUSFlyWeight : public CXmFlyWeight<Object, Ops> {
    using Base = CXmFlyWeight<Object, Ops>;

  public:
    using Base::Base;
    ~CXmUSFlyWeight() override { ReleaseAll(); }

    // A copy of the key's shared object; null when there is none (10306 after the base's report) or the
    // copy cannot be made (the shared reference is given back).
    Object* GetObject(const std::u16string& key) {
        Object* shared = Base::GetObject(key);
        if (!shared) {
            XmLog().Report(xm_error::kNotFound, u"CXmUSFlyWeight::GetObject", u"Key = %s", {key});
            return nullptr;
        }
        Object* copy = this->ops_.Copy(shared);
        CopyRecord* record = copy ? copies_.PopObject() : nullptr;
        if (!record) {
            if (copy) this->ops_.Destroy(copy);
            Base::Release(shared);
            return nullptr;
        }
        record->copy = copy;
        record->shared = shared;
        const std::u16string address = XmAddressText(copy);
        copyTable_.Insert(address.c_str(), record, uint32_t(address.size()));
        return copy;
    }
    void Release(Object*& handle) {
        const std::u16string address = XmAddressText(handle);
        CopyRecord* record = copyTable_.Lookup(address.c_str(), uint32_t(address.size()));
        if (!record) {
            XmLog().Report(xm_error::kNotFound, u"CXmUSFlyWeight::Release", u"Address = %s", {address});
            return;
        }
        this->ops_.Destroy(handle);
        Object* shared = record->shared;
        Base::Release(shared);
        copyTable_.Erase(address.c_str(), uint32_t(address.size()));
        copies_.PushObject(record);
    }
    void ReleaseAll() {
        // The last occupied slot first, found again after each erase (which may shrink the table).
        while (copyTable_.EntryCount() > 0) {
            uint32_t slot = copyTable_.SlotCount();
            while (!copyTable_.ValueAt(--slot)) {
            }
            CopyRecord* record = copyTable_.ValueAt(slot);
            const std::u16string address = *copyTable_.KeyAt(slot);
            copyTable_.Erase(address.c_str(), uint32_t(address.size()));
            Object* shared = record->shared;
            this->ops_.Destroy(record->copy);
            copies_.PushObject(record);
            Base::Release(shared);
        }
        Base::ReleaseAll();
    }
    uint32_t CopyCount() const { return copyTable_.EntryCount(); }

  private:
    struct CopyRecord {
        Object* copy = nullptr;
        Object* shared = nullptr;
    };
    CXmObjectPool<CopyRecord> copies_;
    WideKeyHashTable<CopyRecord*> copyTable_;
};
