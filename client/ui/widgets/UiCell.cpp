/*
 * Holds the texts and layout of list rows, where a row owns its cells and is itself a cell.
 * Lookups go through GetCellAt, so an index past the end reads as null or 0 and writes nothing.
 * Cells are copied by value, so two rows never share one.
 */
#include "client/ui/widgets/UiCell.h"

void CUiCell::Init(std::u16string_view text, uint32_t value, int16_t width, uint32_t alignment,
                   int32_t font) {
    this->text = text;
    this->value = value;
    this->width = width;
    this->alignment = alignment;
    this->font = font;
}

// Copies only the plain cell fields: given a whole row, it takes the row's own text and layout,
// not its cells.
void CUiCell::Assign(const CUiCell& other) {
    if (&other == this) return;
    text = other.text;
    value = other.value;
    width = other.width;
    alignment = other.alignment;
    font = other.font;
    colour = other.colour;
}

CUiCellArray::CUiCellArray(uint32_t count) : maxCount_(count) {
    for (uint32_t i = 0; i < count; ++i) cells_.push_back(std::make_unique<CUiCell>());
}

const std::u16string* CUiCellArray::GetText(uint32_t index) const {
    const CUiCell* cell = GetCellAt(index);
    return cell ? &cell->text : nullptr;
}

uint32_t CUiCellArray::GetValue(uint32_t index) const {
    const CUiCell* cell = GetCellAt(index);
    return cell ? cell->value : 0;
}

void CUiCellArray::SetText(uint32_t index, std::u16string_view text, uint32_t value) {
    if (CUiCell* cell = GetCellAt(index)) cell->Set(text, value);
}

void CUiCellArray::SetCellWidth(uint32_t index, int16_t width) {
    if (CUiCell* cell = GetCellAt(index)) cell->width = width;
}

CUiCell* CUiCellArray::Append(const CUiCell& cell) {
    if (cells_.size() >= maxCount_) return nullptr;
    auto copy = std::make_unique<CUiCell>();
    copy->Assign(cell);
    cells_.push_back(std::move(copy));
    return cells_.back().get();
}

void CUiCellArray::CopyFrom(const CUiCellArray& other) {
    // Without this test, copying a row onto itself would clear the cells before they are read.
    if (&other == this) return;
    cells_.clear();
    text = other.text;
    value = other.value;
    width = other.width;
    alignment = other.alignment;
    font = other.font;
    // Has to be set before the loop, because Append refuses cells beyond maxCount_; a row with
    // maximum 0 would otherwise receive none.
    maxCount_ = other.maxCount_;
    rowColour = other.rowColour;
    for (const auto& cell : other.cells_) Append(*cell);
}
