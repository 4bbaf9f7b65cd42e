#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "client/ui/files/UiLayout.h"

class serializer;

// Every loaded layout by its id (the window id), ascending. The first layout registered under an id
// keeps it, so a scene's file cannot replace a layout of the common file.
class CUiLayoutRegistry {
  public:
    static CUiLayoutRegistry& GetInstance();
    static void DestroyInstance();

    virtual ~CUiLayoutRegistry() = default;

    // The layout count and the layouts, each registered even when its read failed; false when any read
    // did. The count sizes nothing: the first layout that fails ends the list.
    bool ReadLayouts(serializer& in);
    void AddLayout(std::unique_ptr<CUiLayout> layout);
    void Clear() { layouts_.clear(); }

    const CUiLayout* FindLayout(uint32_t layoutId) const;
    // The first layout of the name in id order, or null.
    const CUiLayout* FindLayoutByName(std::u16string_view windowName) const;
    // The layout built into the window; nothing is built for an id not registered.
    CUiWindow& BuildWindow(CUiWindow& window, uint32_t layoutId);
    const CUiLayoutNode* FindNode(uint32_t layoutId, uint32_t nodeId) const;
    const std::map<uint32_t, std::unique_ptr<CUiLayout>>& Layouts() const { return layouts_; }

  private:
    std::map<uint32_t, std::unique_ptr<CUiLayout>> layouts_;
};
