/*
 * Runs the login window: it takes the typed account name and password, starts the connection to
 * the login server and answers the quit, news and history buttons. Each frame notice compares the
 * session's server state with the one shown last and, on a change, swaps the login button with its
 * inactive twin and moves the gauge. Update polls keys and buttons and leaves requests in the
 * scene; Take reads them, hides the window and, for an error or character selection, opens the
 * next panel itself. The password passes from box to scene to session, and the first two are then
 * wiped.
 */
#include "client/logon/AuthorisationPanel.h"

#include <string.h>

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/WindowLayout.h"
#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/ClientVersion.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonKeys.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/ui/widgets/UiGauge.h"
#include "platform/window/WindowMessages.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_AUTHORIZATION.SBD";
constexpr char16_t kNoWordLists[] = u"System file is not found.";
constexpr std::int32_t kWrongInputText = 17;
constexpr std::uint32_t kAccountBox = 200;
constexpr std::uint32_t kPasswordBox = 201;
constexpr std::uint32_t kVersionLabel = 202;
constexpr std::uint32_t kGauge = 203;
constexpr std::uint32_t kGaugeMaximum = 5;
constexpr std::uint32_t kGaugeUnknown = 4;
constexpr std::int32_t kServerOpen = 0;

// The tooltip's make-up.
constexpr std::uint32_t kTooltipFace = 5011;
// One entry per column in the order ShowTooltip fills them: mark, date, title, so the title is at
// least 400 wide. If kColumns grew, the missing entries would silently be zero.
constexpr std::array<std::int16_t, InfoTooltip::kColumns> kTooltipMinimumWidths{0, 40, 400};
constexpr std::array<std::uint32_t, InfoTooltip::kColumns> kTooltipColours{0xffffffff, 0xff907e5a,
                                                                           0xff907e5a};
constexpr std::array<std::uint32_t, InfoTooltip::kColumns> kTooltipBackgrounds{0xc0e8e8e8, 0xc0e8e8e8,
                                                                               0xc0e8e8e8};
constexpr std::array<std::int32_t, InfoTooltip::kColumns> kTooltipAlignments{1, 0, 0};
constexpr std::int16_t kTooltipOffsetX = 30;
constexpr std::int16_t kTooltipOffsetY = 5;
constexpr std::int16_t kTooltipRowHeight = 16;
constexpr std::uint32_t kTooltipDrawOrder = 0x20000400;

bool IsLoginCharacter(std::uintptr_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The gauge's picture for a server state other than open.
std::uint32_t GaugeFor(std::int32_t state) {
    // RefreshServerState gives an open server picture 1, so the pictures here start at 2: state 1
    // gives 2, state 2 gives 3, -1 gives 4 and, say, 7 gives 5.
    switch (state) {
        case 1:
            return 2;
        case 2:
            return 3;
        case -1:
            return kGaugeUnknown;
        default:
            return kGaugeMaximum;
    }
}

// The box's text overwritten where it lies, then emptied.
void WipeBox(CUiEditBox* box) {
    if (!box) return;
    box->SetText(std::u16string(box->GetText().size(), u'\0'));
    box->Clear();
}

void WipeCopy(std::u16string& text) {
    // explicit_bzero rather than a plain fill, which the optimiser may drop because the text is
    // cleared right after. clear() alone would set the length to zero and could leave the
    // characters in the buffer.
    explicit_bzero(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

void ClearToolTipSlot() { CUiManager::GetInstance().toolTip = nullptr; }

// Draws once and removes itself, so ShowTooltip has to queue it again for each further frame. It
// reads the slot when it runs, so a tooltip withdrawn in the meantime is not drawn.
void RendInfoToolTipTcb() {
    if (CUiToolTip* tip = CUiManager::GetInstance().toolTip) tip->Draw();
    QnDeleteCurrentTcb();
}

// The text goes to the error panel here because Take opens that panel without giving it one.
void ShowError(std::u16string_view text, LogonScene& scene) {
    if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->SetText(text);
    scene.SetRequest(logon_code::kError);
    scene.SetDirection(1);
}

}  // namespace

// The manager's slot holds a plain pointer to the tooltip this panel owns, so it must be withdrawn
// before the tooltip dies.
AuthorisationPanel::~AuthorisationPanel() { DropTooltip(); }

// Through the window builder, which makes the account and password boxes caret-animated: their caret
// glyph is a space, so the animation is all that shows where typing goes.
void AuthorisationPanel::Create() { BuildWindowLayout(*this, kId); }

void AuthorisationPanel::OnAttached() {
    LoadSpriteSheet(kSheetFile);
    quit_.SetUp(LogonButtonName::Quit);
    login_.SetUp(LogonButtonName::Login);
    loginTwin_.SetUp(LogonButtonName::Login, true);
    news_.SetUp(LogonButtonName::News);
    history_.SetUp(LogonButtonName::History);
    account_ = Bind<CUiEditBox>(kAccountBox);
    password_ = Bind<CUiEditBox>(kPasswordBox);
    version_ = Bind<CUiControl>(kVersionLabel);
    gauge_ = Bind<CUiGauge>(kGauge);
    CBrvPatternSet* patterns = CBrvLibrary::GetInstance().patternSet;
    for (CUiEditBox* box : {account_, password_}) {
        if (!box) continue;
        if (auto* animated = dynamic_cast<CUiAnimEditBox*>(box))
            animated->SetCaretAnimation(CUiAnimEditBox::kCaretAnimation, patterns);
        box->SetCaretCharacter(u' ');
        box->Clear();
    }
    // The password never shows as typed.
    if (password_) password_->SetStyle(password_->GetStyle() | CUiEditBox::kPassword);
    if (gauge_) gauge_->SetRange(0, kGaugeMaximum);
    SetGauge(kGaugeUnknown);
    PlaceOffRight();
}

void AuthorisationPanel::Reset() {
    if (version_) version_->SetText(ShownVersion(kClientProductVersion));
}

int AuthorisationPanel::MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    CUiControl* focus = CUiManager::GetInstance().GetFocus();
    const bool inBox = focus && (focus == account_ || focus == password_);
    if (message == platform::WM_CHAR && inBox && !IsLoginCharacter(wParam)) return 1;
    return LoginPanel::MsgProc(message, wParam, lParam);
}

void AuthorisationPanel::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kFrame) {
        // A frame notice reaches the base class only when the server state changed in that frame;
        // otherwise this returns early.
        const std::int32_t before = lastStateShown_;
        RefreshServerState();
        if (before == lastStateShown_) return;
    } else if (code == ui_notify::kShown) {
        CUiManager::GetInstance().SetFocus(account_);
        // Forgetting the shown state makes the next frame's check apply the session's state
        // afresh. If that state is itself -1, the check finds no change, and the twin and gauge
        // set here already match it.
        lastStateShown_ = -1;
        ShowLoginFor(lastStateShown_);
        SetGauge(kGaugeUnknown);
    } else if (code == ui_notify::kHidden) {
        DropTooltip();
        ClearToolTipSlot();
    }
    LoginPanel::OnNotify(senderId, code, argument);
}

void AuthorisationPanel::SetGauge(std::uint32_t value) {
    gaugeValue_ = value;
    if (gauge_) gauge_->SetValue(value);
}

void AuthorisationPanel::RefreshServerState() {
    const std::int32_t state = GetClientSession()->loginServerState;
    // Acting only on a change keeps this from putting login back into frame-in on every frame,
    // over the state a press has given it.
    if (state == lastStateShown_) return;
    ShowLoginFor(state);
    SetGauge(state == kServerOpen ? 1 : GaugeFor(state));
    lastStateShown_ = state;
}

void AuthorisationPanel::ShowLoginFor(std::int32_t state) {
    const bool open = state == kServerOpen;
    login_.SetState(open ? LoginButton::FrameIn : LoginButton::FrameOut);
    loginTwin_.SetState(open ? LoginButton::FrameOut : LoginButton::FrameIn);
}

void AuthorisationPanel::DrawButtons() {
    loginTwin_.UpdateBottomRight();
    login_.UpdateBottomRight();
    quit_.UpdateBottomLeft();
    news_.UpdateLeftColumn(1);
    history_.UpdateLeftColumn(2);
}

bool AuthorisationPanel::OpeningStep() {
    const bool ended = LoginPanel::OpeningStep();
    if (ended) {
        // Counterpart of the DisableInput in SlideIn: input stays off while the panel opens and
        // comes back once the opening has ended.
        CUiManager::GetInstance().EnableInput();
        CUiManager::GetInstance().SetFocus(account_);
    }
    return ended;
}

void AuthorisationPanel::FrameOutOthers(const LoginButton& kept) {
    // The button to keep is told apart by address, so callers must pass the panel's own member and
    // not a copy.
    for (LoginButton* button : {&quit_, &login_, &loginTwin_, &news_, &history_})
        if (button != &kept) button->SetState(LoginButton::FrameOut);
}

bool AuthorisationPanel::Update() {
    LoginPanel::Update();
    bool leaving = false;
    if (IsEnterHeld()) {
        if (lastStateShown_ != kServerOpen) return false;
        StartLogin();
        leaving = true;
    } else if (history_.IsHovered()) {
        ShowTooltip(InfoTooltip::ReleaseHistory);
    } else if (news_.IsHovered()) {
        ShowTooltip(InfoTooltip::News);
    }
    // If Enter has just started a login, leaving keeps a click in the same step from starting a
    // second one or replacing its request.
    if (!leaving && login_.IsPressed()) {
        StartLogin();
        leaving = true;
    } else if (!leaving && quit_.IsPressed()) {
        ClearToolTipSlot();
        quit_.SetState(LoginButton::Click);
        FrameOutOthers(quit_);
        WipeInput();
        Scene().SetRequest(logon_code::kQuit);
        Scene().SetDirection(0);
        leaving = true;
    } else if (!leaving && history_.IsPressed()) {
        history_.SetState(LoginButton::Click);
        FrameOutOthers(history_);
        Scene().SetRequest(logon_code::kHistory);
        Scene().SetDirection(1);
        leaving = true;
    } else if (!leaving && news_.IsPressed()) {
        news_.SetState(LoginButton::Click);
        FrameOutOthers(news_);
        Scene().SetRequest(logon_code::kNews);
        Scene().SetDirection(1);
        leaving = true;
    }
    // With both buttons at rest the tooltip is withdrawn from the slot but stays built in
    // tooltip_, ready for the next hover of the same kind.
    if (news_.GetState() == LoginButton::Default && history_.GetState() == LoginButton::Default)
        ClearToolTipSlot();
    return leaving;
}

void AuthorisationPanel::StartLogin() {
    ClearToolTipSlot();
    LogonScene& scene = Scene();
    // CheckCharacterName later matches names against these word lists, so login stops here if they
    // cannot be loaded, before the boxes are read.
    if (!HudPort::Get().LoadWordFilters()) {
        ShowError(kNoWordLists, scene);
        return;
    }
    scene.accountName = tagQN_STRING(account_ ? account_->GetText() : std::u16string());
    // Zeroed before the assignment below, which could free the old buffer with an earlier password
    // still in it.
    WipeCopy(scene.password);
    if (password_) scene.password = password_->GetText();
    const std::size_t nameLength = scene.accountName.str().size();
    const std::size_t passwordLength = scene.password.size();
    // Lengths count UTF-16 units and 1 to kMaxInput is accepted: 32 passes, 33 does not. A failure
    // in either box wipes both, so the name has to be typed again too.
    if (nameLength == 0 || nameLength > kMaxInput || passwordLength == 0 || passwordLength > kMaxInput) {
        tagQN_STRING text;
        LoadResourceString(text, kWrongInputText);
        WipeInput();
        ShowError(text.str(), scene);
        return;
    }
    // The wait state, the name and the password are all set before the connection is created, so
    // nothing it starts can find them missing.
    SetComStateWaitLoginServerConnect();
    ClientSession& session = *GetClientSession();
    session.SetAccountName(scene.accountName.str());
    session.SetPassword(scene.password);
    CreateConnectLoginServer();
    // The session keeps the password until the login is sent; the box and the scene's copy are wiped (the
    // toolkit's text getter hands out copies of its own, which are not).
    WipeInput();
    login_.SetState(LoginButton::Click);
    FrameOutOthers(login_);
    // Success sets no request here: Take stays in its default branch until the scene holds one
    // that it handles, such as kSelection or kError.
    scene.SetDirection(1);
}

void AuthorisationPanel::WipeInput() {
    WipeBox(account_);
    WipeBox(password_);
    Scene().WipePassword();
}

bool AuthorisationPanel::Take() {
    const std::int32_t pending = Scene().GetRequest();
    switch (pending) {
        case logon_code::kQuit:
        case logon_code::kNews:
        case logon_code::kHistory:
            ClearBusy();
            Hide();
            Scene().TakeRequest();
            return true;
        case logon_code::kError:
            ClearBusy();
            Hide();
            Scene().TakeRequest();
            // A failed login leaves nothing of what was typed.
            WipeInput();
            // Set after TakeRequest, so that it is the request left standing; it names this panel
            // as the one to come back to after the error.
            Scene().SetRequest(logon_code::kAuthorisation);
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->OpenForward();
            return true;
        case logon_code::kSelection:
            ClearBusy();
            Hide();
            Scene().TakeRequest();
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId))
                selection->OpenForward();
            return true;
        default:
            return false;
    }
}

void AuthorisationPanel::SlideIn() {
    WipeInput();
    GetViewState().bgmPlayer->StopCurrent();
    CUiManager::GetInstance().DisableInput();
    for (LoginButton* button : {&quit_, &news_, &history_}) button->SetState(LoginButton::FrameIn);
    // Login comes in only for an open server; otherwise its inactive twin stands in its place, as the
    // state shown last says, since a state that has not changed is not shown again.
    ShowLoginFor(lastStateShown_);
}

void AuthorisationPanel::SlideInForward() {
    SlideIn();
    LoginPanel::SlideInForward();
}

void AuthorisationPanel::SlideInBack() {
    SlideIn();
    LoginPanel::SlideInBack();
}

void AuthorisationPanel::DropTooltip() {
    // The slot may hold a tooltip that is not this panel's, and that one is left alone.
    if (tooltip_ && CUiManager::GetInstance().toolTip == tooltip_.get()) ClearToolTipSlot();
    tooltip_.reset();
}

void AuthorisationPanel::ShowTooltip(std::int32_t kind) {
    const std::vector<InfoEntry>& entries =
        kind == InfoTooltip::News ? Scene().newsTitles : Scene().releaseTitles;
    if (entries.empty()) return;
    CUiManager& manager = CUiManager::GetInstance();
    // A tooltip of this kind is already built: put it back in the slot and queue one draw. The
    // call that builds a tooltip queues none, so drawing from here begins with the next call.
    if (tooltip_ && tooltip_->GetKindNumber() == kind) {
        manager.toolTip = tooltip_.get();
        if (tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend2D])
            render->CreateTcbEx(u"RendInfoToolTipTcb", RendInfoToolTipTcb, nullptr, kTooltipDrawOrder, 0,
                                nullptr, nullptr);
        return;
    }
    DropTooltip();
    auto tooltip = std::make_unique<InfoTooltip>(kind);
    tooltip->Create(kTooltipFace, 0, 0, 0, 0, nullptr);
    tooltip->SetMinimumWidths(kTooltipMinimumWidths);
    tooltip->SetTextColors(kTooltipColours);
    tooltip->SetBackgrounds(kTooltipBackgrounds);
    tooltip->SetAlignments(kTooltipAlignments);
    for (const InfoEntry& entry : entries)
        tooltip->AddRow({entry.mark.str(), entry.date.str(), entry.title.str()}, kTooltipRowHeight);
    // Placed once, when built, from the panel's position at that moment: a panel at (100, 50) puts
    // it at (130, 55). Showing it again does not move it.
    tooltip->MoveTo(static_cast<std::int16_t>(x_ + kTooltipOffsetX),
                    static_cast<std::int16_t>(y_ + kTooltipOffsetY));
    tooltip_ = std::move(tooltip);
    manager.toolTip = tooltip_.get();
}
