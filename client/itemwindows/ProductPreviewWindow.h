#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/gamewindow/AmountSelector.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/WindowControls.h"
#include "client/itemwindows/ProductionListWindow.h"
#include "client/playerdata/ProductionListRecords.h"

class CUiControl;
class CUiLabel;

// What tells the four product previews apart: the production section, the list window back returns to,
// the produce and back buttons and the two material lists (list, count label, tooltip source).
struct ProductPreviewLayout {
    std::int32_t windowId;
    std::int32_t section;
    std::int32_t listWindowId;
    std::uint32_t produceButton, backButton;
    std::uint32_t list1, count1;
    std::int32_t tooltip1;
    std::uint32_t list2, count2;
    std::int32_t tooltip2;
};

// The third step of producing at a facility (214 machines, 224 clothes, 228 refining, 232 weapons): the
// product chosen in the production list with its picture and name, and one list of the player's candidate
// stacks per material. Produce sends the produce request with the chosen stacks and closes; back returns to
// the list.
class ProductPreviewWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kPicture = 201, kName = 202;

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    // The buttons work again and the materials are forgotten.
    void Reset() override;
    // Both lists refilled from the first two materials' candidates.
    void Refresh() override;
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }
    void ReloadThumbnails() override;

    void SetProductName(std::u16string_view text);
    void SetProduct(const ProductEntry& product) { product_ = product; }
    void SetMaterials(const std::vector<MaterialList>& materials) { materials_ = materials; }
    // The avatar's sex for the clothes preview (224); the other previews show no avatar.
    virtual void SetAvatarSex(std::int32_t /*sex*/) {}

    void Produce();
    void Back();

    std::int32_t Section() const { return layout_.section; }
    std::int32_t ColourIndex() const { return colourIndex_; }
    const ItemTableView& List1() const { return list1_; }
    const ItemTableView& List2() const { return list2_; }
    const std::vector<MaterialList>& Materials() const { return materials_; }

  protected:
    explicit ProductPreviewWindow(std::int32_t id);

    virtual void OnShown();
    // The stacks chosen for the request, list 1's first; false when a list to be read has no candidate
    // selected. The machine list reads both lists, the weapon list only the first.
    virtual bool ChooseMaterials(std::vector<const MaterialSelection*>& chosen) const;
    virtual std::uint32_t ProductNumber() const { return 1; }
    // A last check of the chosen stacks; false sends nothing.
    virtual bool AcceptsChoice(const std::vector<const MaterialSelection*>& /*chosen*/) { return true; }
    virtual std::uint8_t FlagByte() const { return 0; }
    virtual void ShowListWindow();

    // The candidate of any material whose item id the list's selected row carries; null without one.
    const MaterialSelection* SelectedCandidate(const ItemTableView& list) const;
    void FillList(ItemTableView& list, const MaterialList& candidates);
    void SelectFirstRows();

    const ProductPreviewLayout& layout_;
    ProductEntry product_;
    std::vector<MaterialList> materials_;
    std::int32_t colourIndex_ = 0;
    ImageBinding picture_;
    ItemTableView list1_;
    ItemTableView list2_;
    CUiLabel* nameLabel_ = nullptr;
    CUiControl* produceButton_ = nullptr;
    CUiControl* backButton_ = nullptr;
};

// The machine preview (214): both materials are required; clearing it also empties its lists.
class ProductPreviewWindow214 final : public ProductPreviewWindow {
  public:
    static constexpr std::int32_t kId = 214;
    ProductPreviewWindow214() : ProductPreviewWindow(kId) {}
    void Reset() override;
};

// The weapon preview (232): one material, list 1 only.
class ProductPreviewWindow232 final : public ProductPreviewWindow {
  public:
    static constexpr std::int32_t kId = 232;
    ProductPreviewWindow232() : ProductPreviewWindow(kId) {}

  private:
    bool ChooseMaterials(std::vector<const MaterialSelection*>& chosen) const override;
};

// The refining preview (228): how many products to make, at most what the candidates allow and the
// product's stack holds; list 2 is read only for a product of exactly two materials. Every change of the
// amount marks the stacks that fall short of it.
class ProductPreviewWindow228 final : public ProductPreviewWindow {
  public:
    static constexpr std::int32_t kId = 228;
    static constexpr std::uint32_t kSlider = 203, kAmountField = 205, kPlusOne = 206, kMinusOne = 207,
                                   kPlusTen = 208, kPlusHundred = 209, kToMinimum = 210, kToMaximum = 211,
                                   kMaximumLabel = 212;

    ProductPreviewWindow228() : ProductPreviewWindow(kId) {}
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    const AmountSelector& Amount() const { return amount_; }

  private:
    void OnShown() override;
    bool ChooseMaterials(std::vector<const MaterialSelection*>& chosen) const override;
    std::uint32_t ProductNumber() const override { return static_cast<std::uint32_t>(amount_.GetValue()); }
    void ApplyAmount();

    AmountSelector amount_;
};
