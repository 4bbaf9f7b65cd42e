/*
 * Creates the "Collision" task and defines the job functions posted into it, each of which deletes
 * the TCB it runs in, so that a job runs once and does not stay for the next frame.
 */
#include "client/world/CollisionJobs.h"

#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

void DeleteRunningJob() {
    tagQN_TCB* self = QnCurrentTcb();
    // With no current TCB there is nothing to delete.
    if (self) self->pTask->DeleteTcb(self);
}

}  // namespace

tagQN_TASK* CreateCollisionTask() {
    constexpr std::uint32_t kCollisionOrder = 0x50000;
    return QN::g_pGlobal->pTask->CreateTaskEx(u"Collision", nullptr, kCollisionOrder, 0, 0, nullptr, nullptr);
}

void CollisionPlayerMachine() { DeleteRunningJob(); }
void CollisionPlayerHuman() { DeleteRunningJob(); }
void CollisionCompPCDist() { DeleteRunningJob(); }
void CollisionCompAreaCoordGround() { DeleteRunningJob(); }
void CollisionCompAreaCoordSpace() { DeleteRunningJob(); }
void CollisionBackObject() { DeleteRunningJob(); }
