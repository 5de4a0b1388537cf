#include <gtest/gtest.h>

#include "core/Keys.h"
#include "frontend/StarManager.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

TEST(StarTotal, CountsBothRestaurantsAndAgainAtEveryRead) {
  eng::Engine engine;
  eng::PlayerPrefs::SetInt(core::Keys::Star(1), 3);
  eng::PlayerPrefs::SetInt(core::Keys::Star(2), 2);
  eng::PlayerPrefs::SetInt(core::Keys::Res2Star(4), 1);
  eng::PlayerPrefs::SetInt(core::Keys::Star(16), 3);  // beyond the counted levels
  fe::StarManager& stars = fe::StarManager::Instance();
  EXPECT_EQ(stars.GetStars(), 6);
  EXPECT_EQ(stars.TotalStars, 6);
  EXPECT_EQ(stars.Res1, 2);
  EXPECT_EQ(stars.Res2, 4);

  // A level won since the counter was made counts at the next read.
  eng::PlayerPrefs::SetInt(core::Keys::Star(12), 1);
  EXPECT_EQ(fe::StarManager::Instance().GetStars(), 7);
  EXPECT_EQ(stars.Res1, 12);
}

}  // namespace
