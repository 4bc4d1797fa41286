#pragma once
// The flight of a particle system's particles to one point: taken once from the system, they
// leave in groups of eachCount, eachDelay seconds apart, each on a straight line that lasts
// moveTime. The buffers are sized once per collection; a frame is one pass and one write-back.
#include <vector>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSystem.h"

namespace mc {

class ParticleFlight {
 public:
  // Takes the live particles; false when there are none.
  bool Collect(const eng::ParticleSystem& ps, float eachDelay, int eachCount);
  // Moves every particle by dt towards endWorld; true once every particle has arrived. A
  // particle that died on the way counts as arrived, so the arrival is never held back.
  bool Move(eng::ParticleSystem& ps, const eng::Vec3& endWorld, float dt, float moveTime);
  // One frame of the whole flight: waits out `delay` (counted down here), collects, then moves.
  // `collected` tells which stage it is in and is cleared on arrival. Empty: nothing to collect
  // (warned); the caller switches the effect off either way.
  enum class Step { Flying, Arrived, Empty };
  Step Advance(eng::ParticleSystem& ps, const eng::Vec3& endWorld, float dt, float& delay, bool& collected,
               float eachDelay, int eachCount, float moveTime);
  int Count() const { return count; }
  // Seconds particle i has been flying (negative while it waits for its group).
  float Time(int i) const { return time[static_cast<std::size_t>(i)]; }

 private:
  std::vector<eng::Particle> particles;
  std::vector<float> time;
  std::vector<eng::Vec3> startPos;
  std::vector<char> end;
  int count = 0;
};

}  // namespace mc
