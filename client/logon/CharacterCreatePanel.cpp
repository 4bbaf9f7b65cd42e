/*
 * Lets the player name a new character and choose its sex, faction and looks, with a turning 3D
 * preview. Choices live in the scene: a radio's command goes through OnNotify to OnChoice, which
 * edits the looks list or the model's sex, and looksChanged_ tells the next PreviewStep to refresh
 * the picture. ActiveStep offers the next button while the name has a valid length. NextAction
 * checks the name, fills in the creation record and leaves a request, from which TakeStep opens
 * the parameter, error or selection panel.
 */
#include "client/logon/CharacterCreatePanel.h"

#include <array>
#include <memory>

#include "client/core/HudPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowLayout.h"
#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/CreationChoices.h"
#include "client/logon/CreationPreview.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/logon/ParameterPanel.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmHumanObject.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_CREATECHARACTER.SBD";
constexpr char16_t kRefusedName[] = u"Nameに使用できない文字が含まれています。";
constexpr std::uint32_t kPicture = 200;
constexpr std::uint32_t kNameBox = 201;
constexpr std::uint32_t kRadioStyle = 256;
// Slots 0 to 19. BuildDefaultLooks creates them all up front, because WriteSlot replaces a slot's
// part but does not add a missing one.
constexpr std::size_t kLooksParts = 20;

constexpr std::int32_t kFactionSlot = 0, kSlotB = 8, kSlotA = 9, kSlotC = 10;
constexpr std::int32_t kTemplateB = 10000, kTemplateC = 10001, kTemplateA = 10002;
// Indexed by the faction choice's value less one: value 1 takes 240006 and value 2 takes 240022.
constexpr std::int32_t kFactionTemplates[] = {240006, 240022};
// The account types whose names are checked against the second word list.
constexpr std::int32_t kAltListAccounts[] = {4, 9};

const CreationChoice* FindChoice(std::uint32_t group, std::uint32_t radio) {
    for (const CreationChoice& member : CreationGroupMembers(group))
        if (member.radio == radio) return &member;
    return nullptr;
}

std::int32_t ColourValue(std::int32_t templateId, std::int32_t index) {
    return GetClientSession()->Registry().GetTemplateColorValue(static_cast<std::uint32_t>(templateId),
                                                                static_cast<std::uint32_t>(index));
}

// The slot's part written whole: true when anything differs.
bool WriteSlot(std::vector<LooksPart>& looks, const LooksPart& part) {
    for (LooksPart& held : looks) {
        if (held.partNumber != part.partNumber) continue;
        // An equal part counts as no change, so picking what is already chosen does not ask for a
        // preview refresh.
        if (held == part) return false;
        held = part;
        return true;
    }
    return false;
}

// Gives a copy for the caller to edit and hand back to WriteSlot, which compares it with the part
// still held. A missing slot gives a blank part, which WriteSlot then does not store.
LooksPart SlotOf(const std::vector<LooksPart>& looks, std::int32_t slot) {
    for (const LooksPart& part : looks)
        if (part.partNumber == slot) return part;
    return LooksPart(0, 0, slot, 0);
}

}  // namespace

bool CheckCharacterName(std::u16string_view name) {
    tagQN_STRING filtered(name);
    // The filter works on a copy, and the name is refused if that changes or empties it. Without a
    // window registry the copy stays equal, and only an empty name fails at this point.
    if (GameWindowRegistry* registry = GameWindowRegistry::Existing()) registry->NameFilter().Strip(filtered);
    if (filtered.str().empty() || filtered.str() != name) return false;
    const std::int32_t account = GetClientSession()->AccountStatus();
    const bool alt = account == kAltListAccounts[0] || account == kAltListAccounts[1];
    // Any result but 0 means accepted. Account types 4 and 9 use list 1, all others list 0.
    return HudPort::Get().MatchWordFilter(alt ? 1 : 0, name) != 0;
}

CharacterCreatePanel::CharacterCreatePanel(LogonScene& scene) : SequencePanel(kId, scene) {}
CharacterCreatePanel::~CharacterCreatePanel() = default;

void CharacterCreatePanel::Create() {
    BuildWindowLayout(*this, kId);
    OnAttached();
    SetPosition(kPanelOffLeft, PanelOpenY());
    CUiManager::GetInstance().SetFocus(nameBox_);
    if (picture_) picture_->SetStyle(picture_->GetStyle() | CUiImage::kUnderBorder);
    // A handle of -1 means that no sprite exists yet, so calling Create again keeps the one
    // already made.
    if (preview_.SpriteHandle() == -1)
        preview_.CreateSprite({creation_preview::kSpriteSize, creation_preview::kSpriteSize});
}

void CharacterCreatePanel::OnAttached() {
    nameBox_ = Bind<CUiEditBox>(kNameBox);
    picture_ = Bind<CUiImage>(kPicture);
    for (std::size_t i = 0; i < kGroups.size(); ++i) groups_[i] = Bind<CUiRadioGroup>(kGroups[i]);
    // Cleared first, so that attaching again neither keeps pointers to earlier controls nor lists
    // a radio twice.
    styledRadios_.clear();
    for (std::uint32_t group : {creation_group::kSex, creation_group::kFaction})
        for (const CreationChoice& member : CreationGroupMembers(group))
            if (CUiRadioButton* radio = Bind<CUiRadioButton>(member.radio)) styledRadios_.push_back(radio);
}

CUiRadioGroup* CharacterCreatePanel::Group(std::uint32_t id) const {
    for (std::size_t i = 0; i < kGroups.size(); ++i)
        if (kGroups[i] == id) return groups_[i];
    return nullptr;
}

void CharacterCreatePanel::Check(std::uint32_t radio) {
    for (std::uint32_t group : kGroups) {
        if (!FindChoice(group, radio)) continue;
        if (CUiRadioGroup* radios = Group(group)) radios->Select(radio, false, false);
    }
}

std::uint32_t CharacterCreatePanel::CheckedOrDefault(std::uint32_t group, std::uint32_t fallback) {
    if (!CreationChecked(group)) Check(fallback);
    // Read again rather than returning the fallback: if the group could not be checked, the
    // caller's FindChoice gives null instead of a choice the window does not show.
    return CreationChecked(group);
}

void CharacterCreatePanel::Reset() {
    if (CUiEditBox* box = nameBox_) {
        box->Clear();
        if (auto* animated = dynamic_cast<CUiAnimEditBox*>(box))
            animated->SetCaretAnimation(CUiAnimEditBox::kCaretAnimation,
                                        CBrvLibrary::GetInstance().patternSet);
        box->SetCaretCharacter(u' ');
    }
    for (CUiRadioButton* radio : styledRadios_) radio->SetStyle(kRadioStyle);
    Check(kSexChoices[0].radio);
    Check(kFactionChoices[0].radio);
    // Must agree with the radios checked above, since OnChoice compares a clicked sex with sex_
    // and ignores an equal one.
    sex_ = faction_ = 1;
    back_.SetUp(LogonButtonName::Back);
    next_.SetUp(LogonButtonName::Next);
    nextTwin_.SetUp(LogonButtonName::Next, true);
    SetPosition(LogonScreenWidth(), PanelOpenY());
    sheet_.Load(kSheetFile);
    CUiManager::GetInstance().DisableInput();
    CUiManager::GetInstance().SetFocus(NameBox());
    BuildDefaultLooks();
}

void CharacterCreatePanel::Refresh() {
    const KQ_CreatePlayerInfo& record = Scene().creation;
    if (CUiEditBox* box = NameBox()) box->SetText(record.name);
    // Only 1 and 2 have an entry in the choice table, at index 0 and 1. Any other value leaves the
    // checked radio and sex_ as they are.
    if (record.sex == 1 || record.sex == 2) {
        Check(kSexChoices[record.sex - 1].radio);
        sex_ = record.sex;
    }
    if (record.nationality == 1 || record.nationality == 2) {
        Check(kFactionChoices[record.nationality - 1].radio);
        faction_ = record.nationality;
    }
    CUiManager::GetInstance().SetFocus(NameBox());
}

bool CharacterCreatePanel::CanProceed() const {
    const CUiEditBox* box = NameBox();
    // A missing box counts as length 0 and so fails, which is what lets NextAction use NameBox()
    // without a test of its own. The limit applies to the trimmed name.
    const std::size_t length = box ? TrimName(box->GetText()).size() : 0;
    return length >= 1 && length <= kMaxName;
}

// Builds from whatever is checked now and falls back to a default only in a group with nothing
// checked, so the player's choices survive a rebuild. It stops at the first group that yields no
// choice, leaving the slots not yet written blank.
void CharacterCreatePanel::BuildDefaultLooks() {
    std::vector<LooksPart>& looks = Scene().looks;
    looks.clear();
    for (std::size_t i = 0; i < kLooksParts; ++i) looks.emplace_back(0, 0, static_cast<std::int32_t>(i), 0);

    const CreationChoice* faction = FindChoice(
        creation_group::kFaction, CheckedOrDefault(creation_group::kFaction, kFactionChoices[0].radio));
    if (!faction) return;
    WriteSlot(looks, LooksPart(0, kFactionTemplates[faction->value - 1], kFactionSlot, 0));
    const CreationChoice* c =
        FindChoice(creation_group::kChoiceC, CheckedOrDefault(creation_group::kChoiceC, kChoicesC[0].radio));
    if (!c) return;
    // This choice has no slot of its own: it picks a colour, looked up once through kTemplateC and
    // given to slots 10 and 9 alike.
    const CreationChoice* d =
        FindChoice(creation_group::kChoiceD, CheckedOrDefault(creation_group::kChoiceD, kChoicesD[1].radio));
    if (!d) return;
    const std::int32_t colour = ColourValue(kTemplateC, d->value);
    WriteSlot(looks, LooksPart(static_cast<std::int16_t>(c->value), kTemplateC, kSlotC, colour));
    const CreationChoice* a =
        FindChoice(creation_group::kChoiceA, CheckedOrDefault(creation_group::kChoiceA, kChoicesA[0].radio));
    if (!a) return;
    WriteSlot(looks, LooksPart(static_cast<std::int16_t>(a->value), kTemplateA, kSlotA, colour));
    const CreationChoice* b =
        FindChoice(creation_group::kChoiceB, CheckedOrDefault(creation_group::kChoiceB, kChoicesB[0].radio));
    if (!b) return;
    WriteSlot(looks, LooksPart(0, kTemplateB, kSlotB, ColourValue(kTemplateB, b->value)));
}

bool CharacterCreatePanel::OnChoice(std::uint32_t radio) {
    std::vector<LooksPart>& looks = Scene().looks;
    if (const CreationChoice* sex = FindChoice(creation_group::kSex, radio)) {
        // Sex lies outside the looks slots, so sex_ serves for the comparison that WriteSlot makes
        // elsewhere. The model counts from 0 where the choices count from 1: choosing 2 calls
        // ExecuteChangeSex(1).
        if (sex->value == sex_) return false;
        sex_ = sex->value;
        Scene().creation.sex = static_cast<std::uint8_t>(sex_);
        // The other sex's body; the walk loaded for the first stays until the panel is shown again.
        if (auto* human = dynamic_cast<CXmHumanObject*>(Scene().previewModel.get()))
            human->ExecuteChangeSex(sex_ - 1);
        return true;
    }
    if (const CreationChoice* faction = FindChoice(creation_group::kFaction, radio)) {
        // Starting from the held part keeps its colour value; only the index and the template are
        // set anew.
        LooksPart part = SlotOf(looks, kFactionSlot);
        part.looksIndex = 0;
        part.templateId = kFactionTemplates[faction->value - 1];
        return WriteSlot(looks, part);
    }
    if (const CreationChoice* b = FindChoice(creation_group::kChoiceB, radio)) {
        LooksPart part = SlotOf(looks, kSlotB);
        part.templateId = kTemplateB;
        part.colourValue = ColourValue(kTemplateB, b->value);
        return WriteSlot(looks, part);
    }
    if (const CreationChoice* a = FindChoice(creation_group::kChoiceA, radio)) {
        LooksPart part = SlotOf(looks, kSlotA);
        part.looksIndex = static_cast<std::int16_t>(a->value);
        part.templateId = kTemplateA;
        return WriteSlot(looks, part);
    }
    if (const CreationChoice* c = FindChoice(creation_group::kChoiceC, radio)) {
        // Slot 10 serves two choices: this one sets its index and the next its colour, and each
        // leaves the other's field as held.
        LooksPart part = SlotOf(looks, kSlotC);
        part.looksIndex = static_cast<std::int16_t>(c->value);
        part.templateId = kTemplateC;
        return WriteSlot(looks, part);
    }
    if (const CreationChoice* d = FindChoice(creation_group::kChoiceD, radio)) {
        LooksPart part = SlotOf(looks, kSlotC);
        // Looked up through the template already in the slot, which is kTemplateC once
        // BuildDefaultLooks or the choice above has written it.
        part.colourValue = ColourValue(part.templateId, d->value);
        return WriteSlot(looks, part);
    }
    return false;
}

void CharacterCreatePanel::StartRotating() {
    // rotating_ and preview_.dragging go together: both are set here and both cleared in
    // EndPreviewDrag.
    rotating_ = 1;
    preview_.dragging = true;
    auto payload = std::make_unique<PreviewDragPayload>();
    payload->sourceWindowId = kId;
    payload->sourceElementId = static_cast<std::int32_t>(kPicture);
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

void CharacterCreatePanel::EndPreviewDrag() {
    rotating_ = 0;
    preview_.dragging = false;
}

void CharacterCreatePanel::BuildPreview() {
    const std::uint32_t sex = CheckedOrDefault(creation_group::kSex, kSexChoices[0].radio);
    creation_preview::Load(Scene(), sex == kSexChoices[1].radio ? 1 : 0);
    // The order matters: the looks must be rebuilt from the radios before ApplyLooks uses them,
    // and Load comes first so that they go onto the newly loaded model.
    BuildDefaultLooks();
    creation_preview::ApplyLooks(Scene());
    creation_preview::ShowIn(preview_, picture_);
}

void CharacterCreatePanel::PreviewStep(bool refresh) {
    if (!IsShown()) return;
    // A change flagged while the window is hidden is not lost, because the return above comes
    // before the flag is cleared.
    creation_preview::Step(Scene(), preview_, picture_, refresh || looksChanged_);
    looksChanged_ = false;
}

void CharacterCreatePanel::EachFrame() {
    if (!IsShown()) return;
    CreateReloadPictureCharaTcb(kId, 0);
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    if (!g.pWindow) return;
    const platform::Point cursor = g.pWindow->CursorClientPosition();
    // Positions inside run from 0 to the size less one: at a width of 1024, x 1023 is inside and
    // 1024 is outside.
    const bool outside = cursor.x < 0 || cursor.y < 0 ||
                         cursor.x >= static_cast<std::int32_t>(g.screenWidth) ||
                         cursor.y >= static_cast<std::int32_t>(g.screenHeight);
    if (outside) EndPreviewDrag();
}

void CharacterCreatePanel::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kFrame) {
        EachFrame();
    } else if (code == ui_notify::kShown) {
        BuildPreview();
    } else if (code == ui_notify::kHidden) {
        creation_preview::Release(Scene());
    } else if (code == ui_notify::kDragBegun && senderId == kPicture) {
        StartRotating();
    } else if (code == ui_notify::kCommand) {
        // Set on a change but not cleared otherwise, so a later command that changes nothing
        // cannot cancel an earlier one before PreviewStep has seen it.
        if (OnChoice(senderId)) looksChanged_ = true;
        for (std::uint32_t group : kGroups) {
            if (FindChoice(group, senderId)) CUiManager::GetInstance().SetFocus(FindChild(senderId));
        }
    } else if (code == ui_notify::kConfirmed && senderId == kNameBox && GetFocusedChild() == nameBox_) {
        NextAction();
    }
    SequencePanel::OnNotify(senderId, code, argument);
}

// The two twins share one corner, so showing one must hide the other.
void CharacterCreatePanel::ShowNextFor(bool allowed, std::int32_t state) {
    (allowed ? next_ : nextTwin_).SetState(state);
    (allowed ? nextTwin_ : next_).SetState(LoginButton::Hidden);
}

void CharacterCreatePanel::OnOpen(bool forward) {
    // Only a forward entry starts over; coming back keeps the choices and the camera as they were.
    if (forward) {
        for (std::uint32_t group : kGroups) Check(CreationGroupMembers(group).front().radio);
        preview_.ResetCamera();
    }
    back_.SetState(LoginButton::FrameIn);
    ShowNextFor(CanProceed(), LoginButton::FrameIn);
}

void CharacterCreatePanel::ActiveStep() {
    const bool allowed = CanProceed();
    // Swaps only when next is hidden or at rest, so a button in another state, such as framing in,
    // is not cut short.
    if (allowed && next_.GetState() == LoginButton::Hidden)
        ShowNextFor(true, LoginButton::Default);
    else if (!allowed && next_.GetState() == LoginButton::Default)
        ShowNextFor(false, LoginButton::Default);
    if (next_.IsPressed())
        NextAction();
    else if (back_.IsPressed())
        BackAction();
}

void CharacterCreatePanel::NextAction() {
    // ActiveStep is not the only caller: confirming in the name box also leads here, and may do so
    // in another phase.
    if (GetPhase() != Active) return;
    if (!CanProceed()) {
        next_.SetState(LoginButton::Default);
        return;
    }
    const std::u16string name = TrimName(NameBox()->GetText());
    // TakeStep acts on this request after the panel closes. The record below is filled in for a
    // refused name as well.
    Scene().SetRequest(CheckCharacterName(name) ? logon_code::kParameters : logon_code::kError);
    KQ_CreatePlayerInfo& record = Scene().creation;
    record.name = name;
    record.sex = CreationChecked(creation_group::kSex) == kSexChoices[0].radio ? 1 : 2;
    record.nationality = CreationChecked(creation_group::kFaction) == kFactionChoices[0].radio ? 1 : 2;
    record.SetInitialItemType(CreationModelType(record.nationality, record.sex));
    back_.SetState(LoginButton::FrameOut);
    CloseForward();
}

void CharacterCreatePanel::BackAction() {
    (next_.GetState() != LoginButton::Hidden ? next_ : nextTwin_).SetState(LoginButton::FrameOut);
    Scene().SetRequest(logon_code::kSelection);
    CloseBack();
}

// Returns true when another panel takes over for good. The error case returns false although it
// opens the error panel, because the creation request it leaves brings the player back here, and
// that request then needs no action.
bool CharacterCreatePanel::TakeStep(std::int32_t pending) {
    switch (pending) {
        case logon_code::kError:
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) {
                // The text as it stands: it is never read as a format.
                error->SetText(kRefusedName);
                error->OpenForward();
            }
            Scene().TakeRequest();
            // Back here after the error.
            Scene().SetRequest(logon_code::kCreation);
            ReturnToIdle();
            return false;
        case logon_code::kSelection:
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId))
                selection->OpenBack();
            return true;
        case logon_code::kCreation:
            return false;
        case logon_code::kParameters:
            if (auto* parameters = FindLogonPanel<ParameterPanel>(ParameterPanel::kId))
                parameters->OpenForward();
            return true;
        // A request with no case here is left in the scene and the panel goes back to idle.
        default:
            ReturnToIdle();
            return false;
    }
}

void CharacterCreatePanel::DrawButtons() {
    back_.UpdateBottomLeft();
    next_.UpdateBottomRight();
    nextTwin_.UpdateBottomRight();
}
