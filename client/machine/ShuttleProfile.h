#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The timed paths of the shuttle's scripted flights. A path is a table of phases in which the speed moves
// linearly from a start speed to an end speed; the distance at each phase start is the running sum of the
// phases before it, worked out once when the table is made, so every path is continuous at its bounds.
namespace shuttle {

struct SpeedPhase {
    double start;
    double end;
    double startSpeed;
    double endSpeed;
};

template <std::size_t N>
class SpeedProfile {
  public:
    constexpr explicit SpeedProfile(const std::array<SpeedPhase, N>& phases) : phases_(phases) {
        double sum = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            before_[i] = sum;
            sum += Covered(phases_[i], phases_[i].end - phases_[i].start);
        }
        total_ = sum;
    }

    // The distance covered by the clock t: 0 before the first phase, the whole length after the last.
    constexpr double Distance(double t) const {
        for (std::size_t i = N; i-- > 0;) {
            const SpeedPhase& phase = phases_[i];
            if (t < phase.start) continue;
            if (t >= phase.end) return before_[i] + Covered(phase, phase.end - phase.start);
            return before_[i] + Covered(phase, t - phase.start);
        }
        return 0.0;
    }
    constexpr double Speed(double t) const {
        for (std::size_t i = N; i-- > 0;) {
            const SpeedPhase& phase = phases_[i];
            if (t >= phase.start) return SpeedAt(phase, std::min(t, phase.end) - phase.start);
        }
        return 0.0;
    }
    constexpr double Total() const { return total_; }

  private:
    static constexpr double SpeedAt(const SpeedPhase& phase, double x) {
        const double length = phase.end - phase.start;
        return length > 0.0 ? phase.startSpeed + (phase.endSpeed - phase.startSpeed) * x / length
                            : phase.startSpeed;
    }
    // x (u0 + u(x)) / 2: the distance x seconds into the phase.
    static constexpr double Covered(const SpeedPhase& phase, double x) {
        return x * (phase.startSpeed + SpeedAt(phase, x)) / 2.0;
    }

    std::array<SpeedPhase, N> phases_;
    std::array<double, N> before_{};
    double total_ = 0.0;
};

// The motion a scripted state aims for: the first row whose time the clock is below.
struct MotionUntil {
    double until;
    std::uint32_t motion;
};

template <std::size_t N>
constexpr std::uint32_t MotionAt(const std::array<MotionUntil, N>& rows, double t) {
    for (const MotionUntil& row : rows) {
        if (t < row.until) return row.motion;
    }
    return rows[N - 1].motion;
}

}  // namespace shuttle
