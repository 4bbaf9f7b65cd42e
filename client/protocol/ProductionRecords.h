#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/MessageRecord.h"

// One material item of a production order, with its place and number; also
// the sold item of a sale.
struct KQ_ProductMaterial : RecordOf<KQ_ProductMaterial> {
    std::uint32_t _item_state = 7;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::uint32_t _container_template_id = 0xFFFFFFFF;
    std::int32_t _root_type = 11;
    std::uint64_t _number = 0;

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_ProductMaterial Start ----------\n", "---------- KQ_ProductMaterial End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_item_state) && w(_item_template_id) && w(_item_id) && w(_container_id) &&
               w(_container_template_id) && w(_root_type) && w(_number);
    }
    void DumpFields(record::Dumper& d) const;
};

// A production order: produce, dismantle, or improve a vehicle (kinds 8 to 10).
struct KQ_RequestProductItem : RecordOf<KQ_RequestProductItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint32_t _town_id = 0xFFFFFFFF;
    std::uint32_t _factory_id = 0xFFFFFFFF;
    std::uint32_t _atr_id = 0xFFFFFFFF;
    std::uint32_t _product_template_id = 0xFFFFFFFF;
    std::uint32_t _product_number = 0;
    std::uint64_t _product_container_id = 0;
    std::int32_t _root_type = 11;
    std::uint32_t _product_time = 0xFFFFFFFF;
    std::vector<KQ_ProductMaterial> _material_idpack_list;
    std::uint8_t _color_index = 255;
    std::uint8_t _improve_level = 0;
    std::uint64_t _target_item_id = 0;

    // The order's production order text; its last value is the improvement
    // level for a vehicle improvement, the colour index otherwise.
    void FormatProductOrderText(std::u16string& out) const;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- KQ_RequestProductItem Start ----------\n",
                       "---------- KQ_RequestProductItem End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section                       : %u\n") &&
               w(_code, " > _code                          : %u\n") &&
               w(_player_id, " > _player_id                     : %u\n") &&
               w(_town_id, " > _town_id                       : %u\n") &&
               w(_factory_id, " > _factory_id                    : %u\n") &&
               w(_atr_id, " > _atr_id                        : %u\n") &&
               w(_product_template_id, " > _product_template_id           : %u\n") &&
               w(_product_number, " > _product_number                : %d\n") &&
               w(_product_container_id, " > _product_container_id          : %I64u\n") &&
               w(_root_type, " > _root_type                     : %d\n") &&
               w(_product_time, " > _product_time                  : %u\n") &&
               w(_material_idpack_list, record::Items{" > _material_idpack_list\n", nullptr}) &&
               w(_color_index, " > _color_index                   : %u\n") &&
               w(_improve_level, " > _improve_level                 : %u\n") &&
               w(_target_item_id, " > _target_item_id                : %I64u\n");
    }
};

// Cancels the running order of a product container; filled from the
// container's production order text.
struct KQ_ReserveContainer : RecordOf<KQ_ReserveContainer> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _product_container_id = 0;
    std::int32_t _root_type = 11;
    std::uint32_t _product_template_id = 0xFFFFFFFF;
    std::uint32_t _town_id = 0xFFFFFFFF;
    std::uint32_t _atr_id = 0xFFFFFFFF;
    std::uint32_t _factory_id = 0xFFFFFFFF;
    std::uint32_t _product_time = 0xFFFFFFFF;
    std::uint32_t _product_number = 0xFFFFFFFF;
    // The order's kind as the text holds it.
    std::uint16_t _status = 0;
    // The text's last value: colour index or improvement level.
    std::uint32_t _reserve = 0;

    // Fills the order's values from the text; _section, _code, _player_id,
    // _product_container_id and _root_type keep theirs.
    bool ParseProductOrderText(const std::u16string& text);

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- KQ_ReserveContainer Start ----------\n",
                       "---------- KQ_ReserveContainer End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section                       : %u\n") &&
               w(_code, " > _code                          : %u\n") &&
               w(_player_id, " > _player_id                     : %u\n") &&
               w(_product_container_id, " > _product_container_id          : %I64u\n") &&
               w(_root_type, " > _root_type                     : %d\n") &&
               w(_product_template_id, " > _product_template_id           : %u\n") &&
               w(_town_id, " > _town_id                       : %u\n") &&
               w(_atr_id, " > _atr_id                        : %u\n") &&
               w(_factory_id, " > _factory_id                    : %u\n") &&
               w(_product_time, " > _product_time                  : %u\n") &&
               w(_product_number, " > _product_number                : %u\n") &&
               w(_status, " > _status                        : %u\n") &&
               w(_reserve, " > _reserve                       : %u\n");
    }
};

// The decoded production order of a product container, kept by the windows
// that show it. Never serialised.
class ProductRequestHeader {
  public:
    virtual ~ProductRequestHeader() = default;

    bool ParseProductOrderText(const std::u16string& text);

    std::uint16_t _section = 0;
    // The text's ninth value.
    std::uint16_t _code = 0;
    std::uint32_t _product_template_id = 0xFFFFFFFF;
    std::uint32_t _town_id = 0xFFFFFFFF;
    std::uint32_t _atr_id = 0xFFFFFFFF;
    std::uint32_t _factory_id = 0xFFFFFFFF;
    std::uint32_t _product_time = 0xFFFFFFFF;
    std::uint32_t _product_number = 0xFFFFFFFF;
    // Colour index, or the improvement level for kinds 8 to 10.
    std::uint32_t _reserve = 0;
};

// The production order text: ten unsigned decimal numbers joined by commas,
// the first always 1 (the text's version).
void FormatProductOrderText(std::uint16_t kind, std::uint32_t productTemplateID, std::uint32_t townID,
                            std::uint32_t atrID, std::uint32_t factoryID, std::uint32_t productTime,
                            std::uint32_t productNumber, std::uint16_t value9, std::uint32_t value10,
                            std::u16string& out);

// Reads the values in order into the places, as far as the text has them:
// each must be digits only that fit its place, after a comma from the second
// on. A value that is missing or does not fit ends the reading; the places
// before it keep what was read, the rest keep their values. False only when
// the text has characters but its first value cannot be read; an empty text
// is true and changes nothing.
bool ParseProductOrderText(const std::u16string& text, std::uint16_t& version, std::uint16_t& kind,
                           std::uint32_t& productTemplateID, std::uint32_t& townID, std::uint32_t& atrID,
                           std::uint32_t& factoryID, std::uint32_t& productTime, std::uint32_t& productNumber,
                           std::uint16_t& value9, std::uint32_t& value10);

inline constexpr auto& WriteProductMaterialFields = record::WriteFields<KQ_ProductMaterial>;
inline constexpr auto& ReadProductMaterialFields = record::ReadFields<KQ_ProductMaterial>;
inline constexpr auto& ReadProductMaterialSequence = record::ReadFields<std::vector<KQ_ProductMaterial>>;
inline constexpr auto& WriteRequestProductItemFields = record::WriteFields<KQ_RequestProductItem>;
inline constexpr auto& ReadRequestProductItemFields = record::ReadFields<KQ_RequestProductItem>;
inline constexpr auto& WriteReserveContainerFields = record::WriteFields<KQ_ReserveContainer>;
inline constexpr auto& ReadReserveContainerFields = record::ReadFields<KQ_ReserveContainer>;
