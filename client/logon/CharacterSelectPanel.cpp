/*
 * Runs the choice of a character around the scene's selectedPlayerId. Opening fills the two slots
 * from the session's player list, settles the selection and shows the matching button of each
 * pair. While the panel is active, Enter, a button or a held click on a name label leads to a
 * change of selection or an action. An action frames out the other buttons, leaves a request code
 * in the scene and starts the slide out. TakeStep then acts on that code, so choosing a step and
 * carrying it out stay separate.
 */
#include "client/logon/CharacterSelectPanel.h"

#include "client/logon/ConnectingPanel.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonKeys.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_SELECTCHARACTER.SBD";
constexpr char16_t kMusic[] = u"KQMUspcl04.sgt";
// Tells the user that a character cannot be deleted until a certain time after its creation;
// DeleteAction hands it to the error panel.
constexpr char16_t kTooYoung[] = u"作成後一定期間が経過するまでは削除できません。";
constexpr std::uint32_t kGroup = 200;
// The radio ids, the label ids and the vertical offsets run parallel to slots_: index i in each
// belongs to the same slot.
constexpr std::uint32_t kRadios[] = {201, 202};
constexpr std::uint32_t kLabels[] = {203, 204};
constexpr std::uint32_t kCommand = 4;
constexpr std::int16_t kSlotX = 431;
constexpr std::int16_t kSlotY[] = {246, 306};
// Stands both for an empty slot and for an empty selection, so choosing the empty slot puts this
// value into selectedPlayerId, and that is what turns the panel from starting to creating.
constexpr std::int32_t kNoPlayer = -1;
constexpr std::uint32_t kLeftButton = 1;

void SetPair(LoginButton& shown, LoginButton& hidden, std::int32_t state) {
    shown.SetState(state);
    hidden.SetState(LoginButton::Hidden);
}

// Tests a held left button, not a fresh press, so it stays true in each frame until the release or
// until the cursor leaves. The right and bottom edges lie outside: a label at x 100 with width 50
// takes 100 to 149.
bool CursorInside(const CUiControl& control) {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    if (!g.pWindow || !g.pInput || !(g.pInput->mouseButtons[CQnInput::kHeld] & kLeftButton)) return false;
    const platform::Point cursor = g.pWindow->CursorClientPosition();
    const UiRect rect = control.GetScreenRect();
    return cursor.x >= rect.x && cursor.x < rect.x + rect.width && cursor.y >= rect.y &&
           cursor.y < rect.y + rect.height;
}

}  // namespace

void CharacterSelectPanel::Create() { CUiLayoutRegistry::GetInstance().BuildWindow(*this, kId); }

void CharacterSelectPanel::OnAttached() {
    back_.SetUp(LogonButtonName::Back);
    delete_.SetUp(LogonButtonName::Delete);
    deleteTwin_.SetUp(LogonButtonName::Delete, true);
    create_.SetUp(LogonButtonName::Create);
    createTwin_.SetUp(LogonButtonName::Create, true);
    start_.SetUp(LogonButtonName::Start);
    startTwin_.SetUp(LogonButtonName::Start, true);
    const CBrvLibrary& library = CBrvLibrary::GetInstance();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].label = Bind<CUiControl>(kLabels[i]);
        slots_[i].radio = Bind<CUiRadioButton>(kRadios[i]);
        slots_[i].empty.SetSources(library.patternSet, library.soundList);
    }
    group_ = Bind<CUiRadioGroup>(kGroup);
    SetPosition(LogonScreenWidth(), PanelOpenY());
    sheet_.Load(kSheetFile);
}

void CharacterSelectPanel::FillSlots() {
    const std::vector<KQ_LoginPlayerInfo>& players = GetClientSession()->PlayerList();
    const CBrvLibrary& library = CBrvLibrary::GetInstance();
    // Counts the held slots and then serves as the index of the empty slot to enable, which relies
    // on characters filling the list from the front. One character gives 1 and enables the second
    // radio; none gives 0 and enables the first alone; two leave nothing to enable.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // A list too short for this slot and an entry with the id -1 both end as an empty slot.
        const KQ_Player* player = i < players.size() ? &players[i]._player : nullptr;
        const bool held = player && static_cast<std::int32_t>(player->playerID) != kNoPlayer;
        characters += held;
        slot.playerId = held ? static_cast<std::int32_t>(player->playerID) : kNoPlayer;
        if (slot.label) slot.label->SetText(held ? std::u16string_view(player->name) : std::u16string_view());
        slot.empty.SetSequence(held ? nullptr : library.Find(kEmptySlotAnimation), 0);
        if (slot.radio) slot.radio->SetEnabled(held);
    }
    // One empty slot can be chosen for a creation.
    if (characters < slots_.size() && slots_[characters].radio) slots_[characters].radio->SetEnabled(true);
}

// Keeps a selection already in the scene and otherwise takes the first slot's id, written through
// the reference. With an empty first slot the selection stays -1, which ShowButtonsFor shows as
// creation.
void CharacterSelectPanel::SelectOnOpen() {
    std::int32_t& selected = Scene().selectedPlayerId;
    std::size_t taken = 0;
    if (selected == kNoPlayer) {
        selected = slots_[0].playerId;
    } else {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].playerId == selected) taken = i;
    }
    if (group_) group_->SelectAndNotify(kRadios[taken], false);
}

void CharacterSelectPanel::ShowButtonsFor(std::int32_t state) {
    if (Scene().selectedPlayerId == kNoPlayer) {
        SetPair(deleteTwin_, delete_, state);
        SetPair(create_, createTwin_, state);
        SetPair(startTwin_, start_, state);
    } else {
        SetPair(delete_, deleteTwin_, state);
        SetPair(createTwin_, create_, state);
        SetPair(start_, startTwin_, state);
    }
}

// The selection needs the ids that FillSlots stores, and the buttons need the selection, so the
// first three calls must keep their order.
void CharacterSelectPanel::OnOpen(bool forward) {
    FillSlots();
    SelectOnOpen();
    ShowButtonsFor(LoginButton::FrameIn);
    back_.SetState(LoginButton::FrameIn);
    if (forward) GetViewState().bgmPlayer->PlayByNameAlt(kMusic);
    Scene().ResetCreation();
}

// A radio's command moves the selection and swaps the button twins at once; the base still
// receives each notification, including those handled here.
void CharacterSelectPanel::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (code == kCommand && senderId == kRadios[i]) {
            Scene().selectedPlayerId = slots_[i].playerId;
            ShowButtonsFor(LoginButton::Default);
        }
    }
    SequencePanel::OnNotify(senderId, code, argument);
}

// Enter goes by the selection alone: an empty slot creates, a character starts. Click is set after
// the action because the action leaves the chosen button out of its frame-out list. In the chain
// below the buttons come before the labels, and at most one branch runs per frame.
void CharacterSelectPanel::ActiveStep() {
    if (IsEnterPressedWithoutAlt()) {
        if (Scene().selectedPlayerId == kNoPlayer) {
            CreateAction();
            create_.SetState(LoginButton::Click);
        } else {
            StartAction();
            start_.SetState(LoginButton::Click);
        }
    }
    if (back_.IsPressed()) {
        BackAction();
    } else if (delete_.IsPressed()) {
        DeleteAction();
    } else if (create_.IsPressed()) {
        CreateAction();
    } else if (start_.IsPressed()) {
        StartAction();
    } else {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (!slot.radio || !slot.radio->IsEnabled() || !slot.label || !CursorInside(*slot.label))
                continue;
            Scene().selectedPlayerId = slot.playerId;
            // The label acts as a second click area for its radio. This line runs again in each
            // frame while the button stays down, so the flag is false once the radio is checked.
            if (group_) group_->SelectAndNotify(kRadios[i], !slot.radio->GetCheck());
            break;
        }
    }
}

// Frames out the twins that stand beside create_ when the selection is empty; StartAction names
// the ones shown with a character. Each action therefore fits just its own kind of selection.
void CharacterSelectPanel::CreateAction() {
    for (LoginButton* button : {&back_, &deleteTwin_, &startTwin_}) button->SetState(LoginButton::FrameOut);
    Scene().SetRequest(logon_code::kCreation);
    CloseForward();
}

void CharacterSelectPanel::StartAction() {
    for (LoginButton* button : {&back_, &delete_, &createTwin_}) button->SetState(LoginButton::FrameOut);
    Scene().SetRequest(logon_code::kStart);
    CloseForward();
}

void CharacterSelectPanel::DeleteAction() {
    for (LoginButton* button : {&back_, &createTwin_, &startTwin_, &start_})
        button->SetState(LoginButton::FrameOut);
    CloseForward();
    const std::int32_t selected = Scene().selectedPlayerId;
    // Once the wait has passed the request is the deletion, with direction 1. Before that it is
    // the error, whose text is set here because TakeStep merely opens the error panel.
    if (GetClientSession()->HasCreationWaitPassed(static_cast<std::uint32_t>(selected))) {
        Scene().SetRequest(logon_code::kDeletion);
        Scene().SetDirection(1);
    } else {
        Scene().SetRequest(logon_code::kError);
        if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->SetText(kTooYoung);
    }
}

void CharacterSelectPanel::BackAction() {
    if (Scene().selectedPlayerId == kNoPlayer) {
        for (LoginButton* button : {&deleteTwin_, &create_, &startTwin_})
            button->SetState(LoginButton::FrameOut);
    } else {
        for (LoginButton* button : {&delete_, &createTwin_, &start_}) button->SetState(LoginButton::FrameOut);
    }
    Scene().SetRequest(logon_code::kAuthorisation);
    // Cleared only after the branch above has read it; clearing it first would frame out the
    // creation buttons even with a character selected.
    Scene().selectedPlayerId = kNoPlayer;
    GetViewState().bgmPlayer->StopCurrent();
    CloseBack();
}

// True means the code is taken, false that it is not one this panel handles. A panel that
// FindLogonPanel does not find is skipped, yet its code still counts as taken.
bool CharacterSelectPanel::TakeStep(std::int32_t pending) {
    switch (pending) {
        case logon_code::kAuthorisation:
            GetClientSession()->CloseServer(kqc_Freedom::kLoginServer);
            Scene().SetDirection(0);
            return true;
        case logon_code::kCreation:
            if (auto* creation = FindLogonPanel<SequencePanel>(logon_window::kCreation))
                creation->OpenForward();
            return true;
        case logon_code::kDeletion:
            return true;
        case logon_code::kError:
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->OpenForward();
            return true;
        case logon_code::kConnecting:
            if (auto* connecting = FindLogonPanel<ConnectingPanel>(ConnectingPanel::kId))
                connecting->OpenForward();
            return true;
        case logon_code::kStart:
            GetClientSession()->ApplyPlayerEntry(static_cast<std::uint32_t>(Scene().selectedPlayerId));
            CreateReserveGameServer();
            SetComStateWaitReserveGameServer();
            return true;
        default:
            return false;
    }
}

void CharacterSelectPanel::OnTaken(std::int32_t code) {
    // The error panel comes back here when it closes.
    if (code == logon_code::kError) Scene().SetRequest(logon_code::kSelection);
}

void CharacterSelectPanel::DrawAnimations() {
    // The offsets count from the panel's corner, so the animations move with it: with the panel at
    // (100, 50) they are drawn at (531, 296) and (531, 356).
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].empty.Draw({std::int16_t(X() + kSlotX), std::int16_t(Y() + kSlotY[i])}, 0, nullptr);
}

// Both twins of a pair get the same place, which works because ShowButtonsFor hides one of them.
void CharacterSelectPanel::DrawButtons() {
    delete_.UpdateRightColumn(1);
    deleteTwin_.UpdateRightColumn(1);
    create_.UpdateRightColumn(2);
    createTwin_.UpdateRightColumn(2);
    back_.UpdateBottomLeft();
    start_.UpdateBottomRight();
    startTwin_.UpdateBottomRight();
}
