/*
 * Turns a production order into its comma-separated text and back, and dumps the material record.
 * The record members choose which field goes to which position; the free functions they call fix
 * the sequence of ten values, so writer and reader must change together. Reading goes through
 * ScanValues, which fills one place at a time and stops at the first value ReadDecimal refuses.
 */
#include "client/protocol/ProductionRecords.h"

#include <initializer_list>
#include <limits>
#include <string_view>

namespace {

constexpr std::uint32_t kOrderTextVersion = 1;

bool IsVehicleImprovement(std::uint16_t kind) { return kind == 8 || kind == 9 || kind == 10; }

// One unsigned decimal value at pos, which must fit in the place: a value
// that would wrap is refused rather than cut.
template <class T>
bool ReadDecimal(std::u16string_view text, std::size_t& pos, T& place) {
    std::uint64_t value = 0;
    std::size_t end = pos;
    for (; end < text.size() && text[end] >= u'0' && text[end] <= u'9'; ++end) {
        value = value * 10 + static_cast<std::uint64_t>(text[end] - u'0');
        // Testing after each digit keeps value small enough that the next step cannot overflow 64
        // bits for the 16-bit and 32-bit places used here. For a 16-bit place 65535 passes, while
        // 65536 is refused at its last digit with pos and place untouched.
        if (value > std::numeric_limits<T>::max()) return false;
    }
    if (end == pos) return false;
    place = static_cast<T>(value);
    pos = end;
    return true;
}

// Comma-separated values into the places in order; the number of places filled.
template <class... Place>
int ScanValues(std::u16string_view text, Place&... places) {
    std::size_t pos = 0;
    int filled = 0;
    bool reading = true;
    const auto scan = [&](auto& place) {
        // Once a value fails, the remaining places are skipped: "1,8,,5" fills two places, and the
        // 5 does not slide into the third or fourth.
        if (!reading) return;
        if (filled > 0) {
            if (pos >= text.size() || text[pos] != u',') {
                reading = false;
                return;
            }
            ++pos;
        }
        if (!ReadDecimal(text, pos, place)) {
            reading = false;
            return;
        }
        ++filled;
    };
    (scan(places), ...);
    return filled;
}

}  // namespace

void FormatProductOrderText(std::uint16_t kind, std::uint32_t productTemplateID, std::uint32_t townID,
                            std::uint32_t atrID, std::uint32_t factoryID, std::uint32_t productTime,
                            std::uint32_t productNumber, std::uint16_t value9, std::uint32_t value10,
                            std::u16string& out) {
    out.clear();
    for (std::uint32_t value : {kOrderTextVersion, std::uint32_t{kind}, productTemplateID, townID, atrID,
                                factoryID, productTime, productNumber, std::uint32_t{value9}, value10}) {
        // Every value adds at least one digit, so out is empty only before the first one and no
        // comma leads the text.
        if (!out.empty()) out.push_back(u',');
        for (char digit : std::to_string(value)) out.push_back(static_cast<char16_t>(digit));
    }
}

bool ParseProductOrderText(const std::u16string& text, std::uint16_t& version, std::uint16_t& kind,
                           std::uint32_t& productTemplateID, std::uint32_t& townID, std::uint32_t& atrID,
                           std::uint32_t& factoryID, std::uint32_t& productTime, std::uint32_t& productNumber,
                           std::uint16_t& value9, std::uint32_t& value10) {
    if (text.empty()) return true;
    // One value read is enough for true: "1,8" succeeds and leaves the other eight places as they
    // were.
    return ScanValues(text, version, kind, productTemplateID, townID, atrID, factoryID, productTime,
                      productNumber, value9, value10) > 0;
}

void KQ_ProductMaterial::DumpFields(record::Dumper& d) const {
    d(_item_state, " > _item_state            : %u\n");
    d(_item_id, " > _item_id               : %I64u\n");
    d(_item_template_id, " > _item_template_id      : %u\n");
    d(_container_id, " > _container_id          : %I64u\n");
    d(_container_template_id, " > _container_template_id : %u\n");
    d(_root_type, " > _root_type             : %d\n");
    d(_number, " > _number                : %I64u\n");
}

void KQ_RequestProductItem::FormatProductOrderText(std::u16string& out) const {
    // With _section 9 and _improve_level 3 the text ends in ",0,3"; with _section 0 and
    // _color_index 255 it ends in ",0,255".
    const std::uint32_t last = IsVehicleImprovement(_section) ? _improve_level : _color_index;
    ::FormatProductOrderText(_section, _product_template_id, _town_id, _atr_id, _factory_id, _product_time,
                             _product_number, 0, last, out);
}

bool KQ_ReserveContainer::ParseProductOrderText(const std::u16string& text) {
    std::uint16_t version = 0;
    std::uint16_t value9 = 0;
    // The kind goes to _status, not _section. The ninth value is not kept, but it must be read to
    // reach the tenth.
    return ::ParseProductOrderText(text, version, _status, _product_template_id, _town_id, _atr_id,
                                   _factory_id, _product_time, _product_number, value9, _reserve);
}

// Here the kind goes to _section and the ninth value to _code. On a reused object, an empty or
// short text leaves earlier values in the places not reached.
bool ProductRequestHeader::ParseProductOrderText(const std::u16string& text) {
    std::uint16_t version = 0;
    return ::ParseProductOrderText(text, version, _section, _product_template_id, _town_id, _atr_id,
                                   _factory_id, _product_time, _product_number, _code, _reserve);
}
