#pragma once

#include <vector>

#include "qn/math/QnMath.h"
#include "qn/task/QnTask.h"

// A shot flying as a model of its own: where it started and where it is.
struct FrameBullet {
    tagQN_3DVECTOR start;
    tagQN_3DVECTOR position;
};

// The frame bullets in flight and the two TCB routines that move and draw them. This version keeps the
// bullets it is given and follows moves of the world origin.
class FrameBulletPool {
  public:
    void SetRoutines(QnTcbRoutine control, QnTcbRoutine render) {
        controlRoutine_ = control;
        renderRoutine_ = render;
    }
    QnTcbRoutine ControlRoutine() const { return controlRoutine_; }
    QnTcbRoutine RenderRoutine() const { return renderRoutine_; }

    void Add(const FrameBullet& bullet) { bullets_.push_back(bullet); }
    void ReleaseAll() { bullets_.clear(); }
    // Adds the shift to both positions of every bullet.
    void ShiftAll(const tagQN_3DVECTOR& shift);
    const std::vector<FrameBullet>& Bullets() const { return bullets_; }

  private:
    std::vector<FrameBullet> bullets_;
    QnTcbRoutine controlRoutine_ = nullptr;
    QnTcbRoutine renderRoutine_ = nullptr;
};

// The bullets' routines: "FrameBulletControlTcb" moves them, "FrameBullerRenderTcb" draws them. This
// version's do nothing.
void FrameBulletControlTcb();
void FrameBulletRenderTcb();
