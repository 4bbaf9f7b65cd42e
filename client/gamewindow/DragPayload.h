#pragma once

#include <cstdint>

#include "client/ui/widgets/UiDragObject.h"

// What a drag inside the game carries, told apart by its tag; the source is the game window and the control
// where the drag began (-1 for none).
class DragPayload : public CUiDragObject {
  public:
    using CUiDragObject::CUiDragObject;

    std::int32_t sourceWindowId = -1;
    std::int32_t sourceElementId = -1;
};

// A window whose 3D preview the user turns by dragging its picture: the end of the drag clears its flag.
class PreviewDragSource {
  public:
    virtual void EndPreviewDrag() = 0;

  protected:
    ~PreviewDragSource() = default;
};

// "PREV": the picture of a preview being turned. Its end clears the source window's turning flag and
// releases the drag.
class PreviewDragPayload : public DragPayload {
  public:
    static constexpr std::int32_t kFont = 5;

    PreviewDragPayload() : DragPayload("PREV") { labelFont = kFont; }
    void OnDragEnd() override;
};
