// Every key of the player record: its spelling, its type and what a reader gets when
// the key has never been written. Screens read keys when they load and write a key at
// the moment its value changes; there is no save step. Booleans are stored as 0 / 1.
//
// Use the key objects rather than string literals:
//   core::Keys::PlayerTotalCash.Get()            // absent reads 0
//   core::Keys::PlayerTotalCash.Set(cash + 60);
//   eng::PlayerPrefs::GetInt(core::Keys::Res2Star(level));  // "Res_2_star_12"
#pragma once

#include <string>
#include <string_view>

namespace core {

// The values a key may hold. A stored value outside them (a damaged or edited store)
// is clamped where it is read and never rewritten; every range leaves room for the
// arithmetic done on it (a wallet plus a reward, a level plus one).
struct IntRange {
  int lo, hi;
  int Clamp(int v) const { return v < lo ? lo : v > hi ? hi : v; }
};

inline constexpr int kMaxCount = 1'000'000'000;  // coins, gems, totals
inline constexpr IntRange kAmount{0, kMaxCount};
inline constexpr IntRange kOwned{0, 1'000'000};  // boosters, counters
inline constexpr IntRange kFlag{0, 1};
inline constexpr IntRange kStars{0, 3};
inline constexpr IntRange kUpgradeLevel{0, 1000};
inline constexpr int kRes1Levels = 50;         // the Restaurant 1 level table
inline constexpr int kRes2LevelLimit = 10000;  // Restaurant 2 levels come from content
// "DailyRewards_LastDate" and "DailyRewards_Day" belong to the daily-rewards component,
// which clamps them itself: a day number from 1970 to 2199-12-30 (what the system
// clock can hold, with room for the day after) and a day of its board.

// An int key with the absent value most readers use. Readers that pass another
// default are listed next to the key and call Get(thatDefault); the default of an
// absent key is returned as it is, a stored value is clamped into `range`.
struct IntKey {
  std::string_view name;
  int absent = 0;
  IntRange range{-kMaxCount, kMaxCount};

  std::string str() const { return std::string(name); }
  int Get() const;
  int Get(int readerDefault) const;
  void Set(int value) const;
  bool Exists() const;
};

struct FloatKey {
  std::string_view name;
  float absent = 0.f;
  float lo = 0.f, hi = 1.f;

  std::string str() const { return std::string(name); }
  float Get() const;
  float Get(float readerDefault) const;
  void Set(float value) const;
  bool Exists() const;
};

namespace Keys {

// --- Currency
inline constexpr IntKey PlayerTotalCash{"PlayerTotalCash", 0, kAmount};  // the wallet (coins)
inline constexpr IntKey totalGems{"totalGems", 0,
                                  kAmount};  // first run writes 0; nothing spends gems

// --- Restaurant 2 progress and loadout
// Highest playable level (1-based). The restaurant choice screen's progress text
// reads it with default 0 (kUnlockRes2LevelAbsentForProgressText).
inline constexpr IntKey unlockRes2Level{"unlockRes2Level", 1, {1, kRes2LevelLimit + 1}};
inline constexpr int kUnlockRes2LevelAbsentForProgressText = 0;
inline constexpr IntKey CurrentLevel{
    "CurrentLevel", 0, {0, kRes2LevelLimit}};               // level the next session loads
inline constexpr IntKey tutorial1{"tutorial1", 0, kOwned};  // Restaurant 2 tutorials completed
inline constexpr IntKey UnlockPlates{"UnlockPlates", 1, {1, 4}};  // serving plates unlocked, 1..4
inline constexpr IntKey CookingBoosterActive{"CookingBoosterActive", 0, kFlag};  // 1 = armed
inline constexpr IntKey CandyBooster{"CandyBooster", 0, kOwned};  // candy boosters owned
// Upgradeable items are keyed by their data name (tier index, absent 0); these three
// are also read on their own by the Restaurant 2 kitchen.
inline constexpr IntKey LassiMatkka{"Lassi Matkka", 0, kUpgradeLevel};  // the lassi pot's tier
inline constexpr IntKey Tandoor{"Tandoor", 0, kUpgradeLevel};  // 1 = the tandoor is available
inline constexpr IntKey Karahi{"Karahi", 0,
                               kUpgradeLevel};  // karahi pans; also the Restaurant 1 shop key
inline constexpr IntKey Thaali{"Thaali", 0, kUpgradeLevel};  // trays available

// --- Restaurant 1 progress
// The level to play. The Restaurant 1 level session reads it with default 1
// (kLevelNumberAbsentForSession); every other reader gets 0.
inline constexpr IntKey levelNumber{"levelNumber", 0, {0, kRes1Levels + 1}};
inline constexpr int kLevelNumberAbsentForSession = 1;
inline constexpr IntKey unlockedLevels{
    "unlockedLevels", 0, {0, kRes1Levels + 1}};                     // first run writes 1
inline constexpr IntKey CompleteCount{"CompleteCount", 0, kOwned};  // times the rate-us prompt
inline constexpr IntKey isRateUsDone{"isRateUsDone", 0, kFlag};
inline constexpr IntKey TimeBoost{"TimeBoost", 0, kOwned};  // boosters owned
inline constexpr IntKey CookBoost{"CookBoost", 0, kOwned};
inline constexpr IntKey PlayerXP{
    "PlayerXP", 1, {1, 1'000'000}};  // experience level; see PlayerXPLimit()
inline constexpr FloatKey barValue{"barValue", 0.f, 0.f, 1.f};  // fill of the current XP level
inline constexpr IntKey DrinkType{"DrinkType", 1, {0, 1000}};   // never written by the game

// --- Restaurant 1 stations: upgrade-shop levels (capitalised) ...
inline constexpr IntKey Cooker{"Cooker", 0, kUpgradeLevel};
inline constexpr IntKey Pan{"Pan", 0, kUpgradeLevel};
// "Karahi" is the same key as above.
inline constexpr IntKey Chopping{"Chopping", 0, kUpgradeLevel};
inline constexpr IntKey Marinate{"Marinate", 0, kUpgradeLevel};
inline constexpr IntKey Plates{"Plates", 0, kUpgradeLevel};
inline constexpr IntKey FryStove{"FryStove", 0, kUpgradeLevel};
inline constexpr IntKey CookerStove{"CookerStove", 0, kUpgradeLevel};
inline constexpr IntKey MerenateTable{"MerenateTable", 0,
                                      kUpgradeLevel};                    // 1 shows the second table
inline constexpr IntKey CuttingTable{"CuttingTable", 0, kUpgradeLevel};  // 1 shows the second table
// ... and the lowercase mirrors kept by PrefManager (different keys from the above).
inline constexpr IntKey cooker{"cooker", 0, kUpgradeLevel};
inline constexpr IntKey pan{"pan", 0, kUpgradeLevel};
inline constexpr IntKey karahi{"karahi", 0, kUpgradeLevel};
inline constexpr IntKey chopping{"chopping", 0, kUpgradeLevel};
inline constexpr IntKey marinate{"marinate", 0, kUpgradeLevel};
inline constexpr IntKey fryStove{"fryStove", 0, kUpgradeLevel};
inline constexpr IntKey plates{"plates", 0, kUpgradeLevel};

// --- Consent and front end
inline constexpr IntKey TermsShown{"TermsShown", 0, {0, 2}};  // 0 = show the terms at launch
inline constexpr IntKey userConsent{"userConsent", 0, {0, 2}};
inline constexpr IntKey openDailyReward{"openDailyReward", 0, kOwned};  // never written by the game
inline constexpr IntKey MY_REWARD_KEY{"MY_REWARD_KEY", 0,
                                      kAmount};  // total of claimed daily rewards
inline constexpr IntKey VehicleId{
    "VehicleId", 0, {0, 1000}};  // index of the selected item (not read)

// --- Composite keys: prefix + plain decimal, no separator, no padding.
inline constexpr std::string_view kRes2StarPrefix = "Res_2_star_";
inline constexpr std::string_view kStarPrefix = "star_";
inline constexpr std::string_view kLevelUnlockedPrefix = "LevelUnlocked_";
inline constexpr std::string_view kCarPrefix = "car_";

std::string Composite(std::string_view prefix, int number);
// Stars of a Restaurant 2 level (int, absent 0; 0..3, one per completion).
inline std::string Res2Star(int level) { return Composite(kRes2StarPrefix, level); }
// Best stars of a Restaurant 1 level (int, absent 0; 0..3).
inline std::string Star(int level) { return Composite(kStarPrefix, level); }
// The stored stars of a level, clamped into kStars.
int ReadRes2Star(int level);
int ReadStar(int level);
// 1 once the unlock effect of level button `index` (0 = level 1) was shown (absent 0).
inline std::string LevelUnlocked(int index) { return Composite(kLevelUnlockedPrefix, index); }
// Present (1) when the item at `index` is owned; tested with HasKey.
inline std::string Car(int index) { return Composite(kCarPrefix, index); }

// Data-named keys (int, absent 0) use the data's own spelling: a Restaurant 2
// upgradeable item (tier index), a Restaurant 1 shop entry (level bought), a dish
// name (1 = its introduction was shown), an unlock effect's name (1 = played).

}  // namespace Keys
}  // namespace core
