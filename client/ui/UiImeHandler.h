#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/InputContext.h"
#include "platform/window/WindowMessages.h"

namespace platform {
class AppWindow;
}
class CUiImeListener;

// The UI's application messages about the input method, sent to the application window and routed back
// through the UI manager: a composition started, a result is pending, a handler was made.
namespace ui_ime_message {
constexpr uint32_t kCompositionStarted = platform::WM_USER + 10;
constexpr uint32_t kResultReady = platform::WM_USER + 11;
constexpr uint32_t kHandlerCreated = platform::WM_USER + 12;
}  // namespace ui_ime_message

// What one composition message brought: the string being composed with one attribute per unit, and the
// result; each absent when the message did not announce it.
struct CUiImeComposition {
    std::optional<std::u16string> composition;
    std::optional<std::vector<uint8_t>> attributes;
    std::optional<std::u16string> result;
};

// The candidate lists one notification names (at most 32), each by its index in the context.
struct CUiImeCandidates {
    struct Entry {
        uint32_t index = 0;
        platform::InputContext::CandidateList list;
    };
    std::vector<Entry> lists;
    bool show = false;
};

// The input context's strings: GCS_COMPSTR or GCS_RESULTSTR into text, GCS_COMPATTR into bytes. False for
// another index; the attributes fail when there are none.
bool UiImeGetCompositionString(std::u16string& out, const platform::InputContext& context, intptr_t index);
bool UiImeGetCompositionData(std::vector<uint8_t>& out, const platform::InputContext& context,
                             intptr_t index);
// Candidate list i of the context, checked: false for an index past the lists or an empty list; a
// selection, page start or page size beyond the list is brought inside it.
bool UiImeGetCandidateList(platform::InputContext::CandidateList& out, const platform::InputContext& context,
                           uint32_t index);

// Turns the input-method messages of the application window into composition records and candidate
// lists for the listener. This base answers 1 to every message (nothing reaches the default handling) and
// does nothing; `CUiImeGenericHandler` does the work, and the layouts that need it vary that.
class CUiImeHandler {
  public:
    // The longest result kept, in UTF-16 units; a pair across the end is left out whole.
    static constexpr size_t kMaxResult = 254;

    // The result of a composition is written to `pendingResult`, which the wrapper owns.
    CUiImeHandler(platform::AppWindow* window, std::u16string& pendingResult)
        : window_(window), pendingResult_(pendingResult) {}
    virtual ~CUiImeHandler() = default;
    CUiImeHandler(const CUiImeHandler&) = delete;
    CUiImeHandler& operator=(const CUiImeHandler&) = delete;

    virtual int OnImeChar(uint16_t /*character*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnComposition(uint16_t /*character*/, intptr_t /*flags*/) { return 1; }
    virtual int OnCompositionFull() { return 1; }
    virtual int OnImeControl(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnEndComposition() { return 1; }
    virtual int OnImeKeyDown(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnImeKeyUp(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnImeNotify(uintptr_t /*command*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnImeSelect(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnSetContext(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 1; }
    virtual int OnStartComposition() { return 1; }
    // Non-zero keeps the message from the handler (it is consumed).
    virtual int PreFilter(uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }

    // The window's open status; false without a window.
    bool GetOpenStatus() const;
    bool SetOpenStatus(bool open);
    void SetListener(CUiImeListener* listener) { listener_ = listener; }
    CUiImeListener* GetListener() const { return listener_; }

  protected:
    platform::AppWindow* window_;
    CUiImeListener* listener_ = nullptr;
    std::u16string& pendingResult_;
};

// The handler of most layouts: compositions and results from the context, candidate lists on their
// notifications, the open status passed on; the context message goes on to the default handling.
class CUiImeGenericHandler : public CUiImeHandler {
  public:
    using CUiImeHandler::CUiImeHandler;

    int OnComposition(uint16_t character, intptr_t flags) override;
    int OnImeNotify(uintptr_t command, intptr_t lParam) override;
    int OnSetContext(uintptr_t, intptr_t) override { return 0; }
    int OnStartComposition() override;

  protected:
    // The lists named by the mask (1: list 0 only) to the listener; 0 without a context.
    int ReadCandidates(uint32_t mask, bool show);
};

// Kind 20: its private notification (IMN_PRIVATE with 5) toggles the open status.
class CUiImeKind20Handler : public CUiImeGenericHandler {
  public:
    static constexpr intptr_t kToggleOpen = 5;
    using CUiImeGenericHandler::CUiImeGenericHandler;

    int OnImeNotify(uintptr_t command, intptr_t lParam) override;
};

// Kind 30: composes as the generic handler does.
class CUiImeKind30Handler : public CUiImeGenericHandler {
  public:
    using CUiImeGenericHandler::CUiImeGenericHandler;
};
