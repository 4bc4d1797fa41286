#pragma once
// The stage's table of contents, on a stage template's root: its kind, the rider's start, the
// route every rider follows (nav points collected from the route sections), the finish, the
// delivery and pickup points and, on contest stages, four parallel lanes and the opening camera.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/fx/LineRenderer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/core/StageType.h"
#include "game/race/BoxItemToMoneyPoint.h"
#include "game/race/CharaPointRegister.h"
#include "game/race/FinishModule.h"
#include "game/race/GetBoxPoint.h"

namespace mc {

class StageConfigBean;

class StageManager : public eng::Component {
 public:
  // ---- set in the stage template ----
  eng::Ref<eng::LineRenderer> mapNavPoint;
  StageType curType = StageType::Normal;
  eng::Ref<eng::Transform> StartPoint;
  eng::Ref<FinishModule> finish;
  std::vector<eng::Ref<eng::Transform>> pointsObjParent;
  std::vector<eng::Ref<BoxItemToMoneyPoint>> ItemToMoneyPoints;
  std::vector<eng::Ref<GetBoxPoint>> GetBoxPoints;
  std::vector<eng::Ref<eng::Transform>> contestPoints;
  eng::Ref<eng::VirtualCamera> testStartCam;

  // ---- computed ----
  std::vector<eng::Vec3> navPoints;
  std::array<float, 4> offests{-2.f, -1.f, 1.f, 2.f};
  std::map<int, std::shared_ptr<std::vector<eng::Vec3>>> LinePointsDic;
  std::vector<bool> NumberRegister;
  std::vector<std::shared_ptr<CharaPointRegister>> charaRegister;
  bool gameStart = false;
  StageConfigBean* stageConfig = nullptr;

  static void Reflect(eng::TypeBuilder<StageManager>& b);

  const std::vector<eng::Vec3>& GetNavPoints() const { return navPoints; }
  StageType CurType() const { return curType; }
  const std::vector<std::shared_ptr<CharaPointRegister>>& CharaDatas() const { return charaRegister; }

  // Registers lane index_ for a rider; null (error logged) when it is missing or taken.
  std::shared_ptr<CharaPointRegister> GetPointsById(int index_);
  // Registers the lowest free lane and answers its route; null (warning) when all are taken.
  std::shared_ptr<std::vector<eng::Vec3>> GetRandomPoints();
  // Registers every free lane, in id order.
  std::vector<std::shared_ptr<CharaPointRegister>> GetPointsForAi();
  const std::map<int, std::shared_ptr<std::vector<eng::Vec3>>>& GetPointsDic() const { return LinePointsDic; }
  int GetNumber(bool isPlayer) const;

  void OnGameStart();
  void FadeInContest();
  void SetContestLinePoint(const std::vector<eng::Vec3>& points);
  void CreateMapNavLine();
  void FlushPointNum();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Register(CharaPointRegister& record, int index);
  eng::Routine StartCameraAnim();
};

}  // namespace mc
