#pragma once

#include "client/ui/UiTextPanel.h"

// The two tip popups all windows share. Their lines come with the item tooltips; until then they are
// empty panels.
class StatusTip : public CUiTextPanel {
  public:
    StatusTip() : CUiTextPanel("ipst") {}
};

class ItemTip : public CUiTextPanel {
  public:
    ItemTip() : CUiTextPanel("wtip") {}
};
