/*
 * Changes, reads, packs and prints the looks of a player and of a vehicle. The setters grow the
 * lists through GrowTo and raise _sum_check with each store, even if the new value equals the old
 * one. The reading side copes with lists that a stream made shorter than the defaults.
 */
#include "client/protocol/UserLooksRecords.h"

namespace {

template <class T>
void GrowTo(std::vector<T>& list, std::size_t size) {
    if (list.size() < size) list.resize(size, T{});
}

}  // namespace

bool KQ_PlayerLooksInfo::SetFigure(std::uint8_t index, std::uint16_t value, std::uint8_t color) {
    if (index >= kFigureCount) return false;
    GrowTo(figure, static_cast<std::size_t>(index) + 1);
    figure[index] = {value, color};
    ++_sum_check;
    return true;
}

bool KQ_PlayerLooksInfo::GetFigure(std::uint8_t index, std::uint16_t& value, std::uint8_t& color) const {
    if (index >= kFigureCount || index >= figure.size()) return false;
    value = figure[index].value;
    color = figure[index].color;
    return true;
}

bool KQ_PlayerLooksInfo::PackFigures(std::vector<std::uint32_t>& words) const {
    // Gives a zero entry for a missing index, so the loops below can run over all twenty.
    const auto entry = [this](std::uint32_t i) { return i < figure.size() ? figure[i] : FigureEntry{}; };
    words.resize(kPackedFigureWords);
    // Fills words 0 to 9: values 0x0102 and 0x0304 in entries 0 and 1 give 0x01020304 in word 0.
    // The widening to unsigned 32 bits comes before the shift, which could otherwise overflow an
    // int.
    for (std::uint32_t k = 0; k < kFigureCount / 2; ++k) {
        words[k] = std::uint32_t{entry(2 * k).value} << 16 | entry(2 * k + 1).value;
    }
    // Fills words 10 to 14: colours 1, 2, 3 and 4 in entries 0 to 3 give 0x01020304 in word 10.
    for (std::uint32_t j = 0; j < kFigureCount / 4; ++j) {
        words[kFigureCount / 2 + j] = std::uint32_t{entry(4 * j).color} << 24 |
                                      std::uint32_t{entry(4 * j + 1).color} << 16 |
                                      std::uint32_t{entry(4 * j + 2).color} << 8 | entry(4 * j + 3).color;
    }
    return true;
}

void KQ_PlayerLooksInfo::DumpFields(record::Dumper& d) const {
    d(_player_id, " > _player_id             : %u\n");
    d(_sum_check, " > _sum_check             : %u\n");
    d(_sex, " > _sex                   : %u\n");
    for (std::uint32_t i = 0; i < kFigureCount; ++i) {
        std::uint16_t value = 0;
        std::uint8_t color = 0;
        // The index stays below 20, so only the end of the list can make this fail, and then every
        // later index would fail too.
        if (!GetFigure(static_cast<std::uint8_t>(i), value, color)) break;
        d.Line(" > figure[%u]             : value[%u] color[%u]\n", i, value, color);
    }
}

void KQ_VehicleLooksInfo::SetEquipment(std::uint32_t slot, std::uint32_t templateID, std::uint8_t color) {
    // Slot 4 on fresh two-entry lists grows both to five, with zeros in slots 2 and 3. Each list
    // is grown by itself, as a received pair may differ in length.
    const std::size_t size = static_cast<std::size_t>(slot) + 1;
    GrowTo(_equipment_list, size);
    GrowTo(_equipment_color, size);
    _equipment_list[slot] = templateID;
    _equipment_color[slot] = color;
    ++_sum_check;
}

void KQ_VehicleLooksInfo::DumpFields(record::Dumper& d) const {
    d(_player_id, " > _player_id             : %u\n");
    d(_vehicle_template_id, " > _vehicle_template_id   : %u\n");
    d(_sum_check, " > _sum_check             : %u\n");
    d(_equipment_list, record::IndexedItems{nullptr, " > _equipment_list[%u]     : %u\n"});
    d(_equipment_color, record::IndexedItems{nullptr, " > _equipment_color[%u]    : %u\n"});
    d(_parts_color, record::IndexedItems{nullptr, " > _parts_color[%u]        : %u\n"});
}
