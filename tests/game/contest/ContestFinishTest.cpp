// The contest finish of a shipped contest stage: the podium places by rank, the riders' glide to
// them in the order they cross the line, the finish camera and the champion's, after which the
// race ends as won.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/contest/AiBase.h"
#include "game/contest/AiManager.h"
#include "game/contest/ContestFinishModule.h"
#include "game/race/RiderMovement.h"
#include "tests/game/race/FlowFixture.h"

namespace {

class ContestFinish : public race_test::FlowFixture {
 protected:
  mc::AiManager* ais = nullptr;
  mc::ContestFinishModule* finish = nullptr;

  void SetUp() override {
    FlowFixture::SetUp();
    if (HasFatalFailure()) return;
    eng::SceneObject* o = world.CreateObject("AiManager");
    o->SetActive(false);
    ais = o->AddComponent<mc::AiManager>();
    std::string err;
    ais->aiCharaObj = const_cast<eng::SceneObject*>(assets->TemplateNow("AiRider", err));
    ASSERT_TRUE(ais->aiCharaObj) << err;
    o->SetActive(true);
    bm->ChangeGameMode(mc::StageType::Contest);
    ASSERT_NE(nullptr, AwaitNewStage(stage->gameObject()));
    finish = mc::ContestFinishModule::OfCurrentStage();
    ASSERT_NE(nullptr, finish);
    ASSERT_EQ(4u, finish->endPoints.size());
  }
};

TEST_F(ContestFinish, RanksPastThePodiumShareItsLastPlace) {
  const std::pair<int, size_t> table[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {9, 3}};
  for (auto [rank, place] : table)
    EXPECT_EQ(finish->endPoints[place].get(), finish->GetEndPoint(rank)) << "rank " << rank;
  // A podium of three: the fourth place and later all park on the third.
  finish->endPoints.pop_back();
  EXPECT_EQ(finish->endPoints[2].get(), finish->GetEndPoint(4));
  EXPECT_EQ(finish->endPoints[2].get(), finish->GetEndPoint(5));
  finish->endPoints.clear();
  EXPECT_EQ(nullptr, finish->GetEndPoint(1));
}

TEST_F(ContestFinish, RidersGlideToThePlaceOfTheOrderTheyCrossIn) {
  ASSERT_EQ(3u, ais->ais.size());
  ais->isStart = true;
  std::vector<mc::AiBase*> crossed;
  ASSERT_TRUE(FramesUntil(
      [&] {
        for (auto& ai : ais->ais)
          if (ai->isFinish && std::find(crossed.begin(), crossed.end(), ai.get()) == crossed.end())
            crossed.push_back(ai.get());
        return crossed.size() == 3;
      },
      90 * 60))
      << "not every rider crossed the line";
  Frames(3 * 60);  // the glides take 2 s
  for (size_t k = 0; k < crossed.size(); ++k) {
    mc::AiBase* ai = crossed[k];
    EXPECT_EQ(static_cast<int>(k) + 1, ai->pointData->rank);
    const eng::Vec3 place = mc::RiderMovement::Flat(finish->endPoints[k]->position());
    EXPECT_LT(glm::length(ai->transform()->position() - place), 0.05f) << "rank " << k + 1 << " is not on its place";
  }
}

// In race 2 only two places go on: the third rider through the line is out as it crosses, not
// only when the result screen finds it still racing.
TEST_F(ContestFinish, ARiderThroughTheLineBehindTheQualifyingPlacesIsOut) {
  bm->RaceUp();
  ASSERT_EQ(2, bm->CurRace());
  ais->isStart = true;
  ASSERT_TRUE(FramesUntil(
      [&] {
        return std::all_of(ais->ais.begin(), ais->ais.end(), [](const auto& ai) { return ai->isFinish; });
      },
      90 * 60));
  for (auto& ai : ais->ais) EXPECT_EQ(ai->pointData->rank > 2, ai->losed) << "rank " << ai->pointData->rank;
  ais->ResetInit();
  EXPECT_EQ(2u, ais->ais.size());
  EXPECT_EQ(1u, ais->losedAi.size());
}

TEST_F(ContestFinish, TheChampionsCameraThenTheWinTwoSecondsLater) {
  ASSERT_TRUE(finish->finishCamera && finish->championCam && finish->effectObj);
  finish->FinishCameraEnable(rider->transform());
  EXPECT_TRUE(finish->finishCamera->enabled());
  EXPECT_EQ(rider->transform(), finish->finishCamera->follow.get());
  EXPECT_EQ(rider->transform(), finish->finishCamera->lookAt.get());
  EXPECT_TRUE(finish->effectObj->activeSelf());
  finish->SetChampionPoint();
  EXPECT_FALSE(finish->finishCamera->enabled());
  EXPECT_TRUE(finish->championCam->enabled());
  Frames(115);
  EXPECT_EQ(0, finishes);
  Frames(10);
  EXPECT_EQ(1, finishes);
  EXPECT_TRUE(bm->isWin);
  EXPECT_TRUE(bm->RePlay);
}

}  // namespace
