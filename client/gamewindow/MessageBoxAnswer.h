#pragma once

#include <any>
#include <cstdint>
#include <utility>

#include "client/core/MessageBoxPort.h"

// An answer that takes a value the box owns instead of a context word.
template <class T>
using MessageBoxValueCallback = void (*)(std::int32_t button, const T& value);

// What a message box calls with the pressed button: a callback with the caller's context word, or a
// callback with a value the box keeps for it (a chat session's key). A context word is a
// number (a window id, a player id, a fee) and never an address: what the answer needs beyond a number it
// owns here, and it looks it up again when the player answers.
class MessageBoxAnswer {
  public:
    MessageBoxAnswer() = default;
    MessageBoxAnswer(MessageBoxCallback callback, std::uint32_t context)
        : callback_(callback), context_(context) {}
    template <class T>
    MessageBoxAnswer(MessageBoxValueCallback<T> callback, T value)
        : owned_(Owned<T>{callback, std::move(value)}), callOwned_(&CallOwned<T>) {}

    void operator()(std::int32_t button) const {
        if (callOwned_)
            callOwned_(owned_, button);
        else if (callback_)
            callback_(button, context_);
    }

    // The word form's callback and context; null and 0 for an answer that owns a value.
    MessageBoxCallback Callback() const { return callback_; }
    std::uint32_t Context() const { return context_; }
    // The owned value and its callback when they are of type T; else null.
    template <class T>
    const T* Value() const {
        const auto* owned = std::any_cast<Owned<T>>(&owned_);
        return owned ? &owned->value : nullptr;
    }
    template <class T>
    MessageBoxValueCallback<T> ValueCallback() const {
        const auto* owned = std::any_cast<Owned<T>>(&owned_);
        return owned ? owned->callback : nullptr;
    }

  private:
    template <class T>
    struct Owned {
        MessageBoxValueCallback<T> callback;
        T value;
    };
    template <class T>
    static void CallOwned(const std::any& owned, std::int32_t button) {
        const auto& o = std::any_cast<const Owned<T>&>(owned);
        if (o.callback) o.callback(button, o.value);
    }

    MessageBoxCallback callback_ = nullptr;
    std::uint32_t context_ = 0;
    std::any owned_;
    void (*callOwned_)(const std::any&, std::int32_t) = nullptr;
};
