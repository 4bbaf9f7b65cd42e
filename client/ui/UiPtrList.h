#pragma once

#include <cstddef>
#include <list>

// The toolkit's list of object pointers, front to back, with one iteration cursor. It owns nothing: the
// window list and each window's child list delete their elements themselves. Walks that may see an
// element go while they run step with Next or Previous of the element they hold, which find it again
// and answer null once it has left the list; the element a step answered is remembered, so that a walk's
// next step finds it at once.
template <class T>
class CUiPtrList {
  public:
    CUiPtrList() = default;
    // It holds iterators into its own nodes.
    CUiPtrList(const CUiPtrList&) = delete;
    CUiPtrList& operator=(const CUiPtrList&) = delete;

    void Append(T* item) { items_.push_back(item); }
    // Before `before`; at the back when `before` is not in the list.
    void InsertBefore(T* before, T* item) { items_.insert(Find(before), item); }
    // Unlinks the first node holding the pointer; the cursor steps over it. False when absent.
    bool Remove(T* item) {
        auto at = Find(item);
        if (at == items_.end()) return false;
        if (cursor_ == at) ++cursor_;
        if (stepped_ == at) stepped_ = items_.end();
        items_.erase(at);
        return true;
    }
    bool Contains(const T* item) const { return Find(item) != items_.end(); }

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T* Front() const { return items_.empty() ? nullptr : items_.front(); }
    T* Back() const { return items_.empty() ? nullptr : items_.back(); }
    // The element after (before) item; null at the end and when item is no longer in the list.
    T* Next(const T* item) const {
        auto at = FindStepped(item);
        if (at == items_.end() || ++at == items_.end()) return nullptr;
        stepped_ = at;
        return *at;
    }
    T* Previous(const T* item) const {
        auto at = FindStepped(item);
        if (at == items_.end() || at == items_.begin()) return nullptr;
        stepped_ = --at;
        return *at;
    }

    // The cursor walk: Reset puts it at the front; Step answers the element there and moves on.
    void ResetCursor() { cursor_ = items_.begin(); }
    T* StepCursor() { return cursor_ == items_.end() ? nullptr : *cursor_++; }

  private:
    using Items = std::list<T*>;
    typename Items::iterator Find(const T* item) {
        for (auto at = items_.begin(); at != items_.end(); ++at)
            if (*at == item) return at;
        return items_.end();
    }
    typename Items::const_iterator Find(const T* item) const {
        for (auto at = items_.begin(); at != items_.end(); ++at)
            if (*at == item) return at;
        return items_.end();
    }

    // The item where the last step left it, else the first node holding it.
    typename Items::const_iterator FindStepped(const T* item) const {
        if (stepped_ != items_.end() && *stepped_ == item) return stepped_;
        return Find(item);
    }

    Items items_;
    typename Items::iterator cursor_ = items_.end();
    // The node the last Next or Previous answered; the end when none, or once Remove has unlinked it.
    mutable typename Items::const_iterator stepped_ = items_.cend();
};
