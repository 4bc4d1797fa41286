/*
 * Plays the brake streaks, the shield and the upgrade effects through particle systems held by
 * PlayerController. PlayBrake takes a streak from the pool, FollowBrakePoint moves it, and
 * BrakeDone puts it back when the effect reports its end. Several streaks can be out together:
 * curBrakeEffect is the newest, and brakeOut_ tells whether that one is still playing, because the
 * pointer is not cleared on return.
 */
#include "game/race/RiderEffects.h"

#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/audio_fx/EffectPs.h"
#include "game/race/PlayerController.h"

namespace mc {
namespace {

const std::string kBrakeName = "BrakeLine";

}  // namespace

void RiderEffects::Create() {
  PlayerController& r = rider_;
  for (auto* eff : {r.boxLevelUpEff.get(), r.speedLevelUpEff.get()})
    if (eff) eff->gameObject()->SetActive(false);
  for (auto* eff : {r.Shield.get(), r.boxLevelUpEff.get(), r.speedLevelUpEff.get()})
    if (eff) eff->Prepare();
  // The copies hang under a root of their own, so a streak moves with the bike only while
  // FollowBrakePoint places it.
  brakeRoot_ = r.world()->CreateObject("BrakeEffect");
  if (r.brakeLine)
    r.brakeEffectPool = std::make_unique<SimpleMonoPool<EffectPs>>(
        r.brakeLine->gameObject(), brakeRoot_->transform(), [](EffectPs* e) { e->Init(); }, BrakePoolSize);
}

void RiderEffects::Destroy() {
  // The copies go with their parent; the pool is not used again.
  if (brakeRoot_) rider_.world()->Destroy(brakeRoot_.get());
  // With the flag down, FollowBrakePoint and ReturnBrake leave the destroyed copies alone.
  brakeOut_ = false;
}

void RiderEffects::PlayBrake() {
  PlayerController& r = rider_;
  if (!r.brakeEffectPool) return;
  EffectPs* eff = r.brakeEffectPool->Get();
  if (!eff) return;
  // Recorded before the effect starts, so BrakeDone recognizes it however soon it ends.
  r.curBrakeEffect = eff;
  brakeOut_ = true;
  eng::Transform* own = eff->Particle() ? eff->Particle()->transform() : eff->transform();
  // Without a brake point the streak plays wherever the copy already is.
  const eng::Vec3 at = r.brakePoint ? r.brakePoint->position() : own->position();
  eff->PlayEffect(
      at, [this](const std::string&, EffectPs* done) { BrakeDone(done); }, kBrakeName);
}

void RiderEffects::FollowBrakePoint() {
  PlayerController& r = rider_;
  // Once the rider moves again the streak stays where it lies on the road.
  if (!brakeOut_ || r.isMove || !r.life || !r.brakePoint) return;
  EffectPs* eff = r.curBrakeEffect.get();
  eng::ParticleSystem* ps = eff ? eff->Particle() : nullptr;
  if (ps && ps->IsAlive()) ps->transform()->SetPosition(r.brakePoint->position());
}

void RiderEffects::ReturnBrake() {
  if (brakeOut_ && rider_.curBrakeEffect) rider_.curBrakeEffect->StopEffect();
}

void RiderEffects::BrakeDone(EffectPs* eff) {
  // An older streak must not clear the flag: if A ends while the newer B plays, brakeOut_ stays
  // true.
  if (eff == rider_.curBrakeEffect.get()) brakeOut_ = false;
  if (rider_.brakeEffectPool) rider_.brakeEffectPool->Put(eff, false);
}

void RiderEffects::ShowShield(bool on) {
  eng::ParticleSystem* shield = rider_.Shield.get();
  if (!shield) return;
  shield->gameObject()->SetActive(on);
  if (on) {
    shield->Play();
  } else {
    shield->Stop();
  }
}

void RiderEffects::PlayUpgrade(eng::ParticleSystem* ps) {
  if (!ps) return;
  ps->gameObject()->SetActive(true);
  ps->transform()->SetPosition(rider_.transform()->position() + eng::Vec3(0.f, 0.5f, 0.f));
  ps->Play();
  // Leftover particles are cleared before hiding, so the next play starts empty.
  ps->OnStopped.Subscribe(&rider_, [](eng::ParticleSystem& stopped) {
    stopped.Clear();
    stopped.gameObject()->SetActive(false);
  });
}

}  // namespace mc
