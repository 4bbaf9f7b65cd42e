/*
 * Shows the finished creation record for a last check, as labels and a turning-free preview, and
 * sends it off. Each slide in refills the labels from the scene's record, while the shown and
 * hidden notifications load and release the preview. Update watches the two buttons: finish builds
 * the creation info and creates the request, back asks for the start point. Take then opens the
 * panel that fits the scene's request code.
 */
#include "client/logon/CreateConfirmPanel.h"

#include <string>

#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/CreationChoices.h"
#include "client/logon/CreationPreview.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/StartPointPanel.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/xm/Xm3DObject.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_CONFIRMCREATE.SBD";
constexpr std::uint32_t kPicture = 200;
constexpr std::int32_t kSummaryFont = 2;
constexpr std::uint32_t kNameLabel = 201, kSexLabel = 202, kFactionLabel = 203, kCityLabel = 207;
constexpr std::uint32_t kParameterLabels[] = {204, 205, 206};

struct LabelRow {
    std::int32_t value;
    std::u16string_view text;
};

// Rows are matched by value, not by position, so their order is free: 2 gives Canberra although
// Perth, with 1, stands after it.
constexpr LabelRow kNationalities[] = {{1, u"TS"}, {2, u"Vorn"}};
constexpr LabelRow kSexes[] = {{1, u"Male"}, {2, u"Female"}};
constexpr LabelRow kCities[] = {{0, u"Sydney"},   {2, u"Canberra"}, {1, u"Perth"},    {4, u"Melbourne"},
                                {3, u"Adelaide"}, {5, u"Darwin"},   {6, u"Brisbane"}, {7, u"SouthernCross"}};

template <std::size_t N>
std::u16string_view Lookup(const LabelRow (&rows)[N], std::int32_t value) {
    // A value without a row gives an empty view, which leaves its label blank. The views returned
    // point at string literals, so they stay valid after the call.
    for (const LabelRow& row : rows)
        if (row.value == value) return row.text;
    return {};
}

std::u16string Decimal(std::int32_t value) {
    const std::string text = std::to_string(value);
    // Digits and the minus sign are plain ASCII, so widening char by char gives correct UTF-16: -5
    // becomes u"-5".
    return std::u16string(text.begin(), text.end());
}

}  // namespace

std::u16string_view NationalityText(std::int32_t nationality) { return Lookup(kNationalities, nationality); }
std::u16string_view SexText(std::int32_t sex) { return Lookup(kSexes, sex); }
std::u16string_view CityText(std::int32_t locationId) { return Lookup(kCities, locationId); }

CreateConfirmPanel::CreateConfirmPanel(LogonScene& scene) : LoginPanel(kId, scene) {}
CreateConfirmPanel::~CreateConfirmPanel() = default;

void CreateConfirmPanel::Create() { CUiLayoutRegistry::GetInstance().BuildWindow(*this, kId); }

void CreateConfirmPanel::OnAttached() {
    back_.SetUp(LogonButtonName::Back);
    finish_.SetUp(LogonButtonName::Finish);
    picture_ = Bind<CUiImage>(kPicture);
    for (std::uint32_t id = kFirstLabel; id <= kLastLabel; ++id)
        labels_[id - kFirstLabel] = Bind<CUiControl>(id);
    if (picture_) picture_->SetStyle(picture_->GetStyle() | CUiImage::kUnderBorder);
    // A handle of -1 means that no sprite exists yet; the test keeps a repeated attach from
    // creating a second one.
    if (preview_.SpriteHandle() == -1)
        preview_.CreateSprite({creation_preview::kSpriteSize, creation_preview::kSpriteSize});
    PlaceOffRight();
    LoadSpriteSheet(kSheetFile);
}

void CreateConfirmPanel::BuildPreview() {
    LogonScene& scene = Scene();
    // The record counts the sexes from 1 and the loader from 0: 2 gives 1, and any other value
    // gives 0. The load comes first because the looks are applied to the scene's model.
    creation_preview::Load(scene, scene.creation.sex == 2 ? 1 : 0);
    creation_preview::ApplyLooks(scene);
    creation_preview::Step(scene, preview_, picture_, false);
}

void CreateConfirmPanel::RenderPicture(std::int32_t flag) {
    // The hidden notification releases the preview, so a step arriving after that must not touch
    // it.
    if (IsShown()) creation_preview::Step(Scene(), preview_, picture_, flag != 0);
}

void CreateConfirmPanel::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kFrame && IsShown()) {
        // Asked for again in each frame while the panel is shown; the 0 means a step without a
        // refresh of the looks.
        CreateReloadPictureCharaTcb(kId, 0);
        if (tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet) fonts->SetExtraFont(kSummaryFont);
    } else if (code == ui_notify::kShown) {
        BuildPreview();
    } else if (code == ui_notify::kHidden) {
        creation_preview::Release(Scene());
    }
    LoginPanel::OnNotify(senderId, code, argument);
}

void CreateConfirmPanel::DrawButtons() {
    back_.UpdateBottomLeft();
    finish_.UpdateBottomRight();
}

void CreateConfirmPanel::FillLabels() {
    const KQ_CreatePlayerInfo& record = Scene().creation;
    // The name is a label's text as it stands, never a format.
    if (CUiControl* label = Label(kNameLabel)) label->SetText(record.name);
    if (CUiControl* label = Label(kFactionLabel)) label->SetText(NationalityText(record.nationality));
    if (CUiControl* label = Label(kSexLabel)) label->SetText(SexText(record.sex));
    for (std::size_t i = 0; i < std::size(kParameterLabels); ++i) {
        const auto& status = record.Status.StatusArray;
        // A status list with fewer than three values leaves the remaining labels blank instead of
        // reading past its end.
        if (CUiControl* label = Label(kParameterLabels[i]))
            label->SetText(i < status.size() ? Decimal(status[i]) : std::u16string());
    }
    if (CUiControl* label = Label(kCityLabel)) label->SetText(CityText(record.LocationID));
}

// Both slides run the base opening step: the panel closes the way it opened.
bool CreateConfirmPanel::ClosingStep() { return LoginPanel::OpeningStep(); }

// True means the panel is done and can leave, false that it stays as it is.
bool CreateConfirmPanel::Update() {
    LoginPanel::Update();
    if (finish_.IsPressed()) {
        KQ_CreatePlayerInfo& record = Scene().creation;
        record.userID = GetClientSession()->UserId();
        KQ_CreatePlayerInfo info;
        // The user id is put into the record before this call, which reads the scene. When the
        // build fails, no request is created and the panel stays open.
        if (!BuildCreateInfo(Scene(), info)) return false;
        SetComStateWaitCreatePlayer();
        CreateCreatePlayer(info);
        back_.SetState(LoginButton::FrameOut);
        Scene().SetDirection(1);
        return true;
    }
    if (back_.IsPressed()) {
        finish_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(logon_code::kStartPoint);
        Scene().SetDirection(0);
        return true;
    }
    return false;
}

// Acts on three codes; with any other it returns false and leaves both the request and the busy
// state untouched.
bool CreateConfirmPanel::Take() {
    switch (Scene().GetRequest()) {
        case logon_code::kSelection:
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId))
                selection->OpenForward();
            break;
        case logon_code::kError:
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->OpenForward();
            break;
        case logon_code::kStartPoint:
            if (auto* start = FindLogonPanel<StartPointPanel>(StartPointPanel::kId)) start->OpenBack();
            break;
        default:
            return false;
    }
    Scene().TakeRequest();
    // Set after TakeRequest, so this is the code the scene holds afterwards, whichever of the
    // three was taken.
    Scene().SetRequest(logon_code::kStartPoint);
    ClearBusy();
    return true;
}

// Shared by both slides, so choices changed on an earlier panel show up in the labels whichever
// way this one opens.
void CreateConfirmPanel::FrameInButtons() {
    FillLabels();
    back_.SetState(LoginButton::FrameIn);
    finish_.SetState(LoginButton::FrameIn);
}

void CreateConfirmPanel::SlideInForward() {
    FrameInButtons();
    LoginPanel::SlideInForward();
}

void CreateConfirmPanel::SlideInBack() {
    FrameInButtons();
    LoginPanel::SlideInBack();
}
