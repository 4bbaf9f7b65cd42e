/*
 * Lists the products a facility can make and hands the chosen one to its preview window. The same
 * code serves four windows, each described by one row of the layout table. The checked tab selects
 * the product group whose id equals the tab's category, and RefreshList fills the list from it.
 * Each tab entry keeps the template last chosen under it, so returning to a tab selects that
 * product again. OpenPreview gathers the materials and loads the preview before showing it;
 * ReturnToMainWindow leads back.
 */
#include "client/itemwindows/ProductionListWindow.h"

#include <algorithm>
#include <array>

#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/gamewindow/WindowTips.h"
#include "client/itemwindows/ProductPreviewWindow.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"

namespace {

constexpr std::uint32_t kListSelection = 256;
constexpr std::int32_t kAvailable = 1;
constexpr std::int32_t kProductSection = 1;
constexpr std::int32_t kRefiningCategory = 5;

ClientSession& Session() { return *GetClientSession(); }

// Numbers the tabs consecutively from kFirstTab, whatever the categories are: {0, 1, 3} puts
// category 3 on kFirstTab + 2. The -1 means that no product is remembered yet.
std::vector<ProductionTab> Tabs(std::initializer_list<std::int32_t> categories) {
    std::vector<ProductionTab> tabs;
    std::int32_t tabId = static_cast<std::int32_t>(ProductionListWindow::kFirstTab);
    for (std::int32_t category : categories) tabs.push_back({tabId++, -1, category});
    return tabs;
}

// Built on first use and kept until the program ends, so references to its rows stay valid. A
// refreshLast of 0, as for window 227, means no tab group; its single tab entry still holds the
// remembered product.
const std::array<ProductionListLayout, 4>& Layouts() {
    static const std::array<ProductionListLayout, 4> layouts = {{
        {213, 212, 214, 205, 206, 202, 204, 2, false, false, Tabs({0, 1, 3})},
        {223, 222, 224, 210, 211, 200, 209, 0, true, true, Tabs({13, 14, 15, 16, 17, 18, 19, 20})},
        {227, 226, 228, 201, 202, 0, 0, 0, false, false, {{200, -1, kRefiningCategory}}},
        {231, 230, 232, 209, 210, 202, 208, 0, false, false, Tabs({6, 7, 8, 9, 10, 11, 12})},
    }};
    return layouts;
}

const ProductionListLayout& LayoutOf(std::int32_t windowId) {
    for (const ProductionListLayout& layout : Layouts())
        if (layout.windowId == windowId) return layout;
    // An unknown id gets the first row, so callers always receive a layout.
    return Layouts().front();
}

}  // namespace

// tabs_ is the window's own copy, because remembered products are written into it while the shared
// layout stays constant.
ProductionListWindow::ProductionListWindow(std::int32_t id)
    : GameWindow(id), layout_(LayoutOf(id)), tabs_(layout_.tabs) {}

void ProductionListWindow::OnAttached() {
    nextButton_ = Bind<CUiControl>(layout_.nextButton);
    if (layout_.refreshLast != 0) {
        tabGroup_ = Bind<CUiRadioGroup>(kTabs);
        if (tabGroup_) tabGroup_->Select(kFirstTab, false, false);
    }
    list_.AttachByCategory(Bind<CUiListBox>(kList), nullptr, 0, ItemTip::kTemplateOnly);
}

void ProductionListWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            // The test against 0 matters for the window without tabs: its range would otherwise
            // match a sender id of 0.
            if (senderId >= layout_.refreshFirst && senderId <= layout_.refreshLast &&
                layout_.refreshLast != 0)
                RefreshList();
            if (senderId == layout_.nextButton) OpenPreview();
            if (senderId == layout_.backButton) ReturnToMainWindow();
            list_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            break;
        case kListSelection:
            OnListSelection(senderId);
            // Selection changes end here and are not passed to the base class.
            return;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

int ProductionListWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, list_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

// The tabs are left alone, so remembered products survive a reset.
void ProductionListWindow::Reset() {
    groups_.clear();
    list_.Clear();
}

// Points into tabs_, so the caller can store the remembered product through it. Null without a tab
// group, a checked button or an entry for that button.
ProductionTab* ProductionListWindow::CheckedTab() {
    if (!tabGroup_) return nullptr;
    const CUiRadioButton* checked = tabGroup_->GetChecked();
    if (!checked) return nullptr;
    const auto tab = std::find_if(tabs_.begin(), tabs_.end(), [checked](const ProductionTab& entry) {
        return entry.tabId == static_cast<std::int32_t>(checked->GetId());
    });
    return tab == tabs_.end() ? nullptr : &*tab;
}

void ProductionListWindow::RefreshList() {
    if (!list_.List()) return;
    // The list's own selection changes while it is refilled must not overwrite the remembered products.
    refreshing_ = true;
    FillList();
    refreshing_ = false;
    KQ_ItemIDPack selected;
    // Set here because OnListSelection ignores the notifications that arrive during the refill.
    if (nextButton_) nextButton_->SetEnabled(list_.GetSelectedItem(selected));
}

void ProductionListWindow::FillList() {
    if (layout_.refreshLast == 0) {
        // Without tabs the current selection itself is carried over, so it has to be read before
        // the list is cleared.
        KQ_ItemIDPack selected;
        list_.GetSelectedItem(selected);
        list_.Clear();
        for (const ProductGroup& group : groups_)
            for (const ProductEntry& product : group.entries) AddProductRow(product);
        list_.SortAttached();
        list_.SelectItem(selected);
        return;
    }
    // With no button checked the old rows stay; a checked tab without a matching group leaves the
    // list empty.
    if (!tabGroup_ || !tabGroup_->GetChecked()) return;
    list_.Clear();
    const ProductionTab* tab = CheckedTab();
    if (!tab) return;
    const auto group = std::find_if(groups_.begin(), groups_.end(), [tab](const ProductGroup& entry) {
        return entry.groupId == tab->category;
    });
    if (group == groups_.end()) return;
    for (const ProductEntry& product : group->entries) AddProductRow(product);
    list_.SortAttached();
    // The pack matches the rows from AddProductRow, which carry 0 and the template id.
    if (tab->rememberedTemplate != -1)
        list_.SelectItem({0, static_cast<std::uint32_t>(tab->rememberedTemplate)});
}

void ProductionListWindow::AddProductRow(const ProductEntry& product) {
    // Products with any other value get no row, so they can't be selected either.
    if (product.value != kAvailable) return;
    const auto templateId = static_cast<std::uint32_t>(product.templateId);
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    std::u16string text = product.name;
    // Vehicle names are looked up by template; other products keep the name in their entry.
    if (util.IsVehicleTemplate(templateId)) GetItemTemplateNameText(templateId, text);
    list_.AddItemWithText({0, templateId}, text, static_cast<char16_t>(util.GetListCode(templateId)));
}

// Stores the choice in the only entry of a window without tabs, otherwise in the checked tab's.
// Losing the selection disables the next button but keeps the remembered product.
void ProductionListWindow::OnListSelection(std::uint32_t senderId) {
    if (refreshing_) return;
    ProductionTab* tab = nullptr;
    if (layout_.refreshLast == 0) {
        tab = &tabs_.front();
    } else {
        if (senderId != kList) return;
        tab = CheckedTab();
        if (!tab) return;
    }
    KQ_ItemIDPack selected;
    const bool chosen = list_.GetSelectedItem(selected);
    if (nextButton_) nextButton_->SetEnabled(chosen);
    if (chosen) tab->rememberedTemplate = static_cast<std::int32_t>(selected._templateID);
}

// The pointer leads into groups_ and is valid only until the groups change. If a template is in
// several groups, the first one wins.
const ProductEntry* ProductionListWindow::FindProduct(std::int32_t templateId) const {
    for (const ProductGroup& group : groups_)
        for (const ProductEntry& product : group.entries)
            if (product.templateId == templateId) return &product;
    return nullptr;
}

void ProductionListWindow::OpenPreview() {
    KQ_ItemIDPack selected;
    if (list_.GetSelectedIndex() == ItemListView::kNoRow || !list_.GetSelectedItem(selected)) return;
    // Also guarantees that the same lookup further down, which is dereferenced directly, finds the
    // product.
    if (!FindProduct(static_cast<std::int32_t>(selected._templateID))) return;
    SimpleItemInfo source;
    const bool found = layout_.materialsFromPlace0 ? Session().GetWornSimpleItemInfo(0, source)
                                                   : Session().GetWornVehicleContainer1(source);
    std::vector<MaterialList> materials;
    // The order matters: the source's item id is used only once a source was found. All three
    // failures show the same message and leave this window open. With fewestMaterials at 2, a
    // single material list is refused; at 0 the count never fails.
    if (!found ||
        !Session().CollectProductionMaterials(source._item_id, selected._templateID, materials,
                                              kProductSection) ||
        materials.size() < layout_.fewestMaterials) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgNotEnoughMaterials,
                                   {.context = static_cast<std::uint32_t>(Id())});
        return;
    }
    Session().GetItemWindowState()->SetModeFour();
    ShowEx(false, true, true);
    if (auto* preview =
            GameWindowRegistry::GetInstance().Find<ProductPreviewWindow>(layout_.previewWindowId)) {
        // Reset comes first because it forgets the materials, and Refresh follows SetMaterials
        // because it fills the lists from them. Showing comes last, so the preview's shown
        // handling finds the product and the sex in place.
        preview->Reset();
        const std::int32_t row = list_.GetSelectedIndex();
        preview->SetProductName(list_.List()->GetItem(row)->text);
        preview->SetProduct(*FindProduct(static_cast<std::int32_t>(selected._templateID)));
        preview->SetMaterials(materials);
        preview->Refresh();
        preview->SetAvatarSex(Session().PlayerRecord().sex);
        ShowWindow(preview->Id());
    }
}

void ProductionListWindow::ReturnToMainWindow() {
    Session().GetItemWindowState()->SetModeTwo();
    ShowEx(false, true, true);
    if (GameWindow* main = GameWindowRegistry::GetInstance().GetWindow(layout_.mainWindowId)) {
        main->Refresh();
        ShowWindow(main->Id());
    }
}

// The direct way dereferences the window unchecked, so id must belong to a registered window; both
// callers look it up first.
void ProductionListWindow::ShowWindow(std::int32_t id) {
    if (layout_.showsThroughTask) {
        CreateShowWindowTcb(id, 1, 1, 0);
        return;
    }
    GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id);
    window->ShowEx(true, true, true);
    GameWindowRegistry::GetInstance().ActivateWindow(window);
}
