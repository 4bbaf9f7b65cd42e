#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/files/UiLayoutNode.h"

// One window of a layout file: the window's own node, its name and its controls' nodes in file order,
// one level deep. A child slot is empty where the file gave a kind no node class has.
class CUiLayout : public CUiLayoutNode {
  public:
    CUiLayout() : CUiLayoutNode(1) {}

    // The window created from the layout's own node, then one control per child in order; the window.
    CUiControl* Build(CUiWindow& window) override;
    // Creates the window alone: font, colour, size limits, open and close sounds.
    void BuildWindowNode(CUiWindow& window);
    // Every child of the id, in order; the control built last, null when no child has the id.
    CUiControl* BuildNode(CUiWindow& window, uint32_t nodeId);
    // The first child of the id, or null.
    const CUiLayoutNode* FindNode(uint32_t nodeId) const;

    std::u16string windowName;
    std::vector<std::unique_ptr<CUiLayoutNode>> children;

  protected:
    // The child count sizes nothing: a child kind that cannot be read ends the list. Empty slots are
    // not written.
    void Fields(UiLayoutIo& io) override;
};
