/*
 * Writes the data files that put two NPCs and a crate on the sample ground: lists of actions,
 * schedules and models, the group and placement files, and the models themselves. The files refer
 * to one another by number and by name, so a single pass over kSampleNpcs fills the lists side by
 * side and they are written out afterwards. Places are taken from the town's and set on the ground
 * by SampleGroundHeightAt.
 */
#include "tests/support/SampleGroundNpcs.h"

#include <cmath>
#include <string>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcAdf.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/HaitemFile.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"
#include "platform/text/Utf8.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleGroundArea.h"

namespace testsupport {
namespace {

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string Stored(const char16_t* name) { return kSampleNpcFolder + platform::Utf16ToUtf8(name); }

// Links each schedule to the one entry of the action list; both must use this id.
constexpr int32_t kStand = 1;

// A place from the town's on the ground, in the placement file's units: quarter metres across,
// centimetres up.
HaitemEntry Placed(uint32_t kind, float east, float north) {
    // The town's place becomes a double before it is scaled, since a float this large holds whole
    // metres at best and would lose the quarter metres.
    const double x = double(SampleTownX()) * 1000.0 + east, y = double(SampleTownY()) * 1000.0 + north;
    HaitemEntry entry;
    entry.kind = kind;
    // Fisher Tam, 175 m east of the town, comes to 15657224.8 m and is stored as 62628899.
    // Rounding to nearest also suits y, which is negative here, where a plain cast would pull it
    // towards zero.
    entry.position.x = int32_t(std::lround(x * 4.0));
    entry.position.y = int32_t(std::lround(y * 4.0));
    entry.position.z = int32_t(std::lround(SampleGroundHeightAt(x, y) * 100.0));
    return entry;
}

// A box standing on its ground point.
QnModelFrame Standing(const std::string& name, float width, float height, uint32_t colour) {
    // The one width serves both across and deep, and the box is centred on the origin, so the
    // placed point is the middle of its foot.
    return SampleBoxFrame(name, {0.0f, 0.0f, width, width, height, colour});
}

// The crate's model file: a root, the list's frame under it and the cube under that.
std::string CrateModel() {
    QnModelFrame root;
    root.name = "root";
    QnModelFrame holder;
    holder.name = platform::Utf16ToUtf8(kSampleCrateFrame);
    // Parents are positions in the list returned below: 0 is the root and 1 this holder, so the
    // order there must not change.
    holder.parent = 0;
    QnModelFrame cube = Standing("crate", kSampleCrateSize, kSampleCrateSize, kSampleCrateColour);
    cube.parent = 1;
    return ModelFileBytes({root, holder, cube});
}

}  // namespace

void AddGroundNpcs(SampleFiles& files) {
    BackNpcAction stand;
    stand.actionId = kStand;
    stand.name = u"stand";
    stand.steps = {{u"stand", 0}};
    std::vector<LoginSchedule> schedules;
    std::vector<BackNpcModel> models;
    std::vector<BackNpcData> records;
    std::vector<HaitemEntry> placed;
    for (const SampleNpc& npc : kSampleNpcs) {
        LoginSchedule day;
        // The NPC's id doubles as its schedule's id, which the record's loginScheduleIds repeats.
        day.loginScheduleId = npc.id;
        // In hours, the whole day.
        day.existTime = 24;
        day.actionIds = {kStand};
        day.messages = {npc.talk};
        schedules.push_back(day);
        models.push_back({npc.modelId, npc.model});
        BackNpcData record;
        record.groupId = kSampleGroundArea;
        record.npcDataId = npc.id;
        record.name = npc.name;
        // Finds the model list entry added just above.
        record.modelId = npc.modelId;
        record.differenceNationMessage = u"...";
        record.loginScheduleIds = {uint32_t(npc.id)};
        records.push_back(record);
        // The id serves as the placed object's kind, tying the place to the record.
        placed.push_back(Placed(uint32_t(npc.id), npc.eastMetres, npc.northMetres));
        const std::string model = platform::Utf16ToUtf8(npc.model);
        files[kSampleNpcModelFolder + model] =
            ModelFileBytes({Standing(model, kSampleNpcWidth, kSampleNpcHeight, npc.colour)});
    }
    // The crate shares the NPCs' placement list but has no record or schedule; its kind leads to
    // the ItemData.elt entry instead.
    placed.push_back(Placed(kSampleWorldItem, kSampleWorldItemEast, kSampleWorldItemNorth));
    files[Stored(u"ActionList.dat")] = Bytes(npc::WriteListFile(std::vector{stand}));
    // There are no quests, yet the list is still written, as an empty one.
    files[Stored(u"QuestList.dat")] = Bytes(npc::WriteListFile(std::vector<BackNpcQuest>{}));
    files[Stored(u"LoginScheduleList.dat")] = Bytes(npc::WriteListFile(schedules));
    files[Stored(u"ModelList.dat")] = Bytes(npc::WriteListFile(models));
    files[Stored(kSampleNpcGroupFile)] = Bytes(WriteNpcGroupFile(records));
    std::vector<uint32_t> offsets;
    // One record names both the group file and the placement file, so those two must be stored
    // under these same names.
    files[Stored(u"BackNPCData.ADF")] =
        Bytes(WriteBackNpcAdfFile({{kSampleNpcGroupFile, kSampleNpcPlacementFile}}, offsets));
    files[Stored(kSampleNpcPlacementFile)] = Bytes(WriteHaitemFile(placed));
    const std::string crate = platform::Utf16ToUtf8(kSampleCrateModel);
    files[kSampleItemModelFolder + crate] = CrateModel();
    // The entry's id must equal the kind the crate was placed with, and its frame name the
    // holder's in CrateModel.
    files[kSampleItemModelFolder + std::string("ItemData.elt")] = Bytes(WriteModelList(
        {{kSampleWorldItem, u"crate", kSampleCrateFrame, kSampleCrateModel, kSampleCrateModel}}));
}

}  // namespace testsupport
