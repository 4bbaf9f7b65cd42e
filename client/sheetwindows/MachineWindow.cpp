/*
 * Fills the machine sheet from the own player's data and runs its reload and shield buttons.
 * OnAttached binds the controls into controls_, indexed by id minus kNameText, and Refresh does
 * nothing until every slot is filled and the window is shown. Refresh leaves out the names, which
 * RefreshHeader sets, so a new machine needs RefreshAfterBoarding as well. equipState_ gates both
 * buttons: an operation starts only from idle, and EndReload or ClearShieldChangePending brings
 * the state back. When a refresh finds no machine, the sheet hides itself.
 */
#include "client/sheetwindows/MachineWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/HudPort.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/RemainPercent.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiGauge.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr char16_t kEmptyField[] = u"-----";
constexpr std::uint32_t kShieldKind = 36;
constexpr std::uint32_t kGaugeMaximum = 100;
// The machine item's durability value that names the template its improvement came from.
constexpr std::size_t kImprovementSourceValue = 17;
constexpr std::int32_t kNoTemplate = -1;
constexpr std::uint32_t kFirstGradeKind = 8;

// A grade without an abbreviation shows the same dashes as an empty field.
std::u16string GradeText(std::int32_t grade) {
    std::u16string text;
    return GetGradeAbbreviation(grade, text) ? text : kEmptyField;
}

std::u16string Percent(std::int32_t value) { return platform::WideFormatString(u"%d%%", value); }

const KQC_PlayerUtility& Data() { return OwnPlayerData(); }

// The vehicle parameter is also a result: it is filled even when the template is unknown, so null
// alone does not tell that case from having no machine.
const VehicleTemplate* WornVehicleTemplate(SimpleItemInfo& vehicle) {
    if (!Data().GetWornVehicle(vehicle)) return nullptr;
    return Data().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
}

// Only the store's return value decides success; the separate result code is dropped.
bool ReadRecord(std::uint64_t itemId, KQ_ClientSimpleItem& record) {
    std::int32_t result = 0;
    return Data().ItemStore().GetItemInfo(result, itemId, record) == PlayerItemStore::kDone;
}

std::uint32_t TemplateOf(const SimpleItemInfo& info) {
    return static_cast<std::uint32_t>(info._item_template_id);
}

// The first shield among the mounted weapons.
bool FindMountedShield(KQ_ItemIDPack& shield) {
    SimpleItemInfo mounts;
    std::vector<KQ_ItemIDPack> mounted;
    // shield is written only on success, so a caller must not read it after false.
    if (!Data().GetWornVehicleContainer0(mounts) || !Data().GetContainerList(mounts._item_id, mounted))
        return false;
    const auto found = std::find_if(mounted.begin(), mounted.end(), [](const KQ_ItemIDPack& item) {
        return kqItemTemplateUtil::KindOf(item._templateID) == kShieldKind;
    });
    if (found == mounted.end()) return false;
    shield = *found;
    return true;
}

}  // namespace

void MachineWindow::OnAttached() {
    for (std::uint32_t i = 0; i < kControlCount; ++i) {
        // Ids run without a gap from kNameText, 200, to kShieldButton, 220, and the slot is the
        // distance from 200: kLoadGauge, 209, goes to slot 9. A new control has to keep the range
        // unbroken.
        const std::uint32_t id = kNameText + i;
        switch (id) {
            case kLoadGauge:
            case kBodyDamageGauge:
            case kAmmunitionGauge:
            case kWeaponDamageGauge:
            case kShieldDamageGauge:
                if (CUiGauge* gauge = Bind<CUiGauge>(id)) {
                    // With a range of 0 to 100, percentages go into the gauges unscaled.
                    gauge->SetRange(0, kGaugeMaximum);
                    controls_[i] = gauge;
                }
                break;
            case kReloadButton:
            case kShieldButton:
                controls_[i] = Bind<CUiButton>(id);
                break;
            default:
                // The assignment inside the condition is intended: it stores the control and tests
                // it. A failed bind leaves the slot null, and AllBound then stays false.
                if ((controls_[i] = Bind<CUiControl>(id))) controls_[i]->SetText(kEmptyField);
        }
    }
    Refresh();
}

bool MachineWindow::AllBound() const {
    return std::all_of(controls_.begin(), controls_.end(), [](const CUiControl* c) { return c != nullptr; });
}

void MachineWindow::SetText(std::uint32_t id, std::u16string_view text) const {
    if (CUiControl* control = Text(id)) control->SetText(text);
}

void MachineWindow::SetGauge(std::uint32_t id, std::uint32_t value) const {
    // The cast is unchecked, so pass gauge ids only; OnAttached bound those slots as CUiGauge.
    if (auto* gauge = static_cast<CUiGauge*>(Text(id))) gauge->SetValue(value);
}

void MachineWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) Refresh();
    if (code == ui_notify::kCommand && senderId == kReloadButton) StartReload();
    if (code == ui_notify::kCommand && senderId == kShieldButton) StartShieldChange();
    GameWindow::OnNotify(senderId, code, argument);
}

void MachineWindow::StartReload() {
    // The state changes only after the request has been accepted. A refused one leaves the sheet
    // idle and the button enabled, so the user can try again.
    if (!IsIdle() || !HudPort::Get().RequestReloadAmmunition()) return;
    equipState_ = kReloadRequested;
    SetReloadControlEnabled(false);
}

// The shield change marks the sheet pending and disables the button itself when its request goes out.
void MachineWindow::StartShieldChange() {
    if (IsIdle()) HudPort::Get().ChangeShieldEquip();
}

void MachineWindow::EndReload(bool succeeded) {
    // An answer that arrives while no reload is pending is ignored, so it cannot reset a shield
    // change in progress.
    if (!IsReloadPending()) return;
    equipState_ = kIdle;
    SetReloadControlEnabled(true);
    // RefreshWeapon redraws the weapon fields even on a hidden sheet, whereas Refresh stops there.
    if (succeeded)
        Refresh();
    else
        RefreshWeapon();
}

void MachineWindow::ClearShieldChangePending() {
    // A pending reload keeps its state here, while the shield button is enabled in either case.
    if (IsShieldChangePending()) equipState_ = kIdle;
    SetShieldControlEnabled(true);
}

void MachineWindow::SetReloadControlEnabled(bool enabled) {
    if (CUiControl* button = Text(kReloadButton)) button->SetEnabled(enabled);
}

void MachineWindow::SetShieldControlEnabled(bool enabled) {
    // Kept apart from the button, so IsShieldControlEnabled answers even when no button is bound.
    shieldControlEnabled_ = enabled;
    if (CUiControl* button = Text(kShieldButton)) button->SetEnabled(enabled);
}

void MachineWindow::SetRadarRange(std::int32_t metres) {
    // Stored before drawing, so that a later Refresh can show the range again without a new call.
    radarRangeMetres_ = metres;
    RefreshRadar();
}

void MachineWindow::RefreshRadar() {
    if (Text(kRadarText)) SetText(kRadarText, platform::WideFormatString(u"%dm", radarRangeMetres_));
}

void MachineWindow::HideForNoMachine() {
    // A sheet that is already hidden stops here, because the last step would otherwise take the
    // active state from some other window.
    if (!IsShown()) return;
    ShowEx(false, true, true);
    GameWindowRegistry::GetInstance().ActivateWindow(nullptr);
}

bool MachineWindow::KeepShownForMachine() {
    SimpleItemInfo vehicle;
    if (Data().GetWornVehicle(vehicle)) return true;
    HideForNoMachine();
    return false;
}

void MachineWindow::Refresh() {
    if (!AllBound() || !IsShown()) return;
    RefreshLoad();
    // False means the sheet has just hidden itself, so the remaining sections are skipped.
    if (!RefreshBodyDamage()) return;
    RefreshWeapon();
    RefreshShield();
    RefreshGrades();
    RefreshRadar();
}

void MachineWindow::RefreshAfterBoarding() {
    RefreshHeader();
    RefreshGrades();
    equipState_ = kIdle;
}

void MachineWindow::RefreshHeader() {
    if (!AllBound() || !KeepShownForMachine()) return;
    SimpleItemInfo vehicle;
    const VehicleTemplate* machine = WornVehicleTemplate(vehicle);
    if (!machine) return;
    SetText(kNameText, machine->displayName);
    SetText(kSecondNameText, machine->secondName);
    KQ_ClientSimpleItem record;
    const ItemTemplate* source = nullptr;
    // The size test must come before the read: 17 values end at index 16, so at least 18 are
    // needed. If any of these conditions fails, source stays null and the field shows dashes.
    if (ReadRecord(vehicle._item_id, record) && record._durability.size() > kImprovementSourceValue &&
        record._durability[kImprovementSourceValue] != kNoTemplate)
        source = Data().Registry().GetItemTemplate(
            static_cast<std::uint32_t>(record._durability[kImprovementSourceValue]));
    // The display name is preferred, with the second name standing in when it is empty.
    if (!source)
        SetText(kImprovementSourceText, kEmptyField);
    else
        SetText(kImprovementSourceText,
                source->displayName.empty() ? source->secondName : source->displayName);
}

void MachineWindow::RefreshLoad() {
    if (!AllBound()) return;
    SimpleItemInfo vehicle;
    const VehicleTemplate* machine = WornVehicleTemplate(vehicle);
    // Without a known machine the capacity is 0, and the text then ends in "/0".
    const std::uint64_t capacity = machine ? static_cast<std::uint32_t>(machine->value17) : 0;
    const auto current = static_cast<std::uint64_t>(GetCurrentLoad());
    // %I64u expects 64-bit arguments, which the casts guarantee. The gauge below works with values
    // narrowed to 32 bits.
    SetText(kLoadText, platform::WideFormatString(u"%I64u/%I64u", static_cast<unsigned long long>(current),
                                                  static_cast<unsigned long long>(capacity)));
    // The gauge takes the complement of ComputeRemainPercent, so a result of 25 sets it to 75. The
    // ammunition gauge does the same, while the weapon and shield damage fields use the result as
    // it is.
    SetGauge(kLoadGauge,
             static_cast<std::uint32_t>(100 - ComputeRemainPercent(static_cast<std::int32_t>(current),
                                                                   static_cast<std::int32_t>(capacity))));
}

bool MachineWindow::RefreshBodyDamage() {
    const std::int32_t damage = GetBodyDamagePercent();
    // -1 stands for no machine body and has to be caught before the cast to unsigned, which would
    // turn it into a huge gauge value.
    if (damage == -1) {
        HideForNoMachine();
        return false;
    }
    SetText(kBodyDamageText, Percent(damage));
    SetGauge(kBodyDamageGauge, static_cast<std::uint32_t>(damage));
    return true;
}

void MachineWindow::RefreshWeapon() {
    if (!AllBound()) return;
    SimpleItemInfo weapon;
    // No equipped weapon and an unknown template both end in null, and either way all five weapon
    // fields are blanked.
    const WeaponTemplate* weaponTemplate = Data().GetEquipWeaponSimpleItemInfo(weapon)
                                               ? Data().Registry().GetWeaponTemplate(TemplateOf(weapon))
                                               : nullptr;
    if (!weaponTemplate) {
        for (std::uint32_t id : {kWeaponNameText, kAmmunitionText, kWeaponDamageText})
            SetText(id, kEmptyField);
        SetGauge(kAmmunitionGauge, 0);
        SetGauge(kWeaponDamageGauge, 0);
        return;
    }
    SetText(kWeaponNameText, weaponTemplate->secondName);
    std::int32_t rounds = 0;
    // Ammunition and durability are queried separately, so a failure of one blanks only its own
    // text and gauge.
    if (Data().GetWeaponAmmunitionNumber(weapon._item_id, rounds)) {
        const auto magazine = static_cast<std::int32_t>(weaponTemplate->ammunitionCapacity);
        SetText(kAmmunitionText, platform::WideFormatString(u"%d/%d", rounds, magazine));
        SetGauge(kAmmunitionGauge, static_cast<std::uint32_t>(100 - ComputeRemainPercent(rounds, magazine)));
    } else {
        SetText(kAmmunitionText, kEmptyField);
        SetGauge(kAmmunitionGauge, 0);
    }
    std::int32_t durability = 0, maximum = 0;
    if (Data().GetWeaponDurabilityAndMax(weapon._item_id, durability, maximum)) {
        const std::int32_t percent = ComputeRemainPercent(durability, maximum);
        SetText(kWeaponDamageText, Percent(percent));
        SetGauge(kWeaponDamageGauge, static_cast<std::uint32_t>(percent));
    } else {
        SetText(kWeaponDamageText, kEmptyField);
        SetGauge(kWeaponDamageGauge, 0);
    }
}

// Relies on Refresh, its only caller, to have checked that the controls are bound and the sheet is
// shown.
void MachineWindow::RefreshShield() {
    KQ_ItemIDPack shield;
    const ItemTemplate* shieldTemplate =
        FindMountedShield(shield) ? Data().Registry().GetItemTemplate(shield._templateID) : nullptr;
    std::int32_t durability = 0, maximum = 0;
    if (!shieldTemplate) {
        SetText(kShieldNameText, kEmptyField);
        SetText(kShieldDamageText, kEmptyField);
        SetGauge(kShieldDamageGauge, 0);
        return;
    }
    SetText(kShieldNameText, shieldTemplate->secondName);
    Data().GetWeaponDurabilityAndMax(shield._itemID, durability, maximum);
    const std::int32_t percent = ComputeRemainPercent(durability, maximum);
    SetText(kShieldDamageText, Percent(percent));
    SetGauge(kShieldDamageGauge, static_cast<std::uint32_t>(percent));
}

void MachineWindow::RefreshGrades() {
    // Checked again here because RefreshAfterBoarding calls this method without going through
    // Refresh.
    if (!AllBound() || !KeepShownForMachine()) return;
    SimpleItemInfo vehicle;
    // KeepShownForMachine reads the machine into a local of its own, so it has to be fetched again
    // here.
    Data().GetWornVehicle(vehicle);
    KQ_ClientSimpleItem record;
    // The record is read only for a vehicle template, and the loop uses it only when this is true.
    const bool isVehicle = kqItemTemplateUtil::Instance().IsVehicleTemplate(TemplateOf(vehicle)) &&
                           ReadRecord(vehicle._item_id, record);
    for (std::uint32_t id = kFirstGradeText; id <= kLastGradeText; ++id) {
        // Text ids and improvement kinds advance together: texts 206, 207 and 208 show kinds 8, 9
        // and 10.
        const std::uint32_t kind = kFirstGradeKind + (id - kFirstGradeText);
        SetText(id, isVehicle ? GradeText(KQC_PlayerUtility::GetPackedImprovementValue(kind, record))
                              : kEmptyField);
    }
}
