#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/UiElement.h"
#include "client/ui/UiToolTip.h"

// The tooltip of the authorisation panel's news and history buttons: one row per dated entry, in three
// columns (mark, date, title), each column as wide as its widest text (a left-aligned one's with the half
// gap it is drawn after) and at least its minimum.
class InfoTooltip : public CUiTextElement, public CUiToolTip {
  public:
    enum Kind : std::int32_t { News = 0, ReleaseHistory = 1 };
    static constexpr std::size_t kColumns = 3;
    static constexpr std::int16_t kGap = 12;

    struct Row {
        std::array<std::u16string, kColumns> texts;
        std::array<std::int16_t, kColumns> widths{};
        std::int16_t height = 0;
    };

    explicit InfoTooltip(std::int32_t kind);

    std::int32_t GetKindNumber() const { return kind_; }
    void SetMinimumWidths(const std::array<std::int16_t, kColumns>& widths) { widths_ = widths; }
    void SetTextColors(const std::array<std::uint32_t, kColumns>& colours) { colours_ = colours; }
    void SetBackgrounds(const std::array<std::uint32_t, kColumns>& colours) { backgrounds_ = colours; }
    void SetAlignments(const std::array<std::int32_t, kColumns>& alignments) { alignments_ = alignments; }
    // Measured with each column's font; the columns widen to the widest text and the size follows.
    void AddRow(const std::array<std::u16string, kColumns>& texts, std::int16_t height);
    // Its bottom kept inside the screen.
    void MoveTo(std::int16_t x, std::int16_t y);

    void Draw() override;
    void DrawContents(const UiRect& content) override;

    const std::vector<Row>& Rows() const { return rows_; }
    std::int16_t ColumnWidth(std::size_t column) const { return widths_[column]; }

  private:
    void Resize();
    std::int16_t ColumnX(std::size_t column) const;

    std::int32_t kind_;
    std::vector<Row> rows_;
    std::array<std::int16_t, kColumns> widths_{};
    std::array<std::uint32_t, kColumns> colours_{0xff000000, 0xff000000, 0xff000000};
    std::array<std::int32_t, kColumns> fonts_{};
    std::array<std::uint32_t, kColumns> backgrounds_{0xffcccccc, 0xffcccccc, 0xffffffff};
    std::array<std::int32_t, kColumns> alignments_{1, 0, 0};
};
