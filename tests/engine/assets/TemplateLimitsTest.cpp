// A template past what any real content needs (a stage with 10,000 hazards took 2 GB and 1.2 s a
// frame) is refused before anything of it is built, with an error naming the file and the limit;
// one at the limits loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;

Json Children(std::size_t n, const Json& child) {
  Json kids = Json::array();
  for (std::size_t i = 0; i < n; ++i) kids.push_back(child);
  return kids;
}

Json Nested(int depth) {
  Json node = {{"name", "Leaf"}};
  for (int i = 0; i < depth; ++i) node = {{"name", "Level"}, {"children", Json::array({node})}};
  return node;
}

struct Case {
  const char* name;
  Json stage;
  const char* refused;  // in the error, or null when it loads
};

class TemplateLimitsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateLimitsTest, RefusesTemplatesPastTheLimits) {
  testing_support::LogCapture log;
  testing_support::TempDir tmp;
  testing_support::ContentFolder content(tmp.Path());
  // A hazard of 100 objects, as a stage copies it.
  const Json hazard = {{"name", "Hazard"}, {"children", Children(99, Json{{"name", "Part"}})}};
  content.Add("Hazard", "templates/Hazard.json", hazard.dump(), "template");
  content.Add("Stage", "templates/Stage.json", GetParam().stage.dump(), "template").Publish(1);
  eng::World world;
  auto* assets = world.AddSystem<eng::Assets>(world);
  ASSERT_TRUE(assets->Initialize(tmp.Path().string()));
  std::string err;
  const eng::SceneObject* proto = assets->TemplateNow("Stage", err);
  if (!GetParam().refused) {
    EXPECT_TRUE(proto) << err;
    return;
  }
  EXPECT_FALSE(proto);
  EXPECT_NE(err.find((tmp.Path() / "templates/Stage.json").string()), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().refused), std::string::npos) << err;
}

const Json kCopy = {{"name", "H"}, {"template", "Hazard"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateLimitsTest,
    ::testing::Values(
        Case{"AtTheLimits", {{"name", "Stage"}, {"children", Children(199, kCopy)}}, nullptr},
        Case{"TenThousandHazards",
             {{"name", "Stage"}, {"children", Children(10000, kCopy)}},
             "builds more than the 20000 objects a template may; refused"},
        Case{"TooManyPlainObjects",
             {{"name", "Stage"}, {"children", Children(20000, Json{{"name", "Point"}})}},
             "builds more than the 20000 objects a template may; refused"},
        Case{"NestedTooDeep", Nested(65), "objects nested more than 64 deep; refused"},
        Case{"FileTooLarge",
             {{"name", "Stage"}, {"children", Children(1, Json{{"name", std::string(5u << 20, 'x')}})}},
             "a template may have; refused"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
