/*
 * Keeps a window's input-method state in step with its IME messages: Apply folds one Update at a
 * time into the composition, result and candidate lists that the getters return.
 */
#include "platform/window/InputContext.h"

#include <utility>

namespace platform {

void InputContext::SetCandidateLists(std::vector<CandidateList> lists) {
    if (lists.size() > kMaxCandidateLists) lists.resize(kMaxCandidateLists);
    candidates_ = std::move(lists);
}

void InputContext::Apply(const Update& update) {
    switch (update.kind) {
        case Update::Kind::Start:
            composing_ = true;
            break;
        case Update::Kind::Compose:
            composition_ = update.text;
            attributes_ = update.attributes;
            cursor_ = update.cursor;
            break;
        case Update::Kind::Commit:
            // The result outlives the composition: End leaves it in place, so it stays readable
            // until the next Commit replaces it.
            result_ = update.text;
            composition_.clear();
            attributes_.clear();
            cursor_ = 0;
            break;
        case Update::Kind::End:
            composing_ = false;
            composition_.clear();
            attributes_.clear();
            cursor_ = 0;
            candidates_.clear();
            break;
        case Update::Kind::Candidates:
            SetCandidateLists(update.candidates);
            break;
    }
}

}  // namespace platform
