/*
 * Moves each bullet's start and position by the same shift, so the distance between them is kept.
 */
#include "client/model/objdata/FrameBulletPool.h"

void FrameBulletPool::ShiftAll(const tagQN_3DVECTOR& shift) {
    for (FrameBullet& bullet : bullets_) {
        bullet.start = bullet.start + shift;
        bullet.position = bullet.position + shift;
    }
}

void FrameBulletControlTcb() {}

void FrameBulletRenderTcb() {}
