#pragma once

#include <cstdint>
#include <memory>

class CUiControl;
class CUiListView;
class CUiWindow;

// Builds the window's controls for its id from the layout registry: the whole layout for most ids, the
// window node and chosen nodes (with list views where the layout only marks a place) for some, nothing for
// 200. True when the id has a case; false for an id without one or above 308.
bool BuildWindowLayout(CUiWindow& window, std::int32_t id);

// The control joins the window's children; when the window's layout has the node, it is created from the
// node's place and look, with the node's item layout, item height and font. Answers the control.
CUiControl* PlaceControlAtNode(CUiWindow& window, std::uint32_t nodeId, std::unique_ptr<CUiControl> control);

// The list views of the item windows, each placed at the node with the standard scroll bar and highlight.
CUiListView* AddMaterialList(CUiWindow& window, std::uint32_t nodeId);
CUiListView* AddPriceList(CUiWindow& window, std::uint32_t nodeId);
CUiListView* AddPriceStockList(CUiWindow& window, std::uint32_t nodeId);
CUiListView* AddCountListPlain(CUiWindow& window, std::uint32_t nodeId, bool scrollBar);
CUiListView* AddCountList(CUiWindow& window, std::uint32_t nodeId, bool scrollBar);

// The width the toolkit's scroll bar takes from a list's client width.
inline constexpr std::int16_t kListScrollBarWidth = 16;
