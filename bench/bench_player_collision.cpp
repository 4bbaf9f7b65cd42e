// One collision frame of the own player among 100 and 1,000 other players on foot, spread over a square
// kilometre: the distances measured and sorted ("CollisionCompPCDist") and the own sphere tested against
// the list nearest first until the cut-off ("CollisionPlayer"), against a plain loop testing the same
// spheres against every player.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/HumanModel.h"
#include "client/player/PlayerCollisionJobs.h"
#include "client/player/PlayerObject.h"
#include "client/world/collision/PlayerSpheres.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

// Sets up a private scheduler and game state with one own player and count others, then times how
// the own player's sphere is tested against them. The random seed is fixed, so both benchmarks get
// the same positions for the same count. The scheduled frame goes through two TCBs, while the
// plain loop walks the players directly and works on a copy of the sphere. A Crowd replaces the
// engine's global scheduler for its lifetime, so two of them must nest.
struct Crowd {
    explicit Crowd(int count) {
        saved = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        collision = tasks.CreateTask(u"Collision", 0, 0x50000, 0, 0, nullptr, nullptr);
        tagQN_TASK* holders = tasks.CreateTask(u"Players", 0, 0x30000, 0, 0, nullptr, nullptr);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> place(0.0f, 1000.0f);
        own = Human({500, 500, 0});
        GetGameState()->SetOwnPlayer(own);
        for (int i = 0; i < count; ++i) {
            PlayerObject* other = Human({place(random), place(random), 0});
            links.push_back(std::make_unique<PlayerLink>());
            // The routine is empty: the TCB is there to carry the player. The game state's list
            // holds bare pointers to the links, which stay valid while the vector grows because
            // each link has its own allocation.
            links.back()->tcb = holders->CreateTcbEx(
                u"Player", [] {}, other, 0, 0, nullptr, nullptr);
            GetGameState()->playerList.push_back(links.back().get());
        }
    }
    ~Crowd() {
        // TCBs and game state go while the players and links they point to still exist; the
        // members are destroyed only after this body.
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = saved;
    }
    PlayerObject* Human(const tagQN_3DVECTOR& position) {
        players.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *players.back();
        player.installedForm = PlayerObject::kHumanForm;
        player.pose.translation = position;
        player.humanModel = std::make_unique<HumanModel>();
        player.humanModel->SetBoundingSphere({{}, 1.0f});
        return &player;
    }

    CQnTask tasks;
    CQnTask* saved = nullptr;
    tagQN_TASK* collision = nullptr;
    PlayerObject* own = nullptr;
    std::vector<std::unique_ptr<PlayerObject>> players;
    std::vector<std::unique_ptr<PlayerLink>> links;
};

void BM_CollisionFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.collision->CreateTcbEx(u"CollisionPlayer", CollisionPlayerHumanTcb, crowd.own, 0x1000, 0,
                                     nullptr, nullptr);
        crowd.collision->CreateTcbEx(u"CollisionCompPCDist", CollisionCompPCDistTcb, crowd.own, 0x5000, 0,
                                     nullptr, nullptr);
        crowd.tasks.ExecuteAllTask();
        benchmark::DoNotOptimize(crowd.own->pose.translation);
    }
}

void BM_PlainSphereLoop(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Starting from the pose again in each pass keeps the work equal, since the push changes
        // only this copy.
        tagQN_3DSPHERE sphere{crowd.own->pose.translation, 1.0f};
        for (const std::unique_ptr<PlayerObject>& other : crowd.players) {
            if (other.get() == crowd.own) continue;
            const tagQN_3DSPHERE theirs{other->pose.translation, 1.0f};
            const tagQN_3DVECTOR apart = sphere.centre - theirs.centre;
            // Two spheres of radius 1 touch at distance 2, so the squared distance is held against
            // 4: centres 1.5 apart give 2.25 and are pushed, 3 apart give 9 and are not.
            if (apart.Dot(apart) <= 4.0f) PushSphereOut(theirs, sphere);
        }
        benchmark::DoNotOptimize(sphere);
    }
}

BENCHMARK(BM_CollisionFrame)->Arg(100)->Arg(1000);
BENCHMARK(BM_PlainSphereLoop)->Arg(100)->Arg(1000);

}  // namespace
