/*
 * Builds the player data that item window tests run on. Template rows are generated by KindRows
 * and registered per kind by LoadKind, while Own writes the player's items as serialized records
 * into the session's item store. Both sides meet in the template id, so a test loads the kinds its
 * items belong to and calls Own before it asks a window about them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/gamewindow/tests/WindowControlsFixture.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/session/ClientSession.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace gamewindowtest {

// Item templates of one kind, row i being template kind x 10000 + i.
template <class R = ItemTemplate>
std::vector<R> KindRows(std::initializer_list<std::u16string> names) {
    std::vector<R> rows;
    for (const std::u16string& name : names) {
        R row;
        row.key = static_cast<std::uint32_t>(rows.size());
        row.displayName = name;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The own player's data as the item windows read it: templates by kind and owned item records.
class ItemWindowTest : public WindowControlsTest {
  protected:
    ClientSession& Session() { return *GetClientSession(); }
    template <class R>
    void LoadKind(std::uint32_t kind, const std::vector<R>& rows) {
        // On failure ASSERT_TRUE leaves only this helper; the calling test or constructor carries
        // on.
        ASSERT_TRUE(LoadKindRows(Session().Registry(), rows, kind)) << kind;
    }
    struct Owned {
        std::uint64_t id;
        std::uint32_t templateId;
        std::int64_t count = 1;
        // Value first, then maximum. Left empty, a weapon reads as 100% damaged.
        std::vector<std::int32_t> durability = {};
    };
    static constexpr std::uint64_t kBackpack = 1000;
    // The items in the backpack (place 0), which holds nothing else; once per test.
    void Own(const std::vector<Owned>& items) {
        KQ_Player player = Session().PlayerRecord();
        // Place 0 gets id 1000, place 1 gets 1001 and so on, so a test can store the record of
        // another place under kBackpack + place.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        Session().SetPlayerRecord(player);
        // Two rows, because kBackpackTemplate is row 1 of kind 11.
        LoadKind(11, std::vector<ContainerTemplate>(2));
        std::vector<KQ_ItemIDPack> contents;
        for (const Owned& item : items) contents.push_back({item.id, item.templateId});
        ASSERT_TRUE(testsupport::StoreItemRecord(
            Session().ItemStore(), kBackpack, testsupport::BagBytes(kBackpack, kBackpackTemplate, contents)));
        for (const Owned& item : items) {
            KQ_ClientSimpleItem record;
            record._item_id = item.id;
            record._item_template_id = item.templateId;
            record._item_count = item.count;
            record._durability = item.durability;
            serialbuffer bytes;
            record.Serialize(bytes);
            ASSERT_TRUE(testsupport::StoreItemRecord(Session().ItemStore(), item.id, bytes)) << item.id;
        }
    }
    static constexpr std::uint32_t kBackpackTemplate = 110001;
};

}  // namespace gamewindowtest
