/*
 * Holds the table of item kinds against the two places that must agree with it: the kind utility,
 * which answers from a template id, and the loading steps, which fill a registry from a file. For
 * the loading test a small file is written with the record class of each kind. Files, steps and
 * kinds are paired by position, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "client/masterdata/ItemKinds.h"
#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/TemplateId.h"
#include "client/masterdata/TemplateReadTask.h"
#include "client/masterdata/TemplateRegistry.h"
#include "client/masterdata/kqItemTemplateUtil.h"

namespace {

TEST(ItemTemplateKinds, AgreeWithTheKindUtility) {
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    // insert().second is false for a value already present, which exposes a kind or file name
    // listed twice.
    std::set<std::uint32_t> kinds;
    std::set<std::u16string> files;
    for (const ItemTemplateKind& row : kItemTemplateKinds) {
        SCOPED_TRACE(row.kind);
        EXPECT_TRUE(kinds.insert(row.kind).second);
        EXPECT_TRUE(files.insert(row.fileName).second);
        const std::uint32_t id = TemplateId::Make(row.kind, 3);
        EXPECT_EQ(util.ValidKind(id), static_cast<std::int32_t>(row.kind));
        EXPECT_EQ(util.ClassType(id), row.classType);
        EXPECT_EQ(util.GetListCode(id), row.listCode);
        // Kind 11 has a record type of its own, kind 12 shares one with the machines, and the rest
        // are plain items.
        const std::int32_t record = row.kind == 11 ? kqItemTemplateUtil::RecordContainer
                                    : row.kind == 12 || row.machine
                                        ? kqItemTemplateUtil::RecordVectorContainer
                                        : kqItemTemplateUtil::RecordPlainItem;
        EXPECT_EQ(util.RecordType(id), record);
        const bool vehicleClass = row.classType == kqItemTemplateUtil::ClassVehicle ||
                                  row.classType == kqItemTemplateUtil::ClassVehicleWithRoom;
        EXPECT_EQ(vehicleClass, row.machine);
    }
}

// Two rows of the kind's own record class, the second keyed with its template id.
template <class R>
serialbuffer TwoRowFile(std::uint32_t kind) {
    // The keyed row stands at position 1, matching the number its id is made with; row 0 keeps its
    // default key.
    std::vector<R> rows(2);
    rows[1].key = TemplateId::Make(kind, 1);
    return WriteTemplateFile(rows);
}

// The function pointer hides the record class, so kinds with different classes fit in one array.
struct KindFile {
    std::uint32_t kind;
    serialbuffer (*write)(std::uint32_t kind);
};

// The kind's name is pasted into its record class name, so a new item kind needs a class called
// name plus Template. Machine kinds share VehicleTemplate.
#define KQ_ITEM_KIND_FILE(kind, name, classType, listCode) {kind, TwoRowFile<name##Template>},
#define KQ_MACHINE_KIND_FILE(kind, name, classType, listCode) {kind, TwoRowFile<VehicleTemplate>},
const KindFile kKindFiles[] = {KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_FILE)
                                   KQ_MACHINE_TEMPLATE_KINDS(KQ_MACHINE_KIND_FILE)};
#undef KQ_ITEM_KIND_FILE
#undef KQ_MACHINE_KIND_FILE

// Each kind's file is a loading step of its own and fills the table its ids read, and no other.
TEST(ItemTemplateKinds, EachKindLoadsItsOwnTable) {
    const auto steps = TemplateReadSteps();
    // The loop indexes both arrays with i, so a difference in length has to stop the test here.
    ASSERT_EQ(std::size(kKindFiles), std::size(kItemTemplateKinds));
    for (std::size_t i = 0; i < std::size(kItemTemplateKinds); ++i) {
        const ItemTemplateKind& row = kItemTemplateKinds[i];
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(steps[i].fileName, std::u16string(row.fileName)) << "item kinds load first, in table order";
        // A fresh registry per kind, or rows loaded in an earlier round would be found for the
        // other kinds below.
        TemplateRegistry registry;
        serialbuffer file = kKindFiles[i].write(row.kind);
        ASSERT_TRUE(steps[i].read(registry, file));
        const std::uint32_t id = TemplateId::Make(row.kind, 1);
        const ItemTemplate* found = registry.GetItemTemplate(id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->key, id);
        // The vehicle lookup must find the row of a machine kind and give null for the rest.
        EXPECT_EQ(registry.GetVehicleTemplate(id) != nullptr, row.machine);
        for (const ItemTemplateKind& other : kItemTemplateKinds) {
            if (other.kind == row.kind) continue;
            EXPECT_EQ(registry.GetItemTemplate(TemplateId::Make(other.kind, 1)), nullptr);
        }
    }
}

}  // namespace
