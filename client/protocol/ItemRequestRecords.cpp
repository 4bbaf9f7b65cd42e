#include "client/protocol/ItemRequestRecords.h"

// These dumps print the fields in another order than the stream.

void KQ_PlayerItemIDPack::DumpFields(record::Dumper& d) const {
    d(_section, " > _section                  : %u\n");
    d(_code, " > _code                     : %u\n");
    d(_player_id, " > _player_id                : %u\n");
    d(_item_id, " > _item_id                  : %I64u\n");
    d(_item_template_id, " > _item_template_id         : %u\n");
    d(_container_id, " > _container_id             : %I64u\n");
    d(_container_template_id, " > _container_template_id    : %u\n");
    d(_root_type, " > _root_type                : %d\n");
    d(_position, " > _position                 : %u\n");
}

void KQ_SwapPlayersInfo::DumpFields(record::Dumper& d) const {
    d(_section, " > _section                   : %u\n");
    d(_code, " > _code                      : %u\n");
    d(_req_player_id, " > _req_player_id             : %u\n");
    d(_tgt_player_id, " > _tgt_player_id             : %u\n");
    d(_req_item_id, " > _req_item_id               : %I64u\n");
    d(_req_item_template_id, " > _req_item_template_id      : %u\n");
    d(_req_container_id, " > _req_container_id          : %I64u\n");
    d(_tgt_item_id, " > _tgt_item_id               : %I64u\n");
    d(_tgt_item_template_id, " > _tgt_item_template_id      : %u\n");
    d(_tgt_container_id, " > _tgt_container_id          : %I64u\n");
    d(_option, " > _option                    : 0x%x\n");
}

void KQ_BeforeSwapItem::DumpFields(record::Dumper& d) const {
    d(_section, " > _section                   : %u\n");
    d(_code, " > _code                      : %u\n");
    d(_src_player_id, " > _src_player_id             : %u\n");
    d(_tgt_player_id, " > _tgt_player_id             : %u\n");
    d(_trade_pack_id, " > _trade_pack_id             : %I64u\n");
    d(_trade_pack_template_id, " > _trade_pack_template_id    : %u\n");
    d(_swap_pack_id, " > _swap_pack_id              : %I64u\n");
    d(_swap_pack_template_id, " > _swap_pack_template_id     : %u\n");
    d(_root_type, " > _root_type                 : %d\n");
}

void KQ_RequestMoveItem::DumpFields(record::Dumper& d) const {
    d(_section, " > _section                      : %u\n");
    d(_code, " > _code                         : %u\n");
    d(_player_id, " > _player_id                    : %u\n");
    d(_src_item_id, " > _src_item_id                  : %I64u\n");
    d(_src_item_template_id, " > _src_item_template_id         : %u\n");
    d(_src_container_id, " > _src_container_id             : %I64u\n");
    d(_tgt_container_id, " > _tgt_container_id             : %I64u\n");
    d(_src_container_template_id, " > _src_container_template_id    : %u\n");
    d(_tgt_container_template_id, " > _tgt_container_template_id    : %u\n");
    d(_src_item_num, " > _src_item_num                 : %I64u\n");
    d(_src_position, " > _src_position                 : %u\n");
    d(_tgt_position, " > _tgt_position                 : %u\n");
}

void KQ_RequestShopping::DumpFields(record::Dumper& d) const {
    d(_section, " > _section                  : %u\n");
    d(_code, " > _code                     : %u\n");
    d(_player_id, " > _player_id                : %u\n");
    d(_item_id, " > _item_id                  : %I64u\n");
    d(_item_template_id, " > _item_template_id         : %u\n");
    d(_container_id, " > _container_id             : %I64u\n");
    d(_number, " > _number                   : %I64u\n");
    d(_root_type, " > _root_type                : %d\n");
    d(_town_id, " > _town_id                  : %u\n");
    d(_shop_id, " > _shop_id                  : %u\n");
    d(_target_facility_id, " > _target_facility_id       : %u\n");
    d(_target_town_id, " > _target_town_id           : %u\n");
    d(_nationality, " > _nationality              : %u\n");
    d(_rank, " > _rank                     : %u\n");
    d(_append_item_id, " > _append_item_id           : %u\n");
    d(_item_material, " >> _item_material\n");
    d(_target_coord, " >> _target_coord\n");
    d(_target_cluster_id, " > _target_cluster_id        : %u\n");
}
