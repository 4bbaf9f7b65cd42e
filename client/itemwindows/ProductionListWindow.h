#pragma once

#include <cstdint>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/playerdata/ProductionListRecords.h"

class CUiControl;
class CUiRadioGroup;

// A facility's products as the player data collects them: a group is its products and its category
// (`groupId`); a product carries its template, its name and whether the player's skills allow it
// (`value` 1).
using ProductGroup = ProductionGroup;
using ProductEntry = ProductionProductEntry;

// A category tab of a production list: its radio button, the product last chosen under it (-1 none) and
// the category it shows.
struct ProductionTab {
    std::int32_t tabId = 0;
    std::int32_t rememberedTemplate = -1;
    std::int32_t category = 0;
};

// What tells the four production lists apart.
struct ProductionListLayout {
    std::int32_t windowId;
    std::int32_t mainWindowId;
    std::int32_t previewWindowId;
    std::uint32_t nextButton, backButton;
    // The commands that refresh the list (first to last; 0, 0 none).
    std::uint32_t refreshFirst, refreshLast;
    // The fewest materials a product must take; the worn item of place 0 as the material source (else
    // the worn vehicle's cargo); the preview shown through the next frame's show TCB.
    std::size_t fewestMaterials;
    bool materialsFromPlace0;
    bool showsThroughTask;
    std::vector<ProductionTab> tabs;  // none: one entry keyed by the list's id, every group listed
};

// The second step of producing at a facility (213 machines, 223 clothes, 227 refining, 231 weapons): the
// facility's products the player can make, by category tab. Next looks for the chosen product's materials
// and opens the section's preview; back returns to the development window.
class ProductionListWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kList = 200, kTabs = 201, kFirstTab = 202;

    explicit ProductionListWindow(std::int32_t id);

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void Reset() override;
    void Refresh() override { RefreshList(); }

    void SetProductGroups(const std::vector<ProductGroup>& groups) { groups_ = groups; }
    void RefreshList();
    void OnListSelection(std::uint32_t senderId);
    void OpenPreview();
    void ReturnToMainWindow();

    const ItemRowListView& List() const { return list_; }
    const std::vector<ProductionTab>& Tabs() const { return tabs_; }

  private:
    void FillList();
    void AddProductRow(const ProductEntry& product);
    ProductionTab* CheckedTab();
    const ProductEntry* FindProduct(std::int32_t templateId) const;
    void ShowWindow(std::int32_t id);

    ItemRowListView list_;
    std::vector<ProductGroup> groups_;
    const ProductionListLayout& layout_;
    std::vector<ProductionTab> tabs_;
    CUiControl* nextButton_ = nullptr;
    CUiRadioGroup* tabGroup_ = nullptr;
    bool refreshing_ = false;
};

template <std::int32_t WindowId>
class ProductionListWindowOf final : public ProductionListWindow {
  public:
    static constexpr std::int32_t kId = WindowId;
    ProductionListWindowOf() : ProductionListWindow(WindowId) {}
};
using ProductionListWindow213 = ProductionListWindowOf<213>;
using ProductionListWindow223 = ProductionListWindowOf<223>;
using ProductionListWindow227 = ProductionListWindowOf<227>;
using ProductionListWindow231 = ProductionListWindowOf<231>;
