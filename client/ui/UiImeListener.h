#pragma once

#include <cstdint>
#include <memory>

#include "client/ui/UiImeCandidateList.h"
#include "client/ui/UiImeHandler.h"
#include "qn/math/QnMath.h"

struct tagQN_STATEBLOCK;

// The composition as the listener last heard it, drawn at the caret one character at a time, each in
// the colour of its attribute.
class CUiImeCompositionDisplay {
  public:
    static constexpr uint32_t kTargetConvertedColour = 0xFF00FFFF;
    static constexpr uint32_t kTargetNotConvertedColour = 0xFFFF00FF;
    static constexpr uint32_t kOtherColour = 0xFFFFFFFF;

    void SetComposition(const CUiImeComposition& record) { record_ = record; }
    const CUiImeComposition& Composition() const { return record_; }
    void SetFont(int32_t font) { font_ = font; }
    // Nothing without a composition string; the font set's font is put back afterwards.
    void Draw(tagQN_FX2DVECTOR at, tagQN_STATEBLOCK* block) const;

  private:
    CUiImeComposition record_;
    int32_t font_ = 0;
};

// The UI manager's receiver of what the input-method handler makes of its messages: the open status, the
// composition (for the display) and the candidate lists (for the candidate panel, when one exists). The
// focused edit box writes the caret position each frame, where both are drawn.
class CUiImeListener {
  public:
    CUiImeListener() = default;
    virtual ~CUiImeListener() = default;
    CUiImeListener(const CUiImeListener&) = delete;
    CUiImeListener& operator=(const CUiImeListener&) = delete;

    virtual void OnOpenStatus(int status) { openStatus_ = status; }
    virtual void OnComposition(const CUiImeComposition& record) { display_.SetComposition(record); }
    // The panel shows the lists; it is hidden while part of the composition waits to be converted.
    virtual void OnCandidates(const CUiImeCandidates& candidates);

    // Made on first use.
    CUiImeCandidateList& GetCandidateList();
    CUiImeCandidateList* FindCandidateList() const { return candidates_.get(); }
    bool IsCandidateListShown() const;
    void DestroyCandidateList() { candidates_.reset(); }

    void SetPosition(int16_t x, int16_t y) { position_ = {x, y}; }
    tagQN_FX2DVECTOR GetPosition() const { return position_; }
    int GetOpenStatus() const { return openStatus_; }
    CUiImeCompositionDisplay& Display() { return display_; }
    // The composition, then the candidate panel, at the caret.
    void Draw(tagQN_STATEBLOCK* block);

  private:
    int openStatus_ = 0;
    tagQN_FX2DVECTOR position_;
    CUiImeCompositionDisplay display_;
    std::unique_ptr<CUiImeCandidateList> candidates_;
};
