#pragma once

#include <cstdint>
#include <memory>

class CUiSpriteSheet;

// A logon panel's own sprite sheet, read once and drawn at the panel's window.
class PanelSheet {
  public:
    PanelSheet();
    ~PanelSheet();
    // Nothing when a sheet is loaded already or the file cannot be read.
    void Load(const char16_t* file);
    // Nothing without a sheet.
    void Draw(std::int16_t x, std::int16_t y) const;
    bool IsLoaded() const { return sheet_ != nullptr; }

  private:
    std::unique_ptr<CUiSpriteSheet> sheet_;
};
