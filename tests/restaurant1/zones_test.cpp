// The floor zones that size the walking chef by depth and send it behind the tables.
#include <cmath>

#include "kitchen_fixture.h"
#include "restaurant1/SceneEvents.h"

namespace r1test {
namespace {

class Zones : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("unlockedLevels", 20);
    Load(13);
  }
};

TEST_F(Zones, TheChefTakesTheSizeOfItsZoneAndKeepsItsFacing) {
  eng::Vec2& scale = Chef().gameObject().transform.localScale;
  EXPECT_FLOAT_EQ(std::fabs(scale.x), 0.92f);  // the back corridor
  EXPECT_FLOAT_EQ(scale.y, 0.92f);
  Visit("Fish");  // down the aisle to the front row, walking left
  EXPECT_FLOAT_EQ(scale.x, 1.f);
  EXPECT_FLOAT_EQ(scale.y, 1.f);
  Visit("GajarHalwa");  // walking right: mirrored
  EXPECT_FLOAT_EQ(scale.x, -1.f);
  auto* zone = At("Kitchen/Zones/Scale0").GetComponent<r1::ScalingTriggers>();
  zone->OnTriggerEnter2D(*Chef().GetComponent<eng::Collider2D>());
  EXPECT_FLOAT_EQ(scale.x, -0.92f);
  // Nothing but the chef changes size in a zone.
  eng::GameObject& pot = At("Kitchen").AddChild("Pot");
  zone->OnTriggerEnter2D(pot.AddComponent<eng::Collider2D>());
  EXPECT_EQ(pot.transform.localScale, (eng::Vec2{1, 1}));
}

TEST_F(Zones, InTheAisleTheStationsDrawAboveTheChef) {
  auto* layer = At("Kitchen/Stations").GetComponent<eng::Canvas>();
  auto* aisle = At("Kitchen/Zones/Layer0").GetComponent<r1::LayeringTrigger>();
  auto& chef = *Chef().GetComponent<eng::Collider2D>();
  aisle->OnTriggerEnter2D(chef);
  EXPECT_EQ(layer->sortingOrder, 10);
  aisle->OnTriggerExit2D(chef);
  EXPECT_EQ(layer->sortingOrder, 0);
  // Walking from the back corridor to a box crosses the aisle and leaves it again.
  bool behind = false;
  Tap("Kitchen/Stations/Fish");
  for (int i = 0; i < 300 && Chef().IsWalking; ++i) {
    engine.Frame(1.f / 60);
    behind = behind || layer->sortingOrder == 10;
  }
  EXPECT_TRUE(behind);
  EXPECT_EQ(layer->sortingOrder, 0);
}

}  // namespace
}  // namespace r1test
