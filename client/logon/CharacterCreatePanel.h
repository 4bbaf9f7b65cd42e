#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/logon/CreationChoices.h"
#include "client/logon/LoginButton.h"
#include "client/logon/PanelSheet.h"
#include "client/logon/SequencePanel.h"
#include "client/model/preview/ModelPreview.h"

class CUiEditBox;
class CUiImage;
class CUiRadioButton;
class CUiRadioGroup;

// Window 106 (code 8): the first step of a creation. The user types a name (box 201) and picks sex (202),
// faction (205) and the looks choices A to D (208, 213, 217, 226); each choice writes its slot of the
// scene's looks list. Next checks the name and goes on to the parameters (9), back returns to the
// selection (7). A drag on the picture (control 200) turns the preview until the drag ends or the cursor
// leaves the screen.
class CharacterCreatePanel : public SequencePanel, public PreviewDragSource, public PictureWindow {
  public:
    static constexpr std::int32_t kId = 106;
    static constexpr std::size_t kMaxName = 16;

    explicit CharacterCreatePanel(LogonScene& scene);
    ~CharacterCreatePanel() override;

    void Create() override;
    void OnAttached() override;
    void Reset() override;
    void Refresh() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void DrawButtons() override;
    void DrawSpriteSheet() override { sheet_.Draw(X(), Y()); }

    // The trimmed name has 1 to 16 characters.
    bool CanProceed() const;
    // The looks list as a creation starts from, by the groups' checked members (the first member where
    // none is checked); it stops at a group whose member has no table row.
    void BuildDefaultLooks();
    // Set by a change of the looks; the next preview step applies them first.
    bool LooksChanged() const { return looksChanged_; }
    void TakeLooksChange() { looksChanged_ = false; }

    // The scene's model and walk for the checked sex, in the default looks, shown in the picture.
    void BuildPreview();
    // One frame of the preview; refresh (or a change of the looks since) applies the looks first.
    void PreviewStep(bool refresh);
    // The step the per-frame hook asks for in the next frame ("ReloadPictureCharaTcbTcb").
    void RenderPicture(std::int32_t flag) override { PreviewStep(flag != 0); }
    // The drag's end: the preview no longer turns.
    void EndPreviewDrag() override;
    bool IsRotating() const { return rotating_ != 0; }
    const ModelPreview& Preview() const { return preview_; }

    std::int32_t CurrentSex() const { return sex_; }
    std::int32_t CurrentFaction() const { return faction_; }
    CUiEditBox* NameBox() const { return nameBox_; }
    // The radio group of the id (one of the six choices), or null.
    CUiRadioGroup* Group(std::uint32_t id) const;
    LoginButton& Back() { return back_; }
    LoginButton& Next() { return next_; }
    LoginButton& NextTwin() { return nextTwin_; }

  protected:
    void OnOpen(bool forward) override;
    void ActiveStep() override;
    bool TakeStep(std::int32_t pending) override;

  private:
    static constexpr std::array<std::uint32_t, 6> kGroups = {
        creation_group::kSex,     creation_group::kFaction, creation_group::kChoiceA,
        creation_group::kChoiceB, creation_group::kChoiceC, creation_group::kChoiceD};

    void Check(std::uint32_t radio);
    // The checked member of the group, the given default checked first when none is.
    std::uint32_t CheckedOrDefault(std::uint32_t group, std::uint32_t fallback);
    // A choice by the clicked radio: true when the looks changed.
    bool OnChoice(std::uint32_t radio);
    void ShowNextFor(bool allowed, std::int32_t state);
    void NextAction();
    void BackAction();
    void StartRotating();
    void EachFrame();

    std::int32_t sex_ = 1;
    std::int32_t faction_ = 1;
    LoginButton back_, next_, nextTwin_;
    PanelSheet sheet_;
    bool looksChanged_ = false;
    std::int32_t rotating_ = 0;
    ModelPreview preview_;
    CUiEditBox* nameBox_ = nullptr;
    CUiImage* picture_ = nullptr;
    std::array<CUiRadioGroup*, kGroups.size()> groups_{};
    // The sex and faction radios, which take the panel's radio style.
    std::vector<CUiRadioButton*> styledRadios_;
};

// The name allowed as a character's: every character passes the name filter, and the account's list of
// forbidden words (list 1 for the account types 4 and 9, else list 0) finds none in it.
bool CheckCharacterName(std::u16string_view name);
