/*
 * Turns the bike's pass through the trigger into a sale: boxes leave the rider, the same number of
 * money items is added, and the share delivered picks the grade. OnFirstFrame sets up the tip, the
 * room for the pile and the customer that OnTriggerEnter later works with. Any grade but 1 starts
 * CharaMoveTo, which goes on over later physics steps after the trigger call has returned.
 */
#include "game/race/BoxItemToMoneyPoint.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/InstancePool.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/core/Tags.h"
#include "game/race/HomeScreenHooks.h"
#include "game/race/Item.h"
#include "game/race/MotoScript.h"
#include "game/race/NeedsPatchTip.h"
#include "game/race/PickupSupport.h"
#include "game/race/RaceHooks.h"

namespace mc {

void BoxItemToMoneyPoint::Reflect(eng::TypeBuilder<BoxItemToMoneyPoint>& b) {
  b.Field("charaPoint", &BoxItemToMoneyPoint::charaPoint)
      .Field("charaRotate", &BoxItemToMoneyPoint::charaRotate)
      .Field("loseCharaEndPoint", &BoxItemToMoneyPoint::loseCharaEndPoint)
      .Field("waypoint", &BoxItemToMoneyPoint::waypoint)
      .Field("needsPatchTip", &BoxItemToMoneyPoint::needsPatchTip)
      .Field("boxPoint", &BoxItemToMoneyPoint::boxPoint)
      .Field("receivable", &BoxItemToMoneyPoint::receivable);
}

// Stores and shows the count, nothing more: the room in boxPoint is reserved in OnFirstFrame, from
// the value held at that moment.
void BoxItemToMoneyPoint::SetData(int n) {
  receivable = n;
  if (NeedsPatchTip* tip =
          needsPatchTip ? needsPatchTip->gameObject()->GetComponent<NeedsPatchTip>() : nullptr)
    tip->Init(n);
}

int BoxItemToMoneyPoint::Grade(int delivered, int wanted) {
  // In whole numbers: 4 of 5 is exactly 80 %, whatever 0.8 × 5 rounds to.
  if (delivered * 10 >= wanted * 8) return 1;
  // 3 of 5 gives 30, short of the 40 above but equal to the 30 here, so it earns 2; 2 of 5 gives
  // 20 and falls through to 0.
  if (delivered * 10 >= wanted * 6) return 2;
  return 0;
}

void BoxItemToMoneyPoint::OnFirstFrame() {
  // Bonus stages keep the template's count, which the tip has not shown yet.
  SetData(receivable);
  // The delivered boxes are stacked here mid-race.
  if (boxPoint)
    boxPoint->ReserveChildren(boxPoint->children().size() +
                              static_cast<std::size_t>(std::max(0, receivable)));
  if (charaPoint) {
    if (const eng::SceneObject* proto = PickupSupport::RandomNpcChara()) {
      eng::SceneObject* c = world()->Instantiate(proto, charaPoint.get());
      c->transform()->SetLocalPosition(eng::Vector3::zero);
      c->transform()->SetLocalRotation(eng::Quaternion::Euler(charaRotate));
      chara = c;
      charaAnim = c->GetComponentInChildren<eng::Animator>(true);
      // Kinematic bodies ignore gravity and pushes, so the customer stays where its transform is
      // put and CharaMoveTo can walk it by position alone.
      std::vector<eng::Rigidbody*> bodies;
      c->GetComponentsInChildren(bodies, true);
      for (eng::Rigidbody* body : bodies) body->isKinematic = true;
    }
  } else {
    LogUtils::LogErrorFormat("BoxItemToMoneyPoint {0}: charaPoint is not set", gameObject()->name);
  }
  if (needsPatchTip) needsPatchCanvasAnim = needsPatchTip->gameObject()->GetComponent<eng::Animator>();
}

void BoxItemToMoneyPoint::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
  MotoScript* moto = other->gameObject()->GetComponentInParent<MotoScript>();
  if (!moto) return;
  // Each point serves once.
  if (eng::Collider* own = GetComponent<eng::Collider>()) own->SetEnabled(false);

  // The money, the pile, the tip and the grade below all follow from the number actually handed
  // over, which may be less than receivable.
  const int delivered = moto->RemoveBoxItem(receivable, false);
  moto->AddItem(ItemType::Money, delivered);

  if (boxPoint) {
    // Each box rests on the summed heights of those before it: with heights of 0.5 the first three
    // lie at 0, 0.5 and 1. A box without an Item adds no height.
    float h = 0.f;
    for (int i = 0; i < delivered; ++i) {
      const eng::SceneObject* proto = RaceHooks::RandomBoxItem();
      // The pile is only for show. Stopping early leaves it short, while the money has already
      // been paid in full.
      if (!proto) break;
      eng::SceneObject* box = eng::InstancePool::Of(*world()).Take(proto, boxPoint.get());
      if (!box) break;
      box->transform()->SetLocalPosition(eng::Vec3(0.f, h, 0.f));
      if (Item* item = box->GetComponent<Item>()) h += item->height;
    }
  }

  if (NeedsPatchTip* tip =
          needsPatchTip ? needsPatchTip->gameObject()->GetComponent<NeedsPatchTip>() : nullptr)
    tip->SetNum(receivable - delivered);
  PickupSupport::Trigger(waypoint.get(), "Win");

  const int grade = Grade(delivered, receivable);
  HomeScreenHooks::StepStateChange(StepState::DeliverBox, grade);

  PickupSupport::Trigger(needsPatchCanvasAnim.get(), "victory");
  // Grades 2 and 0 differ only in what was reported above; the customer walks off for both.
  if (grade == 1) {
    PickupSupport::Trigger(charaAnim.get(), "Win");
    RaceHooks::PlaySound("Cash Register");
  } else {
    PickupSupport::Trigger(charaAnim.get(), "Loose");
    StartRoutine(CharaMoveTo());
  }
}

// The direction is taken once, after the first second, and has unit length, so the walk goes
// straight at 1 unit per second. It ends within 0.5 of the end point, a margin far wider than one
// step: 0.02 units at a 0.02 s step.
eng::Routine BoxItemToMoneyPoint::CharaMoveTo() {
  co_await eng::WaitSeconds(1.f);
  if (!chara || !loseCharaEndPoint) co_return;
  eng::Transform* c = chara->transform();
  const eng::Vec3 v = eng::Vector3::Normalized(loseCharaEndPoint->localPosition() - c->localPosition());
  while (chara && loseCharaEndPoint &&
         eng::Vector3::Distance(chara->transform()->localPosition(), loseCharaEndPoint->localPosition()) >
             0.5f) {
    co_await eng::WaitPhysicsStep{};
    // The customer may be gone after any wait, so it is tested again before it is moved.
    if (!chara) co_return;
    chara->transform()->SetLocalPosition(chara->transform()->localPosition() + v * eng::Time::deltaTime());
  }
  if (chara) chara->SetActive(false);
}

}  // namespace mc
