#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/ui/files/UiSpriteSheet.h"

// The loaded sheets by name, so that one screen finds a sheet another loaded. A name counts up to its
// first zero character; names order code unit by code unit, a name before every longer one it begins.
class CUiSpriteSheetRegistry {
  public:
    static CUiSpriteSheetRegistry& GetInstance();
    static void DestroyInstance();

    // The sheet belongs to the registry from now on; a name already taken keeps its sheet and the new one
    // is handed back.
    std::unique_ptr<CUiSpriteSheet> Register(std::u16string_view name, std::unique_ptr<CUiSpriteSheet> sheet);
    CUiSpriteSheet* Find(std::u16string_view name) const;
    void Clear() { sheets_.clear(); }
    const std::map<std::u16string, std::unique_ptr<CUiSpriteSheet>>& Sheets() const { return sheets_; }

  private:
    std::map<std::u16string, std::unique_ptr<CUiSpriteSheet>> sheets_;
};
