#pragma once
// A particle emitter: a pool of live particles, born by a steady rate and by bursts at times in
// each cycle, moved by their velocity and gravity, coloured and sized over their lifetime.
//
// States: Play() starts (or resumes after Pause) the cycle; the system emits while playing until
// Stop() or the end of a non-looping cycle; the live particles keep moving until they die.
// isPlaying() stays true until the last particle has died after emission ended, then the system
// is stopped: OnStopped is raised once and the stop action runs.
//
// Runs in OnUpdate on scaled engine time (or unscaled, main.useUnscaledTime). The pool is reserved
// to main.maxParticles, so a steady system allocates nothing per frame.
#include <span>
#include <vector>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleModules.h"
#include "engine/fx/ParticleShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Reflection.h"

namespace eng {

class Random;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShape shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;

  // Raised once each time the system comes to a stop (see above), before the stop action.
  Event<ParticleSystem&> OnStopped;

  // Starts from the beginning of the cycle (after startDelay), or resumes a paused system.
  // Playing an emitting system does nothing.
  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Freezes emission and movement where they are; Play() resumes.
  void Pause();
  // Removes every live particle; emission goes on if it was on.
  void Clear();
  // Births n particles now, playing or not (capped by maxParticles).
  void Emit(int n);
  // Makes room for maxParticles now. An effect that waits switched off for its moment in play (a
  // shield) is prepared when loaded, so that its first Play does not allocate then.
  void Prepare() { EnsureCapacity(); }
  // Fast-forwards t seconds in frame-sized steps (from a fresh start when restart) and leaves
  // the system paused there: previews and pre-warmed effects.
  void Simulate(float t, bool restart = true);
  // One step of the simulation: what OnUpdate runs with the frame's delta.
  void Advance(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Emitting, or particles still alive.
  bool IsAlive() const { return (playing_ && emitting_) || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // The live particles in birth order, positions in simulation space.
  std::span<const Particle> Particles() const { return particles_; }
  // Copies the live particles into out (resized to the count, reusing its capacity).
  int GetParticles(std::vector<Particle>& out) const;
  // Copies up to out.size() live particles; returns how many were written.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles (capped by maxParticles); a particle whose remainingLifetime is
  // 0 or less dies on the next update.
  void SetParticles(std::span<const Particle> in);

  // Simulation space to world, for whoever draws the particles.
  Vec3 WorldPosition(const Particle& p) const;

  static void Reflect(TypeBuilder<ParticleSystem>& b);

  // Enabled systems of every world, in the order they were enabled (main thread only): the view
  // draws these instead of searching every object's components each frame.
  static const std::vector<ParticleSystem*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  ~ParticleSystem() override;

 private:
  void EnsureCapacity();
  Random& Rng() const;
  void Integrate(float dt);
  void EmitForInterval(float from, float to, float dt);
  void EmitBursts(float from, float to);
  void Spawn(int n);
  void FinishStop();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool stopPending_ = false;  // emission over; stops once the last particle is gone
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  double rateAccumulator_ = 0;
};

}  // namespace eng
