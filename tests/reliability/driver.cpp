// cook_reliability: the store's crash properties, checked with kill -9 at random
// moments. Each command exits 0 when its property holds and prints its figure last.
//
//   cook_reliability acked DIR KILLS SEED      acknowledged sets are never lost
//   cook_reliability purchases DIR KILLS SEED  purchases, claims and level results
//                                              are whole after every kill
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Keys.h"
#include "engine/stores.h"
#include "platform/daily_rewards.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/upgrades/UpgradeManager.h"
#include "restaurant2/Data.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/scenes.h"

namespace {

namespace fs = std::filesystem;

// Checks what a SQLite preference store still holds after the process writing to it is killed.
// Acked and Purchases both work in rounds: fork a child that writes without end, kill it, then
// reopen the same file in the parent and judge it. Acked compares the store with what the child
// reported over a pipe, while Purchases lets PlayForever change the game state and has Mixed check
// that the coins add up. The file carries over from round to round, so later children build on
// earlier ones. Both also fail if SetAsideCount finds a file with ".damaged-" in its name.
int SetAsideCount(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// Forks `child` (which never returns), kills it after a random pause, waits for it.
template <class F>
void RunAndKill(std::mt19937& rng, int minMs, int maxMs, F child) {
  pid_t pid = fork();
  if (pid == 0) {
    child();
    // _exit skips the exit handlers and stdio buffers the child copied from its parent.
    _exit(0);
  }
  // The upper bound is left out: 5 and 60 give 5 to 59 ms. maxMs must be greater than minMs, or
  // the remainder has no valid divisor.
  std::this_thread::sleep_for(std::chrono::milliseconds(minMs + rng() % (maxMs - minMs)));
  // SIGKILL cannot be caught, so the child runs no destructor and flushes nothing.
  kill(pid, SIGKILL);
  int status = 0;
  // The child must be gone before the caller opens the same store.
  waitpid(pid, &status, 0);
}

// A child sets 50 keys to ever larger values and reports each set that returned
// true on a pipe; after the kill every reported value (or a later one) is there.
int Acked(const fs::path& dir, int kills, unsigned seed) {
  const std::string path = (dir / "prefs.sqlite").string();
  std::mt19937 rng(seed);
  // Kept across rounds, so a value acknowledged early is checked again after every later kill.
  std::map<int, long long> acked;  // key -> last acknowledged value
  long long total = 0;
  int lost = 0;
  for (int round = 0; round < kills; ++round) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    RunAndKill(rng, 5, 60, [&] {
      close(fds[0]);
      eng::Engine engine;
      auto store = eng::OpenSqliteStore(path);
      for (long long i = 0;; ++i) {
        int key = static_cast<int>(i % 50);
        // Each round starts above the one before: in round 2, i = 53 writes 200053 to k3. The
        // check below can therefore read a larger value as a later set.
        int value = round * 100000 + static_cast<int>(i % 100000);
        // A set that returned false promised nothing, so it is not reported.
        if (!store->SetInt("k" + std::to_string(key), value)) continue;
        long long msg[2] = {key, value};
        // Reported only after the set returned. A kill between the two leaves the store ahead of
        // the pipe, which is why the check accepts later values. The parent reads only after the
        // kill, so a full pipe simply blocks the child here.
        if (write(fds[1], msg, sizeof msg) != sizeof msg) _exit(3);
      }
    });
    // While the parent holds a write end open, the read loop would wait for more instead of seeing
    // the end of the pipe.
    close(fds[1]);
    long long msg[2];
    // What the child wrote stays in the pipe after its death. A short read ends the loop.
    while (read(fds[0], msg, sizeof msg) == sizeof msg) {
      acked[static_cast<int>(msg[0])] = msg[1];
      ++total;
    }
    close(fds[0]);
    eng::Engine engine;
    auto store = eng::OpenSqliteStore(path);
    // A missing key reads as -1, below every value written, and so counts as lost.
    for (auto& [key, value] : acked)
      if (store->GetInt("k" + std::to_string(key), -1) < value) ++lost;
  }
  const int aside = SetAsideCount(dir);
  std::printf("acknowledged sets: %lld across %d kills; lost: %d; stores set aside: %d\n", total,
              kills, lost, aside);
  return lost == 0 && aside == 0 ? 0 : 1;
}

// What every coin is accounted for by: what was granted equals the wallet plus what
// was spent on boosters and upgrades; Restaurant 2 stars agree with the coins their
// level results paid.
constexpr int kStartCash = 1'000'000'00;
// PlayForever finishes its levels with this many coins, and Mixed expects as many in the wallet
// for each star: 3 stars stand for 21 coins.
constexpr int kLevelCoins = 7;

// Rebuilds the total from the number owned, as each booster costs more than the last. With a base
// of 100 and a step of 20, three owned cost 100 + 120 + 140 = 360.
long long BoosterSpend(r1::BoosterKind kind) {
  const r1::BoosterSettings& s = r1::BoosterConfig();
  long long spent = 0;
  for (int k = 0; k < r1::BoosterManager::Owned(kind); ++k)
    spent += s.basePrice + static_cast<long long>(s.pricePerOwned) * k;
  return spent;
}

// A stored level of 2 means the first two prices were paid. The second bound keeps a level beyond
// the price list from reading past its end.
long long UpgradeSpend() {
  long long spent = 0;
  for (const r1::UpgradeItem& item : r1::UpgradeCatalogue()) {
    int level = eng::PlayerPrefs::GetInt(item.key, 0);
    for (int k = 0; k < level && k < static_cast<int>(item.prices.size()); ++k)
      spent += item.prices[static_cast<size_t>(k)];
  }
  return spent;
}

// "" when the store holds a whole state, else what is mixed.
std::string Mixed() {
  const long long granted = core::Keys::MY_REWARD_KEY.Get();
  long long stars = 0;
  const int levels = static_cast<int>(r2::Content().objectiveData[0].Objectives.size());
  for (int level = 1; level <= levels; ++level) stars += core::Keys::ReadRes2Star(level);
  const long long wallet = eng::PlayerPrefs::GetInt("PlayerTotalCash", 0);
  const long long spent =
      BoosterSpend(r1::BoosterKind::Time) + BoosterSpend(r1::BoosterKind::Cooking) + UpgradeSpend();
  // For example, 250 granted, 4 stars and 360 spent give 100000000 + 250 + 28 - 360 = 99999918. A
  // kill that kept only one half of a change shows up as a difference here.
  const long long expected = kStartCash + granted + stars * kLevelCoins - spent;
  if (wallet != expected)
    return "wallet " + std::to_string(wallet) + " but grants, results and purchases say " +
           std::to_string(expected);
  return "";
}

// Makes random changes that move coins until the process is killed. Each one touches the wallet
// together with another record, which gives a kill the chance to fall between them.
[[noreturn]] void PlayForever(const std::string& path, unsigned seed) {
  eng::Engine engine;
  engine.SetPrefStore(eng::OpenSqliteStore(path));
  r2::RegisterScenes();
  std::mt19937 rng(seed);
  auto day = std::chrono::system_clock::now();
  // The clock reads `day` by reference, so it stands still until the claim case moves it on a day.
  engine.SetWallClock([&day] { return day; });
  eng::GameObject& daily = eng::CreateObject("Daily");
  daily.DontDestroyOnLoad();  // the level results below load scenes
  auto& board = daily.AddComponent<eng::DailyRewards>();
  for (int amount : {100, 150, 1, 200, 250, 2, 500}) board.rewards.push_back({"coins", amount});
  // The wallet and the running total of grants rise by the same amount; Mixed relies on the two
  // staying in step.
  board.onClaimPrize.AddListener([&board](int d) {
    const int amount = board.GetReward(d)->amount;
    core::Keys::PlayerTotalCash.Set(core::Keys::PlayerTotalCash.Get() + amount);
    core::Keys::MY_REWARD_KEY.Set(core::Keys::MY_REWARD_KEY.Get() + amount);
  });
  engine.Frame(1.f / 60);
  const auto& items = r1::UpgradeCatalogue();
  for (;;) {
    const unsigned op = rng() % 4;
    try {
      switch (op) {
        case 0:
          r1::BoosterManager::Buy(rng() % 2 ? r1::BoosterKind::Time : r1::BoosterKind::Cooking);
          break;
        case 1:
          r1::UpgradeManager::Buy(items[rng() % items.size()].key);
          break;
        case 2:
          day += std::chrono::hours(24);
          board.Claim();
          break;
        default: {
          const int levels = static_cast<int>(r2::Content().objectiveData[0].Objectives.size());
          int level = 1;
          while (level <= levels && core::Keys::ReadRes2Star(level) >= 3) ++level;
          // With three stars on every level there is nothing left to play. This leaves the switch,
          // not the outer loop.
          if (level > levels) break;
          core::Keys::CurrentLevel.Set(level);
          core::Keys::unlockRes2Level.Set(levels);
          eng::SceneManager::LoadScene("GamePlay_Res2");
          engine.Frame(1.f / 60);
          if (auto* gm = r2::GameplayManager::instance.get()) {
            // Fixed coins and no tips make the pay predictable, so Mixed can work it out from the
            // stars alone.
            gm->CoinsInThisLevel = kLevelCoins;
            gm->TipCollected = 0;
            gm->levelComplete();
          }
          break;
        }
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "op %u: %s\n", op, e.what());
      _exit(4);
    }
  }
}

int Purchases(const fs::path& dir, int kills, unsigned seed) {
  const std::string path = (dir / "prefs.sqlite").string();
  {
    // The block closes this engine and store before the first fork, so each child opens the file
    // for itself.
    eng::Engine engine;
    eng::OpenSqliteStore(path)->SetInt("PlayerTotalCash", kStartCash);
  }
  std::mt19937 rng(seed);
  int mixed = 0;
  long long changes = 0;
  for (int round = 0; round < kills; ++round) {
    // A different seed each round keeps the children from repeating one sequence of changes.
    RunAndKill(rng, 20, 150, [&] { PlayForever(path, seed + static_cast<unsigned>(round)); });
    eng::Engine engine;
    engine.SetPrefStore(eng::OpenSqliteStore(path));
    if (std::string why = Mixed(); !why.empty()) {
      ++mixed;
      std::printf("after kill %d: %s\n", round + 1, why.c_str());
    }
    // Recomputed from the store after each kill, so the last round's figure is the one reported.
    changes = r1::BoosterManager::Owned(r1::BoosterKind::Time) +
              r1::BoosterManager::Owned(r1::BoosterKind::Cooking) + core::Keys::MY_REWARD_KEY.Get();
  }
  const int aside = SetAsideCount(dir);
  std::printf(
      "kills during purchases, claims and level results: %d; mixed states: %d; "
      "stores set aside: %d; progress made: %lld\n",
      kills, mixed, aside, changes);
  // Progress must be above zero, or children that never changed anything would pass as whole.
  return mixed == 0 && aside == 0 && changes > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: cook_reliability acked|purchases DIR KILLS SEED\n");
    return 2;
  }
  const std::string what = argv[1];
  const fs::path dir = argv[2];
  const int kills = std::atoi(argv[3]);
  const unsigned seed = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
  fs::create_directories(dir);
  if (what == "acked") return Acked(dir, kills, seed);
  if (what == "purchases") return Purchases(dir, kills, seed);
  // Runs the same changes in this process with no kill of its own. KILLS must still be given but
  // is not used.
  if (what == "play") PlayForever((dir / "prefs.sqlite").string(), seed);
  std::fprintf(stderr, "cook_reliability: unknown property '%s'\n", what.c_str());
  return 2;
}
