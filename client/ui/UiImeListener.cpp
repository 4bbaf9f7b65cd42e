/*
 * Keeps the last composition and candidate lists heard and draws them at the caret. The
 * composition record is the shared state: its attributes colour the text and also decide whether
 * the candidate panel may show, and its text decides whether anything is drawn. The handler's
 * calls fill it first; drawing only reads it.
 */
#include "client/ui/UiImeListener.h"

#include <algorithm>

#include "client/ui/UiDraw.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

void CUiImeCompositionDisplay::Draw(tagQN_FX2DVECTOR at, tagQN_STATEBLOCK* block) const {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts || !record_.composition || record_.composition->empty()) return;
    const std::u16string& text = *record_.composition;
    static const std::vector<uint8_t> kNone;
    // Attributes may be absent or shorter than the text; units past their end take `kOtherColour`.
    const std::vector<uint8_t>& attributes = record_.attributes ? *record_.attributes : kNone;
    const int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(font_);
    int32_t x = at.x;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t character[2] = {text[i], 0};
        uint32_t colour = kOtherColour;
        if (i < attributes.size() && attributes[i] == platform::InputContext::kAttrTargetConverted)
            colour = kTargetConvertedColour;
        else if (i < attributes.size() && attributes[i] == platform::InputContext::kAttrTargetNotConverted)
            colour = kTargetNotConvertedColour;
        fonts->DrawString({int16_t(x), at.y}, character, colour, -1, block);
        tagQN_FX2DVECTOR size;
        fonts->GetStringRectSize(character, size);
        x += size.x;
    }
    fonts->SetExtraFont(saved);
}

void CUiImeListener::OnCandidates(const CUiImeCandidates& candidates) {
    // Lists that arrive before a panel exists are dropped, not kept for later.
    if (!candidates_) return;
    candidates_->Update(candidates);
    const auto& attributes = display_.Composition().attributes;
    // Judged on the last composition record; one without attributes counts as not waiting. Runs
    // after `Update`, so this decides the panel's final visibility.
    const bool waiting =
        attributes && std::find(attributes->begin(), attributes->end(),
                                platform::InputContext::kAttrTargetNotConverted) != attributes->end();
    candidates_->SetVisible(!waiting);
}

CUiImeCandidateList& CUiImeListener::GetCandidateList() {
    if (!candidates_) candidates_ = std::make_unique<CUiImeCandidateList>();
    return *candidates_;
}

void CUiImeListener::Draw(tagQN_STATEBLOCK* block) {
    const auto& composition = display_.Composition().composition;
    // An empty composition hides the panel too, even when it is marked visible.
    if (!composition || composition->empty()) return;
    display_.Draw(position_, block);
    if (candidates_) candidates_->Draw(position_);
}

bool CUiImeListener::IsCandidateListShown() const { return candidates_ && candidates_->IsVisible(); }
