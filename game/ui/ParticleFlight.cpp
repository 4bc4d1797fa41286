/*
 * Pulls a particle system's live particles to a target point by rewriting their positions each
 * frame. Advance is the per-frame entry: it runs the delay down, calls Collect once to record the
 * particles, then calls Move until it reports that all have landed. A particle is known only by
 * its index, which ties together particles, time, startPos and end. The delay and the collected
 * flag live with the caller, who must pass the same variables every frame.
 */
#include "game/ui/ParticleFlight.h"

#include <algorithm>
#include <span>

#include "engine/scene/Transform.h"
#include "game/core/Global.h"
#include "game/core/LogUtils.h"

namespace mc {

bool ParticleFlight::Collect(const eng::ParticleSystem& ps, float eachDelay, int eachCount) {
  particles.resize(static_cast<std::size_t>(std::max(0, ps.main.maxParticles)));
  count = ps.GetParticles(std::span<eng::Particle>(particles));
  if (count == 0) return false;
  const auto n = static_cast<std::size_t>(count);
  time.assign(n, 0.f);
  startPos.assign(n, Global::InvaildV3);
  end.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // Integer division forms the groups: with eachCount 3 and eachDelay 0.2, particles 0 to 2 wait
    // 0 s and 3 to 5 wait 0.2 s. A count of zero or less sends them all at once.
    const float wait = eachCount > 0 ? eachDelay * static_cast<float>(static_cast<int>(i) / eachCount) : 0.f;
    time[i] = -wait;
    if (time[i] >= 0) startPos[i] = particles[i].position;
  }
  return true;
}

bool ParticleFlight::Move(eng::ParticleSystem& ps, const eng::Vec3& endWorld, float dt, float moveTime) {
  const int live = ps.GetParticles(std::span<eng::Particle>(particles));
  // Particle positions are in the system's simulation space, so a local system needs the target
  // converted; doing it each frame follows a moving target.
  const eng::Vec3 endPos = ps.main.simulationSpace == eng::SimulationSpace::World
                               ? endWorld
                               : ps.transform()->InverseTransformPoint(endWorld);
  bool all = true;
  for (int j = 0; j < count; ++j) {
    const auto i = static_cast<std::size_t>(j);
    if (j >= live) {
      end[i] = 1;
      continue;
    }
    eng::Particle& p = particles[i];
    time[i] += dt;
    if (time[i] < 0) {
      // Still waiting for its group: it keeps its own simulation.
    } else if (startPos[i] == Global::InvaildV3) {
      startPos[i] = p.position;  // leaves from where its simulation took it, next frame
    } else {
      // With moveTime 0.5 and 0.25 s flown, f is 0.5, halfway. A moveTime of zero lands at once
      // instead of dividing by zero.
      const float f = moveTime > 0 ? std::clamp(time[i] / moveTime, 0.f, 1.f) : 1.f;
      p.position = startPos[i] + (endPos - startPos[i]) * f;
      if (f >= 1) end[i] = 1;
    }
    // A flying particle lives until it lands.
    if (time[i] >= 0 && !end[i])
      p.remainingLifetime = std::max(p.remainingLifetime, moveTime - time[i] + 1.f);
    if (!end[i]) all = false;
  }
  // Written back up to live, not count: particles emitted since Collect sit past count and return
  // unchanged.
  ps.SetParticles(std::span<const eng::Particle>(particles.data(), static_cast<std::size_t>(live)));
  return all;
}

ParticleFlight::Step ParticleFlight::Advance(eng::ParticleSystem& ps, const eng::Vec3& endWorld, float dt,
                                             float& delay, bool& collected, float eachDelay, int eachCount,
                                             float moveTime) {
  if (!collected) {
    delay -= dt;
    if (delay > 0) return Step::Flying;
    if (!Collect(ps, eachDelay, eachCount)) {
      LogUtils::LogWarning("collect particles count is zero!");
      return Step::Empty;
    }
    collected = true;
    return Step::Flying;
  }
  if (!Move(ps, endWorld, dt, moveTime)) return Step::Flying;
  collected = false;
  return Step::Arrived;
}

}  // namespace mc
