#pragma once

// What the shop's buy window (269) and sell window (270) share: the amount selector that keeps the
// window's total, the list of the shop's rows, the shop-type picture, the row colours and the answers to
// the notifications of these controls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/gamewindow/AmountSelector.h"
#include "client/gamewindow/ItemListView.h"

namespace shop {

inline constexpr std::uint32_t kNormalRow = 0xff000000;
inline constexpr std::uint32_t kUnavailableRow = 0xff8888ff;
// Type 1 sells machines; type 8 buys nothing from the player.
inline constexpr std::uint32_t kVehicleShop = 1;
inline constexpr std::uint32_t kBuysNothing = 8;
inline constexpr std::int32_t kNoType = -1;

// The picture of the shop-type indicator (1 to 9), -1 for a type without one.
std::int32_t ShopTypePictureIndex(std::int32_t shopType);
// Whether the tab button to the other shop window shows for the type: 1 shown, 0 hidden, -1 left as it is.
std::int32_t OtherTabShown(std::int32_t shopType);
// amount x unit price; false when the product does not fit 64 bits (such a total is never paid).
bool CheckedTotal(std::uint64_t amount, std::uint64_t unitPrice, std::uint64_t& total);
// The grouped digits of an amount of money.
std::u16string MoneyText(std::uint64_t amount);

// A shop window's deal total: the amount times the unit price as a checked product; 0 and overflowed when
// it does not fit, its label showing "-----" then.
struct DealTotal {
    std::uint64_t value = 0;
    bool overflowed = false;

    void Update(std::uint64_t amount, std::uint64_t unitPrice, CUiLabel* label);
};

}  // namespace shop

// The amount selector of a shop window: each change the window's buttons make also recomputes its total,
// and "to maximum" asks the window for the maximum first.
class ShopAmountSelector : public AmountSelector {
  public:
    std::function<void()> changed;
    std::function<std::uint64_t()> maximum;

    // The six step buttons work while there is something to deal, the deal button while the amount is
    // above 0.
    void ShowAmountState(CUiControl* dealButton);

    void SetToMaximum() override;
    void SetToMinimum() override;
    void AddTen() override;
    void AddHundred() override;

  private:
    void Changed() const;
};

// A shop window's list: a two- or three-column list view whose rows stand for entries of the window's own
// vector. The first cell carries the template's kind group (the key of the category orders), the second
// the entry's index.
class ShopListView : public ItemListView {
  public:
    void AddRow(const std::vector<std::u16string>& cells, std::uint32_t group, char16_t icon,
                std::uint32_t colour, std::size_t entry);
    void Clear();
    // The entry of the row, -1 for none.
    std::int32_t EntryAt(std::int32_t row) const;
    std::int32_t SelectedEntry() const { return EntryAt(GetSelectedIndex()); }
    // The row showing the entry, else row 0.
    void SelectEntry(std::int32_t entry);
    // The tooltips are the windows' own.
    void OnListNotify(std::uint32_t, std::int32_t) override {}
};

// What the shop's buy and sell windows do alike on the notifications of the controls they share: a step
// button of the amount selector, the amount slider and the typed amount recompute the total, a new
// selection in the list is the window's to answer, showing the window sets its shown state and hiding it
// empties the list.
class ShopDealNotifications {
  public:
    // The ids of the window's list, amount slider and amount field.
    struct ControlIds {
        std::uint32_t list, slider, field;
    };

    explicit ShopDealNotifications(ControlIds ids) : ids_(ids) {}
    virtual ~ShopDealNotifications() = default;

  protected:
    void HandleDealNotify(std::uint32_t senderId, std::uint32_t code);
    virtual void OnSelectionChanged() = 0;
    virtual void UpdateTotal() = 0;
    virtual void UpdateShownState() = 0;

    ShopAmountSelector selector_;
    ShopListView list_;

  private:
    ControlIds ids_;
};
