#include "game/audio_fx/EffectPs.h"

#include "game/core/LogUtils.h"

namespace mc {

void EffectPs::Init() {
  if (!_ps) _ps = GetComponent<eng::ParticleSystem>();
  if (!_ps) _ps = gameObject()->GetComponentInChildren<eng::ParticleSystem>(true);
  if (!_ps) {
    LogUtils::LogErrorFormat("Effect {0} has no ParticleSystem", gameObject()->name);
    return;
  }
  // A stop action that disables or destroys the object would take the effect from its pool
  // behind its back; the pool decides what happens after the stop.
  _ps->main.stopAction = eng::ParticleStopAction::Callback;
  if (subscribed_ && subscribed_ != _ps) subscribed_->OnStopped.Unsubscribe(this);
  subscribed_ = _ps;
  _ps->OnStopped.Subscribe(this, [this](eng::ParticleSystem&) { Finished(); });
  // Pooled copies wait stopped, so each play starts a fresh cycle.
  _ps->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
  // The particle buffer is sized now: the first play (a first brake, a first pickup) is mid-race.
  _ps->Prepare();
}

void EffectPs::PlayEffect(const eng::Vec3& pos_, Callback cb_, const std::string& name_) {
  _callBack = std::move(cb_);
  effName = name_;
  if (!_ps) {
    // Nothing to wait for: straight back to the owner.
    Finished();
    return;
  }
  _ps->transform()->SetPosition(pos_);
  gameObject()->SetActive(true);
  _ps->Play();
}

void EffectPs::StopEffect() { Finished(); }

void EffectPs::Finished() {
  // Returned once only: an effect stopped early does not come back again when its particles end.
  Callback cb = std::move(_callBack);
  _callBack = nullptr;
  if (cb) cb(effName, this);
}

void EffectPs::Recycle() {
  _callBack = nullptr;
  if (_ps) {
    _ps->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    _ps->Clear();
  }
  gameObject()->SetActive(false);
}

void EffectPs::OnDestroyed() {
  if (subscribed_) subscribed_->OnStopped.Unsubscribe(this);
}

}  // namespace mc
