/*
 * Lets the user pick the city where a new character starts, from the rows of one table that ties
 * faction, LocationID, radio, animation and sheet together. Refresh, run at each opening, turns
 * the creation record into a checked radio and a picture; a click changes only the picture, and
 * StoreChoice writes the checked city back when the user leaves by next or back. The pending
 * request code then tells TakeStep which panel follows.
 */
#include "client/logon/StartPointPanel.h"

#include "client/gamewindow/WindowLayout.h"
#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/CreationChoices.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/logon/ParameterPanel.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"

namespace {

constexpr std::uint32_t kGroup = 200;
constexpr std::uint32_t kCommand = 4;
constexpr char16_t kBlankText[] = u"                ";
// Indexed by nationality - 1, as Refresh does.
constexpr const char16_t* kFactionSheets[] = {u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_TS.SBD",
                                              u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_VORN.SBD"};
constexpr std::int16_t kAnimationX = 400;
constexpr std::int16_t kAnimationY = 285;

// Both values have to match, so a location of the other faction is not found: nationality 1 with
// LocationID 4 gives null. The result points into kStartCities and stays valid.
const StartCity* FindCity(std::int32_t nationality, std::uint16_t locationId) {
    for (const StartCity& city : kStartCities)
        if (city.nationality == nationality && city.locationId == locationId) return &city;
    return nullptr;
}

// The radio ids repeat between the factions, so the nationality decides: 203 is SouthernCross for
// 1 and Brisbane for 2.
const StartCity* FindCityOnRadio(std::int32_t nationality, std::uint32_t radio) {
    for (const StartCity& city : kStartCities)
        if (city.nationality == nationality && city.radio == radio) return &city;
    return nullptr;
}

// The argument must be an element of kStartCities itself, not a copy, because the row comes from
// its address. The row is not the LocationID: SouthernCross is row 2 with LocationID 7.
std::size_t RowOf(const StartCity& city) { return static_cast<std::size_t>(&city - kStartCities.data()); }

}  // namespace

// The selected-city animations are "logon/selected_<city>.asq" of the animation library.
const std::array<StartCity, 8> kStartCities = {{
    {1, 0, u"Sydney", 0x5239, 201, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_SYDNEY.SBD"},
    {1, 2, u"Canberra", 0x5235, 202, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_CANBERRA.SBD"},
    {1, 7, u"SouthernCross", 0x5240, 203, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_SOUTHERNCROSS.SBD"},
    {1, 1, u"Perth", 0x5238, 204, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_PERTH.SBD"},
    {2, 4, u"Melbourne", 0x5237, 201, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_MELBOURNE.SBD"},
    {2, 3, u"Adelaide", 0x5231, 202, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_ADELAIDE.SBD"},
    {2, 6, u"Brisbane", 0x5234, 203, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_BRISBANE.SBD"},
    {2, 5, u"Darwin", 0x5236, 204, u"./resource/DATA/DAT_0003/SPRITE_SELECTPOINT_DARWIN.SBD"},
}};

// The value for other nationalities matches no row of the table, so a FindCity with it gives null.
std::uint16_t DefaultStartLocation(std::int32_t nationality) {
    switch (nationality) {
        case 1:
            return 0;
        case 2:
            return 4;
        default:
            return kNoStartLocation;
    }
}

void StartPointPanel::Create() {
    BuildWindowLayout(*this, kId);
    OnAttached();
    SetPosition(kPanelOffLeft, PanelOpenY());
}

void StartPointPanel::OnAttached() {
    for (std::size_t i = 0; i < radios_.size(); ++i) radios_[i] = Bind<CUiRadioButton>(kRadios[i]);
    group_ = Bind<CUiRadioGroup>(kGroup);
}

CUiRadioButton* StartPointPanel::Radio(std::uint32_t id) const {
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (kRadios[i] == id) return radios_[i];
    return nullptr;
}

// Loads the sheets and puts the panel off the right edge with the faction's default city. Refresh
// later replaces that city by the one in the creation record.
void StartPointPanel::Reset() {
    for (std::size_t i = 0; i < factionSheets_.size(); ++i) factionSheets_[i].Load(kFactionSheets[i]);
    for (std::size_t i = 0; i < kStartCities.size(); ++i) citySheets_[i].Load(kStartCities[i].sheet);
    const std::int32_t nationality = Scene().creation.nationality;
    shown_ = FindCity(nationality, DefaultStartLocation(nationality));
    for (CUiRadioButton* radio : radios_)
        if (radio) radio->SetText(kBlankText);
    ShowRadiosOf(nationality);
    // Radio 201 carries the default city of both factions, Sydney (0) and Melbourne (4), so
    // checking the first radio fits either. It follows ShowRadiosOf, which clears the checks.
    if (radios_[0]) radios_[0]->SetCheck(true, false);
    const CBrvLibrary& library = CBrvLibrary::GetInstance();
    cityAnimation_.SetSources(library.patternSet, library.soundList);
    back_.SetUp(LogonButtonName::Back);
    next_.SetUp(LogonButtonName::Next);
    SetPosition(LogonScreenWidth(), PanelOpenY());
    CUiManager::GetInstance().DisableInput();
}

bool StartPointPanel::IsChecked(std::uint32_t radio) const {
    const CUiRadioButton* button = Radio(radio);
    return button && button->GetCheck();
}

// Clears the check of each bound radio as well as setting its visibility, so a caller has to check
// its radio afterwards. For a nationality without cities all of them are hidden.
void StartPointPanel::ShowRadiosOf(std::int32_t nationality) {
    for (std::uint32_t radio : kRadios) {
        CUiRadioButton* button = Radio(radio);
        if (!button) continue;
        button->SetCheck(false, false);
        button->SetVisible(FindCityOnRadio(nationality, radio) != nullptr);
    }
}

void StartPointPanel::ShowCity(const StartCity& city) {
    cityAnimation_.SetSequence(CBrvLibrary::GetInstance().Find(city.animation), 0);
    shown_ = &city;
}

// Keeps a LocationID that belongs to the faction and replaces any other by the default. With
// nationality 2, a stored 6 checks radio 203 (Brisbane), while 7, a city of nationality 1, becomes
// 4 and checks 201 (Melbourne).
void StartPointPanel::Refresh() {
    LogonScene& scene = Scene();
    const std::int32_t nationality = scene.creation.nationality;
    ShowRadiosOf(nationality);
    const StartCity* city = FindCity(nationality, scene.creation.LocationID);
    if (!city) {
        scene.creation.LocationID = DefaultStartLocation(nationality);
        city = FindCity(nationality, scene.creation.LocationID);
    }
    // For a nationality other than 1 and 2 there is still no city here: no radio is checked and
    // shown_ keeps its earlier value, but the null faction sheet below keeps DrawSpriteSheet from
    // drawing it.
    if (city) {
        if (CUiRadioButton* radio = Radio(city->radio)) radio->SetCheck(true, false);
        ShowCity(*city);
    }
    factionSheet_ = nationality == 1 || nationality == 2
                        ? &factionSheets_[static_cast<std::size_t>(nationality - 1)]
                        : nullptr;
}

// A click changes the picture and the animation, not the record; LocationID waits for StoreChoice.
// A sender that is no city radio of the faction is ignored here, and the base class gets the
// notification in either case.
void StartPointPanel::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == kCommand) {
        if (const StartCity* city = FindCityOnRadio(Scene().creation.nationality, senderId)) ShowCity(*city);
    }
    SequencePanel::OnNotify(senderId, code, argument);
}

std::uint16_t StartPointPanel::GetCheckedLocation() const {
    const CUiRadioButton* checked = group_ ? group_->GetChecked() : nullptr;
    // Goes by the faction checked in the creation panel, whereas StoreChoice goes by the
    // nationality in the record; the two can differ while the record has not been updated.
    const StartCity* city = checked ? FindCityOnRadio(CreationFaction(), checked->GetId()) : nullptr;
    return city ? city->locationId : kNoStartLocation;
}

void StartPointPanel::StoreChoice() {
    LogonScene& scene = Scene();
    const std::int32_t nationality = scene.creation.nationality;
    for (const StartCity& city : kStartCities) {
        if (city.nationality == nationality && IsChecked(city.radio)) {
            scene.creation.LocationID = city.locationId;
            return;
        }
    }
    // Reached when no radio of the faction is checked.
    scene.creation.LocationID = DefaultStartLocation(nationality);
}

void StartPointPanel::OnOpen(bool /*forward*/) {
    back_.SetState(LoginButton::FrameIn);
    next_.SetState(LoginButton::FrameIn);
}

// Stores the choice on both ways out, so a later Refresh finds the same city again. The request is
// posted before the panel closes; it stays pending through the slide out until the taking phase
// hands it to TakeStep.
void StartPointPanel::ActiveStep() {
    if (next_.IsPressed()) {
        StoreChoice();
        back_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(logon_code::kCreateConfirm);
        CloseForward();
        Scene().SetDirection(1);
    } else if (back_.IsPressed()) {
        StoreChoice();
        next_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(logon_code::kParameters);
        CloseBack();
    }
}

bool StartPointPanel::TakeStep(std::int32_t pending) {
    switch (pending) {
        case logon_code::kStartPoint:
            // Its own code is nothing to leave for, so the panel waits on.
            return false;
        case logon_code::kCreateConfirm:
            // "Animation TCB" starts the confirmation once its code is current.
            return true;
        case logon_code::kParameters:
            if (auto* parameters = FindLogonPanel<ParameterPanel>(ParameterPanel::kId))
                parameters->OpenBack();
            return true;
        case logon_code::kSelection:
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId))
                selection->OpenBack();
            return true;
        case logon_code::kError:
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->OpenBack();
            return true;
        default:
            // An unknown code is left pending for others: false keeps Update from taking it, and
            // the phase is already Idle, so this panel does not ask again.
            ReturnToIdle();
            return false;
    }
}

// Posting has to wait until the error code has been taken. Done in TakeStep, it would overwrite
// the pending error, and the authorisation would be taken in its place.
void StartPointPanel::OnTaken(std::int32_t code) {
    // The error panel then leads back to the authorisation.
    if (code == logon_code::kError) Scene().SetRequest(logon_code::kAuthorisation);
}

void StartPointPanel::DrawAnimations() {
    // Offset from the panel's place, so the animation slides along with it: at X 0 it is drawn at
    // 400, at X -100 at 300.
    cityAnimation_.Draw(
        {static_cast<std::int16_t>(X() + kAnimationX), static_cast<std::int16_t>(Y() + kAnimationY)}, 0,
        nullptr);
}

void StartPointPanel::DrawButtons() {
    back_.UpdateBottomLeft();
    next_.UpdateBottomRight();
}

void StartPointPanel::DrawSpriteSheet() {
    // Without a faction sheet the city is left out too. The city sheet is drawn second, so it lies
    // over the map.
    if (!factionSheet_) return;
    factionSheet_->Draw(X(), Y());
    if (shown_) citySheets_[RowOf(*shown_)].Draw(X(), Y());
}
