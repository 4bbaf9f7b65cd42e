#include "client/protocol/ItemResultRecords.h"

void CopyItemInfo(const std::vector<std::uint8_t>& itemInfo, serialbuffer& out) {
    out.Clear();
    out.Write(itemInfo.data(), itemInfo.size());
}

// These dumps print the fields in another order than the stream.

void KQ_MoveItemResult::DumpFields(record::Dumper& d) const {
    d(_section, " > _section                   : %u\n");
    d(_code, " > _code                      : %u\n");
    d(_player_id, " > _player_id                 : %u\n");
    d(_src_item_id, " > _src_item_id               : %I64u\n");
    d(_src_container_id, " > _src_container_id          : %I64u\n");
    d(_tgt_container_id, " > _tgt_container_id          : %I64u\n");
    d(_src_container_template_id, " > _src_container_template_id : %u\n");
    d(_tgt_container_template_id, " > _tgt_container_template_id : %u\n");
    d(_src_item_num, " > _src_item_num              : %I64u\n");
    d(_src_position, " > _src_position              : %u\n");
    d(_tgt_position, " > _tgt_position              : %u\n");
    d(_item_id_moveing_with_creation, " > _item_id_moveing_with_creation         : %I64u\n");
    d(_item_template_id_moveing_with_creation, " > _item_template_id_moveing_with_creation: %u\n");
    d.Size(" > _iteminfo_moving_with_creation's size  : %u\n", _iteminfo_moving_with_creation);
}

void KQ_ShoppingResult::DumpFields(record::Dumper& d) const {
    d(_code, " > _code                     : %u\n");
    d(_section, " > _section                  : %u\n");
    d(player_id, " > player_id                 : %u\n");
    d(_item_id, " > _item_id                  : %I64u\n");
    d(_item_template_id, " > _item_template_id         : %u\n");
    d(_container_id, " > _container_id             : %I64u\n");
    d(_root_type, " > _root_type                : %d\n");
    d(_price, " > _price                    : %I64d\n");
    d(_number, " > _number                   : %u\n");
}

void KQ_GetItemResult::DumpFields(record::Dumper& d) const {
    d(code, " > code                      : %u\n");
    d(section, " > section                   : %u\n");
    d(_player_id, " > _player_id                : %u\n");
    d(_item_id, " > _item_id                  : %I64u\n");
    d(_item_template_id, " > _item_template_id         : %u\n");
    d(_container_id, " > _container_id             : %I64u\n");
    d(_container_template_id, " > _container_template_id    : %u\n");
    d(_root_type, " > _root_type                : %d\n");
    d(_position, " > _position                 : %u\n");
    d.Size(" > _item_info size           : %u\n", _item_info);
}
