/*
 * Reads compositions and candidate lists from the window's input context and passes them on as
 * records. The free functions copy one item each and answer false when there is nothing to hand
 * over, so the handlers fill in only what was really read. A finished text goes out twice: first
 * through a message to the window, with the text held in pendingResult_, then in the record for
 * the listener. The listener is optional, and each call to it is guarded.
 */
#include "client/ui/UiImeHandler.h"

#include <algorithm>

#include "client/ui/UiImeListener.h"
#include "client/ui/UiUtf16.h"
#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"

bool UiImeGetCompositionString(std::u16string& out, const platform::InputContext& context, intptr_t index) {
    switch (index) {
        case platform::GCS_COMPSTR:
            out = context.CompositionString();
            return true;
        case platform::GCS_RESULTSTR:
            out = context.ResultString();
            return true;
        default:
            return false;
    }
}

bool UiImeGetCompositionData(std::vector<uint8_t>& out, const platform::InputContext& context,
                             intptr_t index) {
    // Empty attributes count as absent, and out is then left untouched.
    if (index != platform::GCS_COMPATTR || context.CompositionAttributes().empty()) return false;
    out = context.CompositionAttributes();
    return true;
}

bool UiImeGetCandidateList(platform::InputContext::CandidateList& out, const platform::InputContext& context,
                           uint32_t index) {
    const auto& lists = context.CandidateLists();
    if (index >= platform::InputContext::kMaxCandidateLists || index >= lists.size()) return false;
    const platform::InputContext::CandidateList& list = lists[index];
    const uint32_t count = uint32_t(std::min<size_t>(list.candidates.size(), UINT32_MAX));
    // Also keeps count - 1 below from wrapping round.
    if (count == 0) return false;
    out = list;
    // Brings the positions inside the list: with 5 candidates, selection 7 becomes 4, and page
    // start 3 with page size 9 leaves a page of 2.
    out.selection = std::min(list.selection, count - 1);
    out.pageStart = std::min(list.pageStart, count - 1);
    out.pageSize = std::min(list.pageSize, count - out.pageStart);
    return true;
}

bool CUiImeHandler::GetOpenStatus() const { return window_ && window_->Ime().GetOpenStatus(); }

bool CUiImeHandler::SetOpenStatus(bool open) {
    if (!window_) return false;
    window_->SetImeOpenStatus(open);
    return true;
}

int CUiImeGenericHandler::OnStartComposition() {
    if (window_) window_->Send(ui_ime_message::kCompositionStarted);
    return 1;
}

int CUiImeGenericHandler::OnComposition(uint16_t, intptr_t flags) {
    CUiImeComposition record;
    if (window_) {
        const platform::InputContext& context = window_->Ime();
        std::u16string text;
        // The flags say which parts of the composition this message carries; a part not flagged
        // stays empty in the record.
        if ((flags & platform::GCS_COMPSTR) &&
            UiImeGetCompositionString(text, context, platform::GCS_COMPSTR))
            record.composition = text;
        std::vector<uint8_t> attributes;
        if ((flags & platform::GCS_COMPATTR) &&
            UiImeGetCompositionData(attributes, context, platform::GCS_COMPATTR))
            record.attributes = std::move(attributes);
        if ((flags & platform::GCS_RESULTSTR) &&
            UiImeGetCompositionString(text, context, platform::GCS_RESULTSTR)) {
            record.result = text;
            // Pending only while the message is handled: a later 1035 finds nothing to insert.
            pendingResult_ = text.substr(0, UiFitUnits(text, kMaxResult));
            // Whoever inserts the text has to take it during this call, since it is cleared
            // straight after.
            window_->Send(ui_ime_message::kResultReady);
            pendingResult_.clear();
        }
    }
    // Reached without a window too, in which case the record is empty.
    if (listener_) listener_->OnComposition(record);
    return 1;
}

int CUiImeGenericHandler::OnImeNotify(uintptr_t command, intptr_t lParam) {
    switch (command) {
        case platform::IMN_CHANGECANDIDATE:
        case platform::IMN_OPENCANDIDATE:
            // For the candidate commands lParam is a bit mask of lists: 0x5 means lists 0 and 2.
            ReadCandidates(uint32_t(lParam), true);
            return 1;
        case platform::IMN_CLOSECANDIDATE:
            // The lists are read on closing as well; only the show flag differs.
            ReadCandidates(uint32_t(lParam), false);
            return 1;
        case platform::IMN_SETOPENSTATUS:
            if (listener_) listener_->OnOpenStatus(GetOpenStatus() ? 1 : 0);
            // The listener is told, but the message does not count as consumed.
            return 0;
        default:
            return 0;
    }
}

int CUiImeGenericHandler::ReadCandidates(uint32_t mask, bool show) {
    if (!window_) return 0;
    const platform::InputContext& context = window_->Ime();
    CUiImeCandidates candidates;
    candidates.show = show;
    for (uint32_t i = 0; i < platform::InputContext::kMaxCandidateLists; ++i) {
        if (!(mask & (uint32_t(1) << i))) continue;
        // The entry carries its list number because lists that cannot be read are skipped, so a
        // position in the vector need not match it.
        CUiImeCandidates::Entry entry{i, {}};
        if (UiImeGetCandidateList(entry.list, context, i)) candidates.lists.push_back(std::move(entry));
    }
    if (listener_) listener_->OnCandidates(candidates);
    return 1;
}

int CUiImeKind20Handler::OnImeNotify(uintptr_t command, intptr_t lParam) {
    // Only the private toggle command is special here; everything else takes the generic path.
    if (command != platform::IMN_PRIVATE || lParam != kToggleOpen)
        return CUiImeGenericHandler::OnImeNotify(command, lParam);
    const bool old = GetOpenStatus();
    // If the change is refused for want of a window, the old status is reported instead of the
    // wanted one.
    const bool status = SetOpenStatus(!old) ? !old : old;
    if (listener_) listener_->OnOpenStatus(status ? 1 : 0);
    return 1;
}
