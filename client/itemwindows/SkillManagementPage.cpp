/*
 * Runs one page of a panel that shows player values, with an editable mode on each row. The modes
 * live in the session rather than in the page, as an edited list and a server list per group;
 * buttons change the edited list and the server list is only read here. Create builds the controls
 * and starts the edited list from the server's. Later commands arrive through OnNotify, which
 * changes the edited list and redraws the rows after a reset or reload. Edits stay local until
 * SendModes makes the requests.
 */
#include "client/itemwindows/SkillManagementPage.h"

#include <set>

#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiFactories.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/ui/widgets/UiStateButton.h"

namespace {

constexpr std::int32_t kSkillPage = 211;
constexpr std::uint32_t kWindowNode = 100;
constexpr std::uint32_t kLabelKind = 2;

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

SkillManagementPage::SkillManagementPage(std::int32_t id, std::span<const Row> rows,
                                         std::uint32_t firstRowNode, std::uint32_t lastRowNode,
                                         std::uint32_t ownTab, std::uint32_t otherPageButton,
                                         std::int32_t otherPage)
    : GameWindow(id),
      rows_(rows),
      firstRowNode_(firstRowNode),
      lastRowNode_(lastRowNode),
      ownTab_(ownTab),
      otherPageButton_(otherPageButton),
      otherPage_(otherPage) {}

// Together with ModeOfState this swaps 1 and 2: mode 2 shows state 1, and state 1 reads back as
// mode 2. A change to one mapping needs the same change in the other, or a click would store a
// mode the button does not show.
std::int32_t SkillManagementPage::StateOfMode(std::int32_t mode) {
    switch (mode) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        default:
            return 3;
    }
}

std::int32_t SkillManagementPage::ModeOfState(std::int32_t state) {
    switch (state) {
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return state;
    }
}

// Static and without arguments because the edited modes of both pages sit in the session, so no
// page object has to supply them.
void SkillManagementPage::SendModes() {
    CreateChangeSkillManagement();
    CreateChangeStatusManagement();
    HideWindow(kSkillPage);
}

void SkillManagementPage::Create() {
    const CUiLayout* layout = CUiLayoutRegistry::GetInstance().FindLayout(static_cast<std::uint32_t>(Id()));
    if (layout) {
        const_cast<CUiLayout*>(layout)->BuildWindowNode(*this);
        for (const auto& node : layout->children) {
            if (!node) continue;
            // The skill page passes 207 as its first row node, so its nodes 200 to 206 are built
            // as described and 207 to 275 are row nodes. A node outside these ranges, other than
            // 100, is not built.
            const bool described = node->id == kWindowNode || (node->id >= 200 && node->id < firstRowNode_);
            const bool row = node->id >= firstRowNode_ && node->id <= lastRowNode_;
            if (described || (row && node->kind == kLabelKind)) {
                node->Build(*this);
            } else if (row) {
                if (CUiStateButton* button =
                        UiCreateStateButton(this, node->style, node->id, node->spriteSet, node->text, node->x,
                                            node->y, node->width, node->height, node->font))
                    button->SetColor(node->colour);
            }
        }
    }
    // Comes after the nodes are built, so that the page's controls exist by then. It also runs
    // when no layout was found; the page then has no rows to show, but its edited modes are still
    // loaded.
    OnAttached();
    ReloadFromServer();
}

void SkillManagementPage::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == otherPageButton_) {
            SwitchToOtherPage();
        } else if (senderId == kReset) {
            ResetAllModes();
            ShowValues();
        } else if (senderId == kReload) {
            ReloadFromServer();
            ShowValues();
        } else if (senderId == kSend) {
            SendModes();
        } else {
            // Any other sender lands here, including controls that belong to no row; SetRowMode
            // ignores an id that no row uses.
            SetRowMode(senderId);
        }
    } else if (code == ui_notify::kShown && senderId == GetId()) {
        // Done at every show, because the selector may still stand on the other page's member from
        // the last switch.
        if (auto* selector = dynamic_cast<CUiRadioGroup*>(FindChild(kPageSelector)))
            selector->SelectAndNotify(ownTab_, false);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

// Returns a pointer into the session's own data, so a write through it is the edit itself. An
// unknown group gives null, which callers must test.
std::vector<std::int32_t>* SkillManagementPage::EditedModes(std::int32_t group) const {
    if (group == kStatusGroup) return &Session().Status().statuses.localFlags;
    auto& types = Session().Skills().types;
    return group >= 0 && static_cast<std::size_t>(group) < types.size() ? &types[group].localFlags : nullptr;
}

// Accepts exactly the same groups as EditedModes. ReloadFromServer relies on this: it tests only
// the edited pointer and then dereferences this one.
std::vector<std::int32_t>* SkillManagementPage::ServerModes(std::int32_t group) const {
    if (group == kStatusGroup) return &Session().Status().statuses.serverFlags;
    auto& types = Session().Skills().types;
    return group >= 0 && static_cast<std::size_t>(group) < types.size() ? &types[group].serverFlags : nullptr;
}

std::int32_t* SkillManagementPage::EditedMode(const Row& row) const {
    std::vector<std::int32_t>* modes = EditedModes(row.group);
    // A negative index becomes a huge unsigned number in the cast and fails the size test like any
    // index past the end.
    return modes && static_cast<std::size_t>(row.index) < modes->size() ? &(*modes)[row.index] : nullptr;
}

// A group or index the session has no value for counts as 0, so the row still shows a number and
// the total stays usable.
std::int32_t SkillManagementPage::ValueOf(const Row& row) const {
    const auto index = static_cast<std::size_t>(row.index);
    if (row.group == kStatusGroup) {
        const auto& values = Session().Status().statuses.values;
        return index < values.size() ? values[index] : 0;
    }
    const auto& types = Session().Skills().types;
    if (row.group < 0 || static_cast<std::size_t>(row.group) >= types.size()) return 0;
    const auto& values = types[row.group].values;
    return index < values.size() ? static_cast<std::int32_t>(values[index]) : 0;
}

void SkillManagementPage::ReloadFromServer() {
    // The set makes each group be handled once, however many rows share it; the 23 skill rows come
    // down to groups 0, 1 and 2.
    std::set<std::int32_t> groups;
    for (const Row& row : rows_) groups.insert(row.group);
    // Copies the whole list, so the edited list also takes the server list's length and the
    // entries no row shows, such as index 2 of skill group 0.
    for (std::int32_t group : groups)
        if (std::vector<std::int32_t>* edited = EditedModes(group)) *edited = *ServerModes(group);
}

void SkillManagementPage::ResetAllModes() {
    std::set<std::int32_t> groups;
    for (const Row& row : rows_) groups.insert(row.group);
    // Keeps the list's length and zeroes every entry, those without a row included.
    for (std::int32_t group : groups)
        if (std::vector<std::int32_t>* edited = EditedModes(group)) edited->assign(edited->size(), 0);
}

void SkillManagementPage::ShowValues() {
    // Summed in 64 bits from the values alone; the modes do not affect it.
    std::int64_t total = 0;
    for (const Row& row : rows_) {
        const std::int32_t value = ValueOf(row);
        total += value;
        if (CUiControl* label = FindChild(row.label)) label->SetText(FormatValue(value));
        const std::int32_t* mode = EditedMode(row);
        if (auto* button = dynamic_cast<CUiStateButton*>(FindChild(row.button)))
            button->SetValue(StateOfMode(mode ? *mode : 0), true);
    }
    if (CUiControl* label = FindChild(kTotal)) label->SetText(FormatValue(total));
}

void SkillManagementPage::SetRowMode(std::uint32_t buttonId) {
    for (const Row& row : rows_) {
        if (row.button != buttonId) continue;
        const auto* button = dynamic_cast<const CUiStateButton*>(FindChild(buttonId));
        std::int32_t* mode = EditedMode(row);
        // Reads the state the button already has after the click, so no redraw is needed.
        if (button && mode) *mode = ModeOfState(button->GetValue());
    }
}

void SkillManagementPage::SwitchToOtherPage() {
    GameWindow* other = GameWindowRegistry::GetInstance().GetWindow(otherPage_);
    if (!other) return;
    ShowEx(false, false, true);
    // The other page takes over this one's place and size, so the panel seems to change its
    // content without moving.
    const UiRect place = GetScreenRect();
    other->SetPosition(place.x, place.y);
    other->SetSize(place.width, place.height);
    other->ShowEx(true, false, true);
    GameWindowRegistry::GetInstance().ActivateWindow(other);
}
