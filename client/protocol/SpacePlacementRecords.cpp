#include "client/protocol/SpacePlacementRecords.h"

void KQ_PlacedSpaceItem::DumpFields(record::Dumper& d) const {
    d.Line(" > _section                   : %u\n", _section);
    d.Line(" > _code                      : %u\n", _code);
    d.Line(" > _player_id                 : %u\n", _player_id);
    d.Line(" > _item_id                   : %I64u\n", _item_id);
    d.Line(" > _item_template_id          : %u\n", _item_template_id);
    d.Line(" > _container_template_id     : %u\n", _container_template_id);
    d.Line(" > _container_id              : %I64u\n", _container_id);
    d.Line(" > _old_item_id               : %I64u\n", _old_item_id);
    d.Line(" > _old_container_id          : %I64u\n", _old_container_id);
    d.Line(" > _item_number               : %I64u\n", _item_number);
    d.Line(" > _root_type                 : %u\n", _root_type);
    d(_coord, " > _coord\n");
    d(_rotate, " > _rotate\n");
    d.Line(" > _position                   : %u\n", _position);
}

void KQ_PickupSpaceItem::DumpFields(record::Dumper& d) const {
    d.Line(" > _section                       : %u\n", _section);
    d.Line(" > _code                          : %u\n", _code);
    d.Line(" > _player_id                     : %u\n", _player_id);
    d.Line(" > _item_id                       : %I64u\n", _item_id);
    d.Line(" > _item_template_id              : %u\n", _item_template_id);
    d.Line(" > _player_container_id           : %I64u\n", _player_container_id);
    d.Line(" > _player_container_template_id  : %u\n", _player_container_template_id);
    d.Line(" > _space_container_id            : %I64u\n", _space_container_id);
    d.Line(" > _root_space_container_id       : %I64u\n", _root_space_container_id);
    d.Line(" > _old_item_id                   : %I64u\n", _old_item_id);
    d.Line(" > _item_number                   : %I64u\n", _item_number);
    d.Line(" > _root_type                     : %u\n", _root_type);
    d.Line(" > _position                      : %u\n", _position);
}

int KQ_ExcavationItem::GetItem(std::uint32_t index, std::uint64_t& itemId, std::uint32_t& templateId,
                               std::int64_t& count, std::uint32_t& status) const {
    if (index >= _item_list.size()) return 0;
    const KQ_ItemIDCount& item = _item_list[index];
    itemId = item._item_id;
    templateId = item._template_id;
    count = item._count;
    status = item._status;
    return 1;
}
