#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/files/UiLayoutNode.h"

// The node kinds of a layout file, each with its extra fields and the control it builds.

class CUiLabelNode : public CUiLayoutNode {
  public:
    CUiLabelNode() : CUiLayoutNode(2) {}
    CUiControl* Build(CUiWindow& window) override;
};

// The button family carries the minimum and maximum size in its record.
class CUiButtonNode : public CUiLayoutNode {
  public:
    CUiButtonNode() : CUiLayoutNode(3) {}
    CUiControl* Build(CUiWindow& window) override;

  protected:
    explicit CUiButtonNode(uint32_t kind) : CUiLayoutNode(kind) {}
    void Fields(UiLayoutIo& io) override;
    // The click sound: sound 1 of the chosen set, when there is one.
    void ApplyClickSound(CUiControl& button) const;
};

// One of the window's frame buttons: its position is the frame's, and its size limits are not used.
class CUiFrameButtonNode : public CUiButtonNode {
  public:
    CUiFrameButtonNode() : CUiButtonNode(4) {}
    CUiControl* Build(CUiWindow& window) override;
};

class CUiButtonExNode : public CUiButtonNode {
  public:
    CUiButtonExNode() : CUiButtonNode(5) {}
    CUiControl* Build(CUiWindow& window) override;

    uint16_t buttonChar = 0;

  protected:
    void Fields(UiLayoutIo& io) override;
};

class CUiCheckButtonNode : public CUiButtonNode {
  public:
    CUiCheckButtonNode() : CUiButtonNode(6) {}
    CUiControl* Build(CUiWindow& window) override;

  protected:
    explicit CUiCheckButtonNode(uint32_t kind) : CUiButtonNode(kind) {}
};

class CUiRadioGroupNode : public CUiLayoutNode {
  public:
    CUiRadioGroupNode() : CUiLayoutNode(7) {}
    CUiControl* Build(CUiWindow& window) override;

  protected:
    explicit CUiRadioGroupNode(uint32_t kind) : CUiLayoutNode(kind) {}
};

class CUiRadioButtonNode : public CUiCheckButtonNode {
  public:
    CUiRadioButtonNode() : CUiCheckButtonNode(8) {}
    CUiControl* Build(CUiWindow& window) override;

    uint32_t groupId = 0;

  protected:
    void Fields(UiLayoutIo& io) override;
};

class CUiEditBoxNode : public CUiLayoutNode {
  public:
    CUiEditBoxNode() : CUiLayoutNode(9) {}
    CUiControl* Build(CUiWindow& window) override;

    // 0: no limit.
    int16_t maxTextLength = 0;

  protected:
    explicit CUiEditBoxNode(uint32_t kind) : CUiLayoutNode(kind) {}
    void Fields(UiLayoutIo& io) override;
};

// The text is the starting number in decimal.
class CUiNumberEditNode : public CUiEditBoxNode {
  public:
    CUiNumberEditNode() : CUiEditBoxNode(10) {}
    CUiControl* Build(CUiWindow& window) override;
};

// The record holds three item-layout slots but the second value fills two of them: the third slot is
// read into value 2 as well and written from it, so value 3 always stays 0.
class CUiListBoxNode : public CUiLayoutNode {
  public:
    CUiListBoxNode() : CUiLayoutNode(11) {}
    CUiControl* Build(CUiWindow& window) override;

    uint32_t highlightSpriteSet = 0;
    int16_t itemHeight = 20;
    // Exactly 1 makes a scroll bar.
    int32_t scrollBarFlag = 1;
    // Value 1 of 0 sets no item layout.
    int16_t itemLayout1 = 0, itemLayout2 = 0, itemLayout3 = 0;
    int32_t itemLayout4 = 0;

  protected:
    explicit CUiListBoxNode(uint32_t kind) : CUiLayoutNode(kind) {}
    void Fields(UiLayoutIo& io) override;
};

// Builds nothing: the window reads these list-box values and builds its list view itself.
class CUiListViewNode : public CUiListBoxNode {
  public:
    CUiListViewNode() : CUiListBoxNode(12) {}
    CUiControl* Build(CUiWindow&) override { return nullptr; }
};

class CUiClickAreaNode : public CUiLayoutNode {
  public:
    CUiClickAreaNode() : CUiLayoutNode(13) {}
    CUiControl* Build(CUiWindow& window) override;

  protected:
    explicit CUiClickAreaNode(uint32_t kind) : CUiLayoutNode(kind) {}
};

class CUiFillBoxNode : public CUiClickAreaNode {
  public:
    CUiFillBoxNode() : CUiClickAreaNode(14) {}
    CUiControl* Build(CUiWindow& window) override;
};

class CUiScrollBarNode : public CUiLayoutNode {
  public:
    CUiScrollBarNode() : CUiLayoutNode(15) {}
    CUiControl* Build(CUiWindow& window) override;

    uint32_t thumbSpriteSet = 0;
    int16_t rangeMin = 0, rangeMax = 0;
    // Non-zero: vertical.
    uint32_t orientation = 0;

  protected:
    void Fields(UiLayoutIo& io) override;
};

class CUiGaugeNode : public CUiLayoutNode {
  public:
    CUiGaugeNode() : CUiLayoutNode(16) {}
    CUiControl* Build(CUiWindow& window) override;

    int16_t rangeMin = 0, rangeMax = 0;

  protected:
    void Fields(UiLayoutIo& io) override;
};

struct UiRadioListOption {
    uint32_t id = 0;
    std::u16string text;
    bool operator==(const UiRadioListOption&) const = default;
};

// The option count sizes nothing: reading stops at the first option that fails.
class CUiRadioListNode : public CUiRadioGroupNode {
  public:
    CUiRadioListNode() : CUiRadioGroupNode(17) {}
    CUiControl* Build(CUiWindow& window) override;

    std::vector<UiRadioListOption> options;

  protected:
    void Fields(UiLayoutIo& io) override;
};

class CUiImageNode : public CUiLayoutNode {
  public:
    CUiImageNode() : CUiLayoutNode(18) {}
    CUiControl* Build(CUiWindow& window) override;
};

class CUiGridNode : public CUiLayoutNode {
  public:
    CUiGridNode() : CUiLayoutNode(19) {}
    CUiControl* Build(CUiWindow& window) override;

    uint32_t secondSpriteSet = 0;
    uint32_t cellSpriteSet = 0;
    int16_t cellWidth = 15, cellHeight = 15;
    // Carried in the file, used by nothing.
    int16_t spareValue = 1;

  protected:
    void Fields(UiLayoutIo& io) override;
};

// The node class of a child kind, 2 to 19; null for any other kind.
std::unique_ptr<CUiLayoutNode> UiMakeLayoutNode(uint32_t kind);
