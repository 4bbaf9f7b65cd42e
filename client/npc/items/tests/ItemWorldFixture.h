#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/npc/items/BackObject.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/world/GroundHeight.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/formats/CollisionMapFile.h"
#include "qn/task/QnTask.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/SampleTableFiles.h"

namespace itemstest {

inline constexpr std::uint32_t kWornRack = 120001;
inline constexpr std::uint64_t kWornPlaceId = 1001;
inline constexpr std::uint64_t kWornVehicleId = 2000;

// The square [x0, x1] x [y0, y1] at height z0 at x0, rising by slope per metre of x, as our writer gives it.
inline std::vector<std::uint8_t> FloorMap(float x0, float x1, float y0, float y1, float z0,
                                          float slope = 0.0f) {
    const float z1 = z0 + slope * (x1 - x0);
    const std::vector<QnCollisionTriangle> triangles = {{{x0, y0, z0, x1, y0, z1, x1, y1, z1}},
                                                        {{x0, y0, z0, x1, y1, z1, x0, y1, z0}}};
    return WriteCollisionMapFile(triangles);
}

// The engine's scene over files in memory with its scheduler and the 3D scene pass "Rend3DGs", a game
// state in ground area 1 at the world origin, the session's own player data, and a flat ground at height
// 0 that a test may replace (answering no height where its terrain block has not arrived).
class ItemWorldTest : public xmtest::XmSceneTest {
  protected:
    ItemWorldTest() {
        QN::g_pGlobal->pTask = &scheduler;
        GameState& state = *GetGameState();
        state.areaNumber = 1;
        state.worldOrigin = {0, 0, 0};
        state.tasks[GameState::SlotRend3DGs] =
            scheduler.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
        SetGroundHeightSource([this](float x, float y) { return ground(x, y); });
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
    }
    ~ItemWorldTest() override {
        scheduler.DeleteAllTask();
        SetGroundHeightSource(nullptr);
        SetGroundNormalSource(nullptr);
        DestroyClientSession();
        DestroyGameState();
        ModelNameTable::DestroyInstance();
    }

    // One frame of the scheduler, the draw list emptied first.
    void Step() {
        hierarchy.FlushRendering(0, 0, 0);
        scheduler.ExecuteAllTask();
    }
    void LoadModelList(const std::vector<testsupport::ModelListEntryFixture>& entries) {
        files.AddFile("resource/OBJECT/obj_0012/ItemData.elt", testsupport::WriteModelList(entries));
        ASSERT_TRUE(ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath));
    }
    // The own player wears a machine while on is true, none otherwise.
    void Wear(bool on) {
        ASSERT_TRUE(testsupport::StoreItemRecord(
            session.ItemStore(), kWornPlaceId,
            testsupport::RackBytes(
                kWornPlaceId, kWornRack,
                on ? std::vector<KQ_ItemIDPack>{{kWornVehicleId, 410001}} : std::vector<KQ_ItemIDPack>{})));
        if (!on) return;
        KQ_ClientSimpleVector record;
        record._item_id = kWornVehicleId;
        record._item_template_id = 410001;
        serialbuffer bytes;
        record.Serialize(bytes);
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), kWornVehicleId, bytes));
    }
    // Vehicle templates of kind 41 (410000 onwards) with the world models of their broken machines.
    void LoadVehicleTemplates(const std::vector<std::uint32_t>& brokenModels) {
        std::vector<VehicleTemplate> vehicles(brokenModels.size());
        for (std::size_t i = 0; i < vehicles.size(); ++i) vehicles[i].value1 = brokenModels[i];
        ASSERT_TRUE(LoadKindRows(session.Registry(), vehicles, 41));
    }
    std::vector<std::int32_t> ListedSerials() const {
        std::vector<std::int32_t> serials;
        for (const BackObjectListEntry& entry : GetGameState()->backObjectList)
            serials.push_back(entry.serial);
        return serials;
    }
    // The set piece of the serial while it is listed; null otherwise.
    static BackObject* Listed(std::int32_t serial) {
        for (const BackObjectListEntry& entry : GetGameState()->backObjectList)
            if (entry.serial == serial) return BackObjectOf(entry);
        return nullptr;
    }

    CQnTask scheduler;
    PlayerObject own;
    ClientSession& session = *GetClientSession();
    std::function<std::optional<float>(float, float)> ground = [](float, float) { return 0.0f; };
};

}  // namespace itemstest
