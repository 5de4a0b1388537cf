// The player record: key spellings, absent values, first-run defaults and the
// helpers that read stored values safely.
#include <gtest/gtest.h>

#include <climits>

#include "core/AppLinks.h"
#include "core/GamePlayValues.h"
#include "core/Keys.h"
#include "core/PlayerRecord.h"
#include "core/PrefManager.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

using namespace core;

// Covers a one-digit, a two-digit and a zero index, so padding would show: index 3 must give
// Res_2_star_3, not Res_2_star_03. These strings are the names under which progress is stored, so
// a changed spelling would make existing values read as absent.
TEST(Keys, CompositeKeysArePrefixPlusPlainDecimal) {
  struct Case {
    std::string key, expected;
  };
  for (const Case& c : {
           Case{Keys::Res2Star(12), "Res_2_star_12"},
           Case{Keys::Res2Star(3), "Res_2_star_3"},
           Case{Keys::Star(10), "star_10"},
           Case{Keys::LevelUnlocked(0), "LevelUnlocked_0"},
           Case{Keys::Car(7), "car_7"},
       })
    EXPECT_EQ(c.key, c.expected);
}

TEST(Keys, EmptyStoreReadsTheTableAbsentValues) {
  eng::Engine e;
  struct Case {
    IntKey key;
    int expected;
  };
  // Get() without an argument falls back to the default of the key itself, which is not 0 for
  // every key: an absent unlockRes2Level reads 1.
  for (const Case& c :
       {Case{Keys::PlayerTotalCash, 0}, Case{Keys::totalGems, 0}, Case{Keys::unlockRes2Level, 1},
        Case{Keys::UnlockPlates, 1}, Case{Keys::PlayerXP, 1}, Case{Keys::DrinkType, 1},
        Case{Keys::levelNumber, 0}, Case{Keys::unlockedLevels, 0}})
    EXPECT_EQ(c.key.Get(), c.expected) << c.key.name;
  // A caller can pass its own absent value, and it wins over the key's default: levelNumber goes
  // from 0 to 1 here, and unlockRes2Level from 1 to 0.
  EXPECT_EQ(Keys::levelNumber.Get(Keys::kLevelNumberAbsentForSession), 1);
  EXPECT_EQ(Keys::unlockRes2Level.Get(Keys::kUnlockRes2LevelAbsentForProgressText), 0);
  EXPECT_EQ(Keys::barValue.Get(), 0.f);
  EXPECT_TRUE(eng::PlayerPrefs::store().entries().empty());  // reading writes nothing
}

TEST(PrefManager, LowercaseStationKeysAreNotTheShopKeys) {
  eng::Engine e;
  auto& first = eng::CreateObject("Prefs").AddComponent<PrefManager>();
  auto& second = eng::CreateObject("Prefs2").AddComponent<PrefManager>();
  EXPECT_EQ(PrefManager::instance.get(), &first);

  // Keys::Cooker is set first to a different number, so if the two spellings shared an entry, the
  // later write of 2 would show up in the final read of 4.
  Keys::Cooker.Set(4);
  second.SetRes1Cooker(2);  // an unregistered one works on the same keys
  second.SetRes1FryStove(1);
  EXPECT_EQ(first.GetRes1Cooker(), 2);
  EXPECT_EQ(first.GetRes1FryStove(), 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("cooker"), 2);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("fryStove"), 1);
  EXPECT_EQ(Keys::Cooker.Get(), 4);
  // Nothing has written this one, so the getter reports 0, whereas an absent Keys::UnlockPlates
  // reads 1.
  EXPECT_EQ(first.GetRes1Plates(), 0);
}

TEST(PlayerRecord, FirstRunDefaultsOnlyFillAbsentKeys) {
  eng::Engine e;
  WriteFirstRunDefaults();
  EXPECT_EQ(Keys::unlockedLevels.Get(), 1);
  EXPECT_TRUE(Keys::totalGems.Exists());
  EXPECT_EQ(eng::PlayerPrefs::store().entries().size(), 2u);  // nothing else is seeded

  // The second call stands for a later start with progress present. An unconditional write would
  // put unlockedLevels back from 9 to 1.
  Keys::unlockedLevels.Set(9);
  Keys::totalGems.Set(14);
  WriteFirstRunDefaults();
  EXPECT_EQ(Keys::unlockedLevels.Get(), 9);
  EXPECT_EQ(Keys::totalGems.Get(), 14);
}

// Negative values go to 0 and values at or past the end go to size - 1, so 4 in a table of 4 gives
// 3. An empty table also gives 0, which is not a valid index there, so callers must handle that
// case themselves.
TEST(PlayerRecord, ClampIndexKeepsStoredValuesInsideTheTable) {
  struct Case {
    int value;
    size_t size, expected;
  };
  for (const Case& c : {Case{-3, 4, 0}, Case{0, 4, 0}, Case{3, 4, 3}, Case{4, 4, 3},
                        Case{2147483647, 4, 3}, Case{5, 1, 0}, Case{2, 0, 0}})
    EXPECT_EQ(ClampIndex(c.value, c.size), c.expected) << c.value << " in " << c.size;
}

TEST(PlayerRecord, PlayerXPBelowOneReadsAsOneWithoutRewritingIt) {
  eng::Engine e;
  EXPECT_EQ(PlayerXPLimit(), 1);  // absent
  for (int stored : {0, -5}) {
    Keys::PlayerXP.Set(stored);
    EXPECT_EQ(PlayerXPLimit(), 1);
    // Reads by plain name, past the key's own clamping, to see the number really stored.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerXP", 0), stored);
  }
  Keys::PlayerXP.Set(6);
  EXPECT_EQ(PlayerXPLimit(), 6);
}

TEST(GamePlayValues, StoreLinksAreBuiltWithEncodedQueries) {
  // The developer id holds a space, an ampersand and a slash. Left unencoded, the ampersand would
  // end the id parameter after "Maker ".
  eng::Json j = {{"store_host", "store.example.com"},
                 {"application_id", "com.studio.game"},
                 {"developer_id", "Maker & Sons/Games"}};
  AppLinks links = BuildAppLinks(eng::JsonReader(j, "content/app_config.json"));
  EXPECT_EQ(links.packageName, "com.studio.game");
  EXPECT_EQ(links.rateUsLink,
            "https://store.example.com/store/apps/details?id=com.studio.game&hl=en");
  EXPECT_EQ(links.moreAppsUrl,
            "https://store.example.com/store/apps/dev?id=Maker%20%26%20Sons%2FGames");
}

TEST(GamePlayValues, BadConfigurationNamesTheFileAndField) {
  struct Case {
    eng::Json json;
    const char* field;
  };
  eng::Json good = {{"store_host", "h.example"}, {"application_id", "a"}, {"developer_id", "d"}};
  // Changes one field of a valid configuration, so an error can come only from that field. A null
  // value removes the field instead of storing null.
  auto with = [&](const char* field, eng::Json v) {
    eng::Json j = good;
    if (v.is_null())
      j.erase(field);
    else
      j[field] = v;
    return j;
  };
  // In order: a host carrying a path and query, a missing field, an empty string and a number
  // where text is expected.
  for (const Case& c : {Case{with("store_host", "evil.example/x?y="), "store_host"},
                        Case{with("store_host", nullptr), "store_host"},
                        Case{with("application_id", ""), "application_id"},
                        Case{with("developer_id", 12), "developer_id"}}) {
    try {
      BuildAppLinks(eng::JsonReader(c.json, "content/app_config.json"));
      ADD_FAILURE() << "accepted a bad " << c.field;
    } catch (const eng::ContentError& err) {
      std::string what = err.what();
      EXPECT_NE(what.find("content/app_config.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}

TEST(GamePlayValues, ShippedConfigurationLoads) {
  eng::Engine e;
  EXPECT_FALSE(GamePlayValues::PACKAGE_NAME().empty());
  // rfind with start position 0 can match only at the beginning, so this is a prefix check.
  EXPECT_EQ(GamePlayValues::RATE_US_LINK().rfind("https://", 0), 0u);
  EXPECT_NE(GamePlayValues::RATE_US_LINK().find("id=" + GamePlayValues::PACKAGE_NAME()),
            std::string::npos);
  EXPECT_NE(GamePlayValues::MORE_APPS_URL().find("/store/apps/dev?id="), std::string::npos);
}

}  // namespace

namespace {

// A damaged or edited store may hold anything: reads clamp into the key's range and
// leave the stored value as it is.
TEST(Keys, StoredValuesOutsideTheirRangeAreClampedWhenReadAndNeverRewritten) {
  eng::Engine engine;
  struct Case {
    core::IntKey key;
    int stored, read;
  };
  for (const Case& c : {
           Case{Keys::PlayerXP, INT_MAX, 1'000'000},
           Case{Keys::PlayerXP, INT_MIN, 1},
           Case{Keys::levelNumber, INT_MAX, kRes1Levels + 1},
           Case{Keys::unlockedLevels, INT_MIN, 0},
           Case{Keys::PlayerTotalCash, INT_MAX, kMaxCount},
           Case{Keys::PlayerTotalCash, -5, 0},
           Case{Keys::UnlockPlates, 0, 1},
           Case{Keys::CandyBooster, 12, 12},
       }) {
    // Set stores the number unclamped; the limits apply in Get. INT_MAX in PlayerXP therefore
    // reads 1,000,000 while the entry keeps INT_MAX.
    c.key.Set(c.stored);
    EXPECT_EQ(c.key.Get(), c.read) << c.key.name << " " << c.stored;
    EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key.str(), 0), c.stored) << c.key.name;
  }
  // Star keys are plain strings, so they are written directly and read through helpers that clamp
  // to 0..3.
  eng::PlayerPrefs::SetInt(Keys::Star(1), INT_MAX);
  eng::PlayerPrefs::SetInt(Keys::Res2Star(2), INT_MIN);
  EXPECT_EQ(Keys::ReadStar(1), 3);
  EXPECT_EQ(Keys::ReadRes2Star(2), 0);
  // Relies on the INT_MAX left by the loop: a present value is clamped, and the caller's default
  // of 1 applies only once the key is deleted.
  EXPECT_EQ(Keys::levelNumber.Get(Keys::kLevelNumberAbsentForSession), kRes1Levels + 1);
  eng::PlayerPrefs::DeleteKey("levelNumber");
  EXPECT_EQ(Keys::levelNumber.Get(Keys::kLevelNumberAbsentForSession), 1);  // absent: the default
  eng::PlayerPrefs::SetFloat("barValue", 7.f);
  EXPECT_EQ(Keys::barValue.Get(), 1.f);
}

}  // namespace
