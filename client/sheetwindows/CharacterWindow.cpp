/*
 * Fills the character sheet from the session, the game state and the money and load queries, and
 * keeps its picture of the character drawn. The shown notice builds the model and runs the full
 * refresh, while the narrower refreshes let a caller update just the money, the stats or the load.
 * Each refresh reads its source anew and writes through one helper that looks the control up by
 * id, so no field value is cached here. The hidden notice releases the model.
 */
#include "client/sheetwindows/CharacterWindow.h"

#include <array>

#include "client/core/GameState.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/masterdata/records/AccountTemplates.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemDataLoad.h"
#include "client/ui/UiText.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr char16_t kEmptyField[] = u"-----";
constexpr std::uint32_t kFactionBits = 0xff000000, kFirstFaction = 0x1000000, kSecondFaction = 0x2000000;
constexpr std::int32_t kDressUpWindow = 255;
constexpr std::uint32_t kPictureStyle = 0x1000;

// The stat number also serves as the index into the status values and the clothes bonuses, so the
// table must stay within the three bonuses that RefreshStats holds.
struct StatRow {
    std::uint32_t control;
    std::int32_t stat;
    const char16_t* name;
};
constexpr std::array<StatRow, 3> kStats = {{
    {CharacterWindow::kStrengthText, 0, u"Strength"},
    {CharacterWindow::kSpiritText, 1, u"Spirit"},
    {CharacterWindow::kLuckText, 2, u"Luck"},
}};

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

const char16_t* CharacterWindow::GetStatName(std::int32_t stat) {
    for (const StatRow& row : kStats)
        if (row.stat == stat) return row.name;
    return nullptr;
}

// A negative number brings its own minus sign, so only the positive form writes a sign: 12 with -2
// gives "12 (-2) ". A bonus of 0 shows the value alone.
std::u16string CharacterWindow::FormatStat(std::int32_t value, std::int32_t bonus) {
    if (bonus > 0) return platform::WideFormatString(u"%d (+%d) ", value, bonus);
    if (bonus < 0) return platform::WideFormatString(u"%d (%d) ", value, bonus);
    return platform::WideFormatString(u"%d", value);
}

void CharacterWindow::OnAttached() {
    if (CUiControl* picture = Bind<CUiControl>(kPicture)) {
        picture->SetStyle(picture->GetStyle() | kPictureStyle);
        picture_.Attach(picture);
    }
    Bind<CUiControl>(kDressUpButton);
    // The loop relies on the text ids being consecutive, from 202 to 212; an id added between them
    // is filled with the dashes too.
    for (std::uint32_t id = kNameText; id <= kLoadText; ++id)
        if (CUiControl* text = Bind<CUiControl>(id)) text->SetText(kEmptyField);
}

void CharacterWindow::SetText(std::uint32_t id, std::u16string_view text) {
    // A field that the layout lacks is skipped, so the refreshes need no checks of their own.
    if (CUiControl* control = FindChild(id)) control->SetText(text);
}

void CharacterWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) {
        // Built first, so that the redraw queued at the end of Refresh has a model to draw.
        picture_.BuildModel();
        Refresh();
    } else if (code == ui_notify::kHidden) {
        picture_.ReleaseModel();
    } else if (code == ui_notify::kCommand && senderId == kDressUpButton) {
        // The dress-up window names items from the item data, so the data is ensured before that
        // window is requested.
        EnsureItemDataLoaded();
        CreateShowWindowTcb(kDressUpWindow, 1, 1, 0);
    } else if (code == ui_notify::kDragBegun && senderId == kPicture) {
        picture_.BeginTurning(kPicture);
    } else if (code == ui_notify::kFrame && IsShown()) {
        picture_.EachFrame();
        CreateReloadPictureCharaTcb(kId, 0);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

// The name and faction are filled here too, so that a sheet shown before the session fills them is whole.
void CharacterWindow::Refresh() {
    // The team field is left alone by the whole refresh; SetTeamName fills it.
    SetNameAndFaction();
    RefreshMoney();
    RefreshAll();
    RefreshValues();
    CreateReloadThumbnailsTcb(kId);
}

void CharacterWindow::RefreshAll() {
    RefreshStats();
    RefreshRank();
    RefreshCounters();
}

void CharacterWindow::SetNameAndFaction() {
    SetText(kNameText, Session().PlayerRecord().name);
    // Without a game state or an own player the faction is 0, which ends in the empty field.
    const PlayerObject* own = FindGameState() ? GetGameState()->GetOwnPlayer() : nullptr;
    const std::uint32_t faction = own ? own->TestFlags(kFactionBits) : 0;
    // The bits are compared for equality, so 0x3000000, with both factions set, matches neither
    // and shows the dashes.
    SetText(kFactionText, faction == kFirstFaction    ? u"TS"
                          : faction == kSecondFaction ? u"VORN"
                                                      : kEmptyField);
}

void CharacterWindow::SetTeamName(const std::u16string& name) {
    // The choice yields a temporary string, which lives until SetText returns; the view passed
    // must not be kept beyond the call.
    SetText(kTeamText, name.empty() ? kEmptyField : name);
}

void CharacterWindow::RefreshMoney() {
    std::uint64_t amount = 0;
    // A failed query shows the dashes, which keeps an unknown amount apart from a carried amount
    // of 0.
    if (!GetCarriedMoney(amount)) {
        SetText(kMoneyText, kEmptyField);
        return;
    }
    std::u16string text;
    UiFormatGroupedNumber(text, static_cast<std::int64_t>(amount));
    SetText(kMoneyText, text);
}

void CharacterWindow::RefreshStats() {
    std::array<std::int32_t, 3> bonuses{};
    Session().SumWornClothesValues(bonuses[0], bonuses[1], bonuses[2]);
    const auto& values = Session().Status().statuses.values;
    for (const StatRow& row : kStats) {
        const auto index = static_cast<std::size_t>(row.stat);
        // The status values may be shorter than the table, and a missing one counts as 0. A value
        // of 12 with clothes worth 3 shows as "12 (+3) ".
        SetText(row.control, FormatStat(index < values.size() ? values[index] : 0, bonuses[index]));
    }
}

void CharacterWindow::RefreshRank() {
    const RankNameInfo* rank = Session().Registry().GetRankName(Session().Rank().Rank());
    // A rank that has no entry in the registry is shown as "Unknown".
    SetText(kRankText, rank ? rank->name.view() : std::u16string_view(u"Unknown"));
}

void CharacterWindow::RefreshCounters() {
    // Both sums are taken from one copy, so that the two counters belong to the same state.
    const StatusValues counters = Session().StatusValueList();
    SetText(kFirstCounterText, platform::WideFormatString(u"%d", counters.GetSum02()));
    SetText(kSecondCounterText, platform::WideFormatString(u"%d", counters.GetSum13()));
}

void CharacterWindow::RefreshValues() {
    // The I64u format reads 64-bit arguments, and the casts make both numbers exactly that width.
    // A load of 150 with a capacity of 2000 shows as "150/2000".
    SetText(kLoadText,
            platform::WideFormatString(u"%I64u/%I64u", static_cast<unsigned long long>(GetCharacterCounter()),
                                       static_cast<unsigned long long>(ComputeCarryCapacity())));
}

void CharacterWindow::RenderPicture(std::int32_t flag) {
    // A picture task that arrives after hiding draws nothing, as the model is released by then.
    if (IsShown()) picture_.Render(flag != 0);
}
