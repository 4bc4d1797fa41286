// Reading and writing the live particles, seeded reproducibility, and the editor-set fields read
// from JSON through the registry.
#include <gtest/gtest.h>

#include <vector>

#include "FxTestWorld.h"
#include "engine/fx/FxModule.h"
#include "engine/fx/LineRenderer.h"
#include "engine/scene/Reflection.h"

using namespace eng;
using fx_test::MakeSystem;
using fx_test::RunFrames;

namespace {

// Checks that particle state can be copied out, changed and put back, that a run depends only on
// its seed, and that JSON reaches the component's fields. The seeded runs use this configuration
// because it draws random lifetimes, speeds, sizes, colours and sphere positions, so a draw out of
// order would show up. Systems come from MakeSystem, and frames must run before there are
// particles to read. The JSON test goes through the registry's field readers and writers, which
// needs the module registered first.
void Colourful(ParticleSystem& p) {
  p.emission.rateOverTime = 40;
  p.main.startLifetime = MinMaxFloat(0.5f, 2.f);
  p.main.startSpeed = MinMaxFloat(1.f, 4.f);
  p.main.startSize = MinMaxFloat(0.1f, 0.3f);
  p.main.startColor = MinMaxColor(Vec4{1, 0, 0, 1}, Vec4{0, 0, 1, 1});
  p.shape.shape = ParticleShapeType::Sphere;
  p.emission.bursts = {ParticleBurst{0.2f, 25, 1, 0.01f}};
}

std::vector<Particle> RunSeeded(std::uint64_t seed) {
  World world;
  // Seeded before the system exists, so that no draw can come from an earlier random state.
  world.random().InitState(seed);
  auto* ps = MakeSystem(world, Colourful);
  RunFrames(world, 45);
  std::vector<Particle> out;
  ps->GetParticles(out);
  return out;
}

TEST(ParticleData, SameSeedSameParticles) {
  const auto a = RunSeeded(42), b = RunSeeded(42), c = RunSeeded(43);
  ASSERT_EQ(a.size(), b.size());
  // The burst gives 25 particles, so a larger count proves that the steady rate contributed as
  // well and both paths are compared.
  ASSERT_GT(a.size(), 25u);
  for (size_t i = 0; i < a.size(); ++i) {
    // Exact equality is intended: the same seed must repeat the same arithmetic, not just come
    // close.
    EXPECT_EQ(a[i].position, b[i].position) << i;
    EXPECT_EQ(a[i].velocity, b[i].velocity) << i;
    EXPECT_EQ(a[i].startColor, b[i].startColor) << i;
    EXPECT_EQ(a[i].startLifetime, b[i].startLifetime) << i;
  }
  ASSERT_FALSE(c.empty());
  EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleData, GetSetRoundTripMovesAndKillsParticles) {
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem& p) {
    // The long cycle keeps the burst at 0 from firing a second time during the test.
    p.main.duration = 100;
    p.main.maxParticles = 8;
    p.emission.bursts = {ParticleBurst{0, 6, 1, 0.01f}};
  });
  RunFrames(world, 1);
  std::vector<Particle> buf;
  ASSERT_EQ(ps->GetParticles(buf), 6);
  // Pull every particle to a target and retire the odd ones, as a reward fly-to-UI effect does.
  for (size_t i = 0; i < buf.size(); ++i) {
    // Particle i goes to (i, 2i, 3i), so its position tells which one it was after others are
    // removed.
    buf[i].position = Vec3{1, 2, 3} * static_cast<float>(i);
    if (i % 2) buf[i].remainingLifetime = 0;
  }
  ps->SetParticles(buf);
  // Writing back a particle with no lifetime left does not remove it; that happens in the next
  // frame's update.
  ASSERT_EQ(ps->particleCount(), 6);
  EXPECT_EQ(ps->Particles()[4].position, (Vec3{4, 8, 12}));
  RunFrames(world, 1);
  ASSERT_EQ(ps->particleCount(), 3);  // the retired ones died, the others kept their order
  // Indices 0, 2 and 4 survive, so the particle now at index 1 is the old number 2. Its start
  // speed is 0, so the frame did not move it.
  EXPECT_EQ(ps->Particles()[1].position, (Vec3{2, 4, 6}));

  // A fixed-size buffer takes what fits; more than maxParticles is cut to it.
  Particle two[2];
  EXPECT_EQ(ps->GetParticles(std::span<Particle>(two)), 2);
  std::vector<Particle> many(20);
  ps->SetParticles(many);
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST(ParticleData, RegisteredFieldsLoadFromJson) {
  RegisterFxModule();
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find("ParticleSystem");
  ASSERT_NE(info, nullptr);
  World world;
  auto* ps = MakeSystem(world, [](ParticleSystem&) {});
  LoadContext ctx;
  const Json fields = Json::parse(R"({
    "main": {"duration": 2, "looping": false, "maxParticles": 12,
             "startLifetime": {"min": 0.5, "max": 1.5}, "startSpeed": 4, "startColor": [1, 0, 0, 1],
             "startSize": {"mode": 0, "min": 2, "max": 3}},
    "emission": {"rateOverTime": 3, "bursts": [{"time": 0.5, "count": 4}]},
    "shape": {"shape": 2, "boxSize": [1, 2, 3]},
    "sizeOverLifetime": {"enabled": true, "start": 2, "end": 0.5}
  })");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // Each top-level key must name a registered field. Its reader writes straight into the
    // component and collects problems in the context.
    const FieldInfo* f = info->FindField(it.key());
    ASSERT_NE(f, nullptr) << it.key();
    f->read(ps, it.value(), ctx);
  }
  EXPECT_TRUE(ctx.Errors().empty());
  EXPECT_FALSE(ps->main.looping);
  EXPECT_EQ(ps->main.maxParticles, 12);
  // No mode was given here, so an object with min and max is read as a range.
  EXPECT_EQ(ps->main.startLifetime.mode, MinMaxMode::RandomBetweenTwo);
  EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 1.5f);
  // A bare number becomes a constant; 4 is stored as max here and as min in the check further
  // down.
  EXPECT_EQ(ps->main.startSpeed.mode, MinMaxMode::Constant);
  EXPECT_FLOAT_EQ(ps->main.startSpeed.max, 4.f);
  EXPECT_EQ(ps->main.startColor.min, (Vec4{1, 0, 0, 1}));
  EXPECT_EQ(ps->main.startSize.mode, MinMaxMode::Constant);  // an explicit mode wins
  // Written back the way it reads: constants bare, ranges as min/max.
  const Json main = info->FindField("main")->write(ps);
  EXPECT_EQ(main["startSpeed"], Json(4.0));
  EXPECT_EQ(main["startLifetime"], Json::parse(R"({"min": 0.5, "max": 1.5})"));
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].count, 4);
  // The JSON gives the shape as a number, and 2 is read as Box.
  EXPECT_EQ(ps->shape.shape, ParticleShapeType::Box);
  EXPECT_EQ(ps->shape.boxSize, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(ps->sizeOverLifetime.start, 2.f);
  // A malformed value is reported and leaves the field as it was.
  LoadContext bad;
  info->FindField("main")->read(ps, Json::parse(R"({"startSpeed": {"min": "fast"}})"), bad);
  EXPECT_EQ(bad.Errors().size(), 1u);
  // Still the 4 loaded earlier, so the failed read did not reset the field to a default.
  EXPECT_FLOAT_EQ(ps->main.startSpeed.min, 4.f);
  // The one registration call at the top also covers the line renderer.
  EXPECT_NE(ComponentRegistry::Instance().Find("LineRenderer"), nullptr);
}

}  // namespace
