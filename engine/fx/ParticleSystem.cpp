/*
 * Runs the life of a particle effect, from birth through movement to the final stop. Each Advance
 * first ages and moves the live particles, then spends the same time step on the start delay and
 * the emission cycle, and last checks whether a pending stop can finish. Rate, bursts and Emit all
 * end in Spawn, which enforces the particle limit. Four flags carry the state between calls:
 * playing_ outlasts emitting_ until the pool is empty, paused_ freezes everything, and
 * stopPending_ marks a stop still to be reported.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/scene/EnabledRegistry.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
// A cycle shorter than this would spin the emission loop; it is never a meaningful effect.
constexpr float kMinDuration = 1e-3f;
// Rate emission counts whole particles; float frame deltas sum to a hair under the exact value.
constexpr double kRateSlack = 1e-4;
constexpr float kSimulateStep = 1.f / 60.f;

using Registry = EnabledRegistry<ParticleSystem>;
}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
  b.Field("main", &ParticleSystem::main)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return Registry::Items(); }

void ParticleSystem::OnEnable() {
  Registry::Add(this);
  // Testing playing_ keeps a paused system paused when it is enabled again, because Play() would
  // resume it.
  if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() { Registry::Remove(this); }

ParticleSystem::~ParticleSystem() { Registry::Remove(this); }

void ParticleSystem::OnUpdate() {
  const TimeState& t = world()->time();
  Advance(main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    // A resumed run keeps its delay, cycle time and rate remainder. A system paused while not
    // playing falls through to a fresh start.
    if (playing_) return;
  }
  if (playing_ && emitting_) return;
  EnsureCapacity();
  playing_ = true;
  emitting_ = true;
  // Restarting while old particles are still dying cancels the pending stop; those particles stay
  // in the pool.
  stopPending_ = false;
  delayLeft_ = std::max(0.f, main.startDelay);
  cycleTime_ = 0;
  rateAccumulator_ = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  // A paused system must be released here, or Advance would return early and the stop would never
  // be reported.
  paused_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
  // The stop is reported from the next update, never from inside the caller's Stop().
  if (playing_) stopPending_ = true;
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
  EnsureCapacity();
  Spawn(n);
}

void ParticleSystem::Simulate(float t, bool restart) {
  if (restart) {
    particles_.clear();
    // Makes the Play() below do a full start; with playing_ and emitting_ still set it would
    // return without resetting the cycle.
    playing_ = false;
    paused_ = false;
  }
  Play();
  paused_ = false;
  while (t > 0) {
    // A t of 0.04 runs as two steps of 1/60 s and one of about 0.0067 s.
    const float step = std::min(t, kSimulateStep);
    Advance(step);
    t -= step;
  }
  // An effect that came to its end during the fast-forward stays stopped, not paused.
  if (playing_) paused_ = true;
}

void ParticleSystem::Advance(float dt) {
  if (paused_ || dt < 0) return;
  EnsureCapacity();
  // Done before emission, so particles born in this step are neither aged nor moved until the next
  // one.
  Integrate(dt);
  if (playing_ && emitting_) {
    float left = dt;
    if (delayLeft_ > 0) {
      const float used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      // Only the time left after the delay emits: a delay of 0.01 s in a step of 0.016 s leaves
      // 0.006 s for the cycle.
      left -= used;
    }
    const float duration = std::max(main.duration, kMinDuration);
    // One step can span several cycles. With duration 1, cycleTime_ 0.9 and 0.25 s left, it emits
    // for 0.1 s up to the end, wraps to 0, then emits for 0.15 s.
    while (left > 0 && emitting_) {
      const float toEnd = duration - cycleTime_;
      const bool reachesEnd = left >= toEnd;
      const float step = reachesEnd ? toEnd : left;
      EmitForInterval(cycleTime_, reachesEnd ? duration : cycleTime_ + step, step);
      left -= step;
      // Uses the same expression as the upper bound passed above, so the next interval starts
      // exactly where this one ended and no burst falls between them.
      cycleTime_ = reachesEnd ? duration : cycleTime_ + step;
      if (!reachesEnd) break;
      if (main.looping) {
        cycleTime_ = 0;
      } else {
        emitting_ = false;
        stopPending_ = true;
      }
    }
  }
  // Comes last because the stop action may destroy the object; no member is touched after it.
  if (stopPending_ && particles_.empty()) FinishStop();
}

void ParticleSystem::Integrate(float dt) {
  Vec3 gravity{0.f, -kGravity * main.gravityModifier, 0.f};
  // Local particles need world-down expressed in the object's axes, otherwise they would fall
  // sideways when the object is tilted.
  if (main.simulationSpace == SimulationSpace::Local && main.gravityModifier != 0)
    gravity = transform()->InverseTransformDirection(gravity);
  const Vec3 dv = gravity * dt;
  // Stable compaction keeps birth order, which the renderer's draw order and
  // GetParticles/SetParticles round trips rely on.
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    // Velocity is updated before position, so this step's gravity already affects the movement.
    p.velocity += dv;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float age = p.NormalizedAge();
    p.color = p.startColor * colorOverLifetime.Evaluate(age);
    p.size = p.startSize * sizeOverLifetime.Evaluate(age);
    // If the second of three particles dies, the third is written to slot 1 and the resize below
    // drops the leftover slot.
    particles_[keep++] = p;
  }
  particles_.resize(keep);
}

void ParticleSystem::EmitForInterval(float from, float to, float dt) {
  if (!emission.enabled) return;
  // The fraction carries over between steps: a rate of 10 at 1/60 s adds about 0.167, giving one
  // particle every sixth step.
  rateAccumulator_ += static_cast<double>(std::max(0.f, emission.rateOverTime)) * dt;
  const double whole = std::floor(rateAccumulator_ + kRateSlack);
  if (whole >= 1) {
    // The slack can round 0.99995 up to 1, which would leave a small negative remainder, hence the
    // clamp at 0.
    rateAccumulator_ = std::max(0.0, rateAccumulator_ - whole);
    // The cap keeps the value within int before the cast; Spawn then cuts it to the room
    // available.
    Spawn(static_cast<int>(std::min(whole, 1e9)));
  }
  EmitBursts(from, to);
}

void ParticleSystem::EmitBursts(float from, float to) {
  // Each burst time belongs to the one interval [from, to) that contains it, so a burst at 0
  // fires on the first frame and never twice across frames.
  for (const ParticleBurst& b : emission.bursts) {
    const int cycles = std::max(1, b.cycles);
    for (int c = 0; c < cycles; ++c) {
      // Time 1, interval 0.5 and 3 cycles fire at 1, 1.5 and 2 s; a repeat at or past the duration
      // does not fire.
      const float at = b.time + static_cast<float>(c) * std::max(0.f, b.interval);
      if (at >= from && at < to) Spawn(b.count);
    }
  }
}

void ParticleSystem::Spawn(int n) {
  const int room = std::max(0, main.maxParticles) - particleCount();
  // Births that do not fit are dropped, not queued: with 990 of 1000 alive, a burst of 30 yields
  // 10.
  n = std::min(n, room);
  if (n <= 0) return;
  Random& rng = Rng();
  const bool worldSpace = main.simulationSpace == SimulationSpace::World;
  const Transform* tr = transform();
  for (int i = 0; i < n; ++i) {
    const ParticleSpawn s = shape.Sample(rng);
    Particle p;
    // The draws share one generator, so changing their order changes the particles that a given
    // seed produces.
    p.startLifetime = std::max(0.f, main.startLifetime.Evaluate(rng));
    p.remainingLifetime = p.startLifetime;
    const float speed = main.startSpeed.Evaluate(rng);
    p.startSize = main.startSize.Evaluate(rng);
    p.rotation = main.startRotation.Evaluate(rng);
    p.startColor = main.startColor.Evaluate(rng);
    // World particles use the transform only at birth and stay behind when the object moves; local
    // ones move with it.
    p.position = worldSpace ? tr->TransformPoint(s.position) : s.position;
    p.velocity = (worldSpace ? tr->TransformDirection(s.direction) : s.direction) * speed;
    // Set here because the particle can be drawn before Integrate first computes its colour and
    // size.
    p.color = p.startColor * colorOverLifetime.Evaluate(0.f);
    p.size = p.startSize * sizeOverLifetime.Evaluate(0.f);
    particles_.push_back(p);
  }
}

void ParticleSystem::FinishStop() {
  // The flags are cleared before the event, so a handler that calls Play() starts a run that is
  // not undone here.
  playing_ = false;
  emitting_ = false;
  stopPending_ = false;
  OnStopped.Raise(*this);
  switch (main.stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      world()->Destroy(gameObject());
      break;
    case ParticleStopAction::Callback:
      // The payload holds a ParticleSystem pointer, so a receiver must cast the any to exactly
      // that type.
      gameObject()->SendMessage("OnParticleSystemStopped", std::any(this));
      break;
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return particleCount();
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
  EnsureCapacity();
  const size_t n = std::min(in.size(), static_cast<size_t>(std::max(0, main.maxParticles)));
  // The span may be the one Particles() returned. Its data is already in place and assign cannot
  // read from its own vector, so only the length is cut.
  if (in.data() == particles_.data()) {
    particles_.resize(std::min(n, particles_.size()));
    return;
  }
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position
                                                        : transform()->TransformPoint(p.position);
}

void ParticleSystem::EnsureCapacity() {
  const size_t max = static_cast<size_t>(std::max(0, main.maxParticles));
  if (particles_.capacity() < max) particles_.reserve(max);
  // When maxParticles has been lowered, the newest particles go, as they sit at the end.
  if (particles_.size() > max) particles_.resize(max);
}

Random& ParticleSystem::Rng() const {
  // A component outside any world borrows the current world's generator, so one of the two must
  // exist.
  World* w = world() ? world() : World::Current();
  return w->random();
}

}  // namespace eng
