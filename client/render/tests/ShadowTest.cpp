/*
 * Checks the player shadow pass through its two tasks: the manager task walks the own player and
 * the player list each frame and registers one placement per shadow, and the texture task draws
 * the registered shadows into a texture. Holding back the texture task lets a test read the
 * placements; letting it run lets the test read the recorded colours. The ground height source,
 * the shadow state and the player list are global and are reset after each test. The light camera
 * is tested directly, without the tasks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/render/PlayerShadows.h"
#include "client/render/ShadowCamera.h"
#include "client/render/tests/RenderFixture.h"
#include "client/world/GroundHeight.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

using namespace shadow_orders;

// The shadow pass over flat ground at height 0, with an own player at the origin on foot (the shadow
// area 73 from the first frame).
class ShadowTest : public rendertest::RenderTest {
  protected:
    ShadowTest() {
        files.AddFile("STATE/shadowtx.rss", std::string_view("LIGHTING = FALSE;"));
        // State blocks are looked up under this path, so it must name the folder of the file added
        // above.
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        SetGroundHeightSource([](float, float) { return std::optional<float>(0.0f); });
        GetGameState()->SetOwnPlayer(&own);
    }
    ~ShadowTest() override {
        // Runs whether or not a shadow task exists: one test deletes it itself and another never
        // makes it. The list is emptied here because its links are destroyed before the base
        // destroys the game state.
        DeleteShadowTask();
        ResetShadowState();
        SetGroundHeightSource(nullptr);
        GetGameState()->SetOwnPlayer(nullptr);
        GetGameState()->playerList.clear();
    }

    // A player of a box size wide and deep, one high, standing with its box bottom at z.
    PlayerObject& Player(float size, float z) {
        // The vector holds pointers, so a returned player keeps its address when more are added.
        auto& player = players.emplace_back(std::make_unique<PlayerObject>());
        QnModelFrame root{.name = "root", .id = 0x10001};
        // Element 11 of the local matrix is the z translation. The box thus spans z to z + 1 with
        // its centre at z + 0.5.
        root.local[11] = z;
        root.boxMin = {-size / 2, -size / 2, 0};
        root.boxMax = {size / 2, size / 2, 1};
        player->drawElement = hierarchy->CreateDrawElement(u"player", {root}, 1);
        player->drawElement->UpdateDrawElement(tagQN_4DMATRIX{}, 0, 1.0f);
        return *player;
    }
    // Appends in call order without sorting by distance, so a test decides what the loop meets
    // first. The list is rebuilt from links on each call.
    void AddToList(PlayerObject& player, float distanceSq) {
        tagQN_TCB& tcb = playerTcbs.emplace_back();
        tcb.pWork = &player;
        links.push_back({player.playerId, &tcb, distanceSq});
        GetGameState()->playerList.clear();
        for (PlayerLink& link : links) GetGameState()->playerList.push_back(&link);
    }
    tagQN_TASK* TextureTask() const { return tasks.SearchTask(u"ShadowTextureTask"); }
    // The placements of the frame's shadows, registered but not drawn (the texture task held back).
    std::vector<tagQN_3DQST> RegisteredShadows() {
        // The task stays suspended afterwards; a test that wants the shadows drawn has to resume
        // it. A frame that draws also removes the registered TCBs, which is why they are read
        // before one.
        tasks.SuspendTask(TextureTask());
        Frame();
        std::vector<tagQN_3DQST> shadows;
        for (tagQN_TCB* tcb : TextureTask()->Tcbs())
            if (tcb->name == u"player_shadow") shadows.push_back(*static_cast<tagQN_3DQST*>(tcb->pWork));
        return shadows;
    }
    std::vector<uint32_t> TextureFactors() const {
        std::vector<uint32_t> factors;
        // Lists the colours in drawing order, one for each time the texture factor is set.
        for (const QnDeviceCall& call : recorder->calls)
            if (call.kind == QnDeviceCallKind::SetRenderState && call.args[0] == D3DRS_TEXTUREFACTOR)
                factors.push_back(call.args[1]);
        return factors;
    }

    PlayerObject own;
    std::vector<std::unique_ptr<PlayerObject>> players;
    // Deques, because growing one at the end leaves the addresses of earlier elements valid; the
    // links and the player list point at these elements.
    std::deque<tagQN_TCB> playerTcbs;
    std::deque<PlayerLink> links;
};

TEST_F(ShadowTest, OneTaskPairAndTheFramesTcbsInTheirOrders) {
    tagQN_TASK* task = CreateShadowManagerTask(kShadowTask, kTextureTask);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(CreateShadowManagerTask(kShadowTask, kTextureTask), task) << "two creates give one task";
    EXPECT_EQ(task->order, kShadowTask);
    ASSERT_NE(TextureTask(), nullptr);
    EXPECT_EQ(TextureTask()->order, kTextureTask);
    EXPECT_NE(GetShadowTexture(), nullptr);
    EXPECT_EQ(TcbNames(task), (std::vector<std::u16string>{u"regist_player_shadow"}));

    tagQN_VIEWPORT* before = graphics->CreateViewport(u"game", 1, {}, 1);
    QnSetViewport(before);
    RegisteredShadows();
    std::vector<std::pair<std::u16string, uint32_t>> layout;
    for (const tagQN_TCB* tcb : TextureTask()->Tcbs()) layout.emplace_back(tcb->name, tcb->order);
    EXPECT_EQ(layout,
              (std::vector<std::pair<std::u16string, uint32_t>>{{u"set viewport", kSetViewport},
                                                                {u"renderbegin", kBegin},
                                                                {u"sphere_stream", kSphereStream},
                                                                {u"player_shadow", kPlayerShadow},
                                                                {u"renderend", kEnd},
                                                                {u"delete_viewport", kDeleteViewport},
                                                                {u"restore_viewport", kRestoreViewport}}));
    EXPECT_EQ(ShadowAreaSize(), 73) << "on foot";

    // Stops the manager from registering a second set, so the next frame draws just what is
    // already waiting.
    tasks.SuspendTask(task);
    tasks.ResumeTask(TextureTask());
    recorder->calls.clear();
    Frame();
    // The other TCBs serve for a single frame; only begin and end stay in the task.
    EXPECT_EQ(TcbNames(TextureTask()), (std::vector<std::u16string>{u"renderbegin", u"renderend"}));
    EXPECT_EQ(QnGetViewport(), before) << "the viewport of the frame restored";
    EXPECT_EQ(TextureFactors().front(), ShadowRenderTarget::kShadowColour);

    DeleteShadowTask();
    EXPECT_EQ(tasks.SearchTask(u"shadow_mgr"), nullptr);
    EXPECT_EQ(TextureTask(), nullptr);
    EXPECT_EQ(GetShadowTexture(), nullptr);
}

TEST_F(ShadowTest, TheGreyLightensWithHeightAndTheSizeShrinks) {
    CreateShadowManagerTask(kShadowTask, kTextureTask);
    for (const float z : {50.0f, 100.0f}) {
        PlayerObject& floating = *players.emplace_back(std::make_unique<PlayerObject>());
        // These players have no draw element, so the pose supplies the height.
        floating.pose.translation = {1, 1, z};
        AddToList(floating, 1.0f);
    }
    recorder->calls.clear();
    Frame();
    const std::vector<uint32_t> factors = TextureFactors();
    // The first value is set before the shadows, then follow the own player and the two floating
    // ones. Grey runs from 224 to 255 over 100 units: at 50 it is 224 + 15.5, cut to 239.
    EXPECT_EQ(factors,
              (std::vector<uint32_t>{ShadowRenderTarget::kShadowColour, 0xFFE0E0E0, 0xFFEFEFEF, 0xFFFFFFFF}))
        << "grey 224 on the ground, 239 at 50, 255 at 100";

    // Without a draw element the half extents are 0.25; a box bottom at 50 halves them, at 100 nothing is
    // left.
    GetGameState()->playerList.clear();
    // The game state's list is emptied first, since it points at these links.
    links.clear();
    AddToList(Player(2, 50), 1.0f);
    AddToList(Player(2, 100), 1.0f);
    const std::vector<tagQN_3DQST> shadows = RegisteredShadows();
    ASSERT_EQ(shadows.size(), 3u);
    EXPECT_NEAR(shadows[0].scale.x, 0.25f, 1e-6f);
    // A box 2 wide has a half extent of 1, and height 50 halves it to 0.5.
    EXPECT_NEAR(shadows[1].scale.x, 0.5f, 1e-5f);
    EXPECT_NEAR(shadows[1].translation.z, 50.5f, 1e-5f) << "at the box's centre";
    // At height 100 a tiny scale remains instead of zero.
    EXPECT_NEAR(shadows[2].scale.x, 1e-10f, 1e-12f);
}

TEST_F(ShadowTest, TheRangeTestStopsTheListAtTheFirstPlayerOutside) {
    CreateShadowManagerTask(kShadowTask, kTextureTask);
    // Without this frame the area would still be 1024, half 512, and the player at distance 33
    // would pass.
    Frame();                           // the area becomes 73: half 36.5
    AddToList(Player(4, 0), 1024.0f);  // (4 + 32)^2 = 1296 < 1332.25
    AddToList(Player(4, 0), 1089.0f);  // (4 + 33)^2 = 1369
    // In range by itself, yet not registered, because the loop has already ended at the player
    // before it.
    AddToList(Player(4, 0), 0.0f);
    EXPECT_EQ(RegisteredShadows().size(), 2u) << "the own player and the first; the loop stops at the second";

    // A draw element without its root frame also ends the loop.
    PlayerObject& rootless = Player(1, 0);
    rootless.drawElement->root = nullptr;
    // Both the pointer and the id are changed, so neither way of naming the root frame still
    // works.
    rootless.drawElement->frames.front()->id = 0x20002;
    EXPECT_FALSE(RegisterPlayerShadow(tagQN_3DQST{}, rootless, 0.0f));
}

// The projection is orthographic and for column vectors: translation stands in the last column and
// m[3][3] is 1, so there is no perspective divide. A view depth of -500 maps to (-500 + 1) / (1 -
// 2000), about 0.25.
TEST_F(ShadowTest, TheLightCameraLooksStraightDownOverTheShadowArea) {
    own.pose.translation = {10, 20, 30};
    tagQN_4DMATRIX projection, view;
    ComputeShadowLightMatrix(projection, view);
    const float n = 1, f = 2000, w = 1024;  // the area before any frame
    EXPECT_FLOAT_EQ(projection.m[0][0], 2 / w);
    EXPECT_FLOAT_EQ(projection.m[1][1], 2 / w);
    EXPECT_FLOAT_EQ(projection.m[2][2], 1 / (n - f));
    EXPECT_FLOAT_EQ(projection.m[2][3], n / (n - f));
    EXPECT_FLOAT_EQ(projection.m[3][3], 1);
    EXPECT_EQ(projection.m[3][2], 0.0f);
    // The eye stands 500 above the own player: 30 + 500 = 530.
    const tagQN_3DVECTOR eye{10, 20, 530};
    for (const auto& [point, viewed] :
         {std::pair{eye, tagQN_3DVECTOR{}}, {tagQN_3DVECTOR{11, 22, 30}, {1, 2, -500}}}) {
        const tagQN_3DVECTOR got = view.TransformPoint(point);
        EXPECT_NEAR((got - viewed).Length(), 0.0f, 1e-3f) << "the translation by minus the eye";
    }
    // Looking straight down is the special case for a camera, as the direction is parallel to the
    // z axis and a z up vector would give no sideways axis.
    const ShadowCamera camera({0, 0, 0}, {0, 0, -1}, 0.0f, 1.0f);
    EXPECT_NEAR((camera.Forward() - tagQN_3DVECTOR{0, 0, -1}).Length(), 0.0f, 1e-6f);
}

}  // namespace
