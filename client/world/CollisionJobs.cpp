#include "client/world/CollisionJobs.h"

#include "qn/task/QnTask.h"

namespace {

void DeleteRunningJob() {
    tagQN_TCB* self = QnCurrentTcb();
    if (self) self->pTask->DeleteTcb(self);
}

}  // namespace

void CollisionPlayerMachine() { DeleteRunningJob(); }
void CollisionPlayerHuman() { DeleteRunningJob(); }
void CollisionCompPCDist() { DeleteRunningJob(); }
void CollisionCompAreaCoordGround() { DeleteRunningJob(); }
void CollisionCompAreaCoordSpace() { DeleteRunningJob(); }
void CollisionBackObject() { DeleteRunningJob(); }
