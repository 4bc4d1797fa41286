#pragma once
// The settings of a particle system, grouped the way an effects artist thinks of them. Plain
// data with reflection lists; ParticleSystem does the work.
#include <vector>

#include "engine/fx/MinMax.h"
#include "engine/scene/Reflection.h"

namespace eng {

enum class SimulationSpace : int { Local = 0, World = 1 };

// What happens once a stopped system's last particle has died.
enum class ParticleStopAction : int {
  None = 0,
  Disable = 1,   // deactivates the object
  Destroy = 2,   // destroys the object
  Callback = 3,  // sends the message "OnParticleSystemStopped" to the object
};

struct ParticleMainModule {
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  float startDelay = 0;  // seconds after Play before the first cycle
  MinMaxFloat startLifetime{5.f};
  MinMaxFloat startSpeed{5.f};
  MinMaxFloat startSize{1.f};
  MinMaxFloat startRotation{0.f};  // degrees
  MinMaxColor startColor{Vec4{1.f}};
  float gravityModifier = 0;  // times 9.81 m/s² downwards in world space
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  bool playOnAwake = true;
  // Pause menus scale engine time to 0; UI effects that must keep moving set this.
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;

  static void Reflect(TypeBuilder<ParticleMainModule>& b) {
    b.Field("duration", &ParticleMainModule::duration)
        .Field("looping", &ParticleMainModule::looping)
        .Field("startDelay", &ParticleMainModule::startDelay)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startRotation", &ParticleMainModule::startRotation)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime)
        .Field("stopAction", &ParticleMainModule::stopAction);
  }
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;

  static void Reflect(TypeBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
  }
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;

  static void Reflect(TypeBuilder<ParticleEmissionModule>& b) {
    b.Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
  }
};

// Linear from `start` at birth to `end` at death, multiplied into the start colour.
struct ParticleColorOverLifetime {
  bool enabled = false;
  Vec4 start{1.f};
  Vec4 end{1.f, 1.f, 1.f, 0.f};

  Vec4 Evaluate(float t) const { return enabled ? start + (end - start) * t : Vec4{1.f}; }

  static void Reflect(TypeBuilder<ParticleColorOverLifetime>& b) {
    b.Field("enabled", &ParticleColorOverLifetime::enabled)
        .Field("start", &ParticleColorOverLifetime::start)
        .Field("end", &ParticleColorOverLifetime::end);
  }
};

// A size multiplier going linearly from `start` at birth to `end` at death.
struct ParticleSizeOverLifetime {
  bool enabled = false;
  float start = 1;
  float end = 0;

  float Evaluate(float t) const { return enabled ? start + (end - start) * t : 1.f; }

  static void Reflect(TypeBuilder<ParticleSizeOverLifetime>& b) {
    b.Field("enabled", &ParticleSizeOverLifetime::enabled)
        .Field("start", &ParticleSizeOverLifetime::start)
        .Field("end", &ParticleSizeOverLifetime::end);
  }
};

}  // namespace eng
