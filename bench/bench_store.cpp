// The durable preference store: the latency of one set (on disk when it returns) and
// of one read (served from memory); one set against rewriting a JSON file of the same
// keys with fsync, in place and atomically (temporary file, fsync, rename, fsync of the
// folder), at 20 and 200 keys.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/stores.h"
#include "platform/json.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

// Each benchmark gets an empty store of its own: the process id keeps two runs apart, and `name`
// keeps the benchmarks of one run apart. A folder left over under the same name is removed before
// the database is opened.
struct TempStore {
  fs::path dir;
  std::shared_ptr<eng::PrefStore> store;
  explicit TempStore(const char* name) {
    dir = fs::temp_directory_path() / ("cook_bench_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = eng::OpenSqliteStore((dir / "prefs.db").string());
  }
  ~TempStore() {
    // The store goes before the folder, so that the database is closed while its files still
    // exist.
    store.reset();
    fs::remove_all(dir);
  }
};

// 10,000 sets, each timed on its own; p50 and p99 in microseconds as counters.
void BM_StoreWrite(benchmark::State& state) {
  constexpr int kWrites = 10000;
  TempStore t("write");
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) keys.push_back("star_" + std::to_string(i));
  std::vector<double> micros;
  micros.reserve(kWrites);
  int value = 0;
  for (auto _ : state) {
    micros.clear();
    for (int i = 0; i < kWrites; ++i) {
      auto start = std::chrono::steady_clock::now();
      // The 200 keys take turns and `value` keeps rising, so no set repeats what its key already
      // holds: star_0 gets 1, then 201, then 401.
      bool ok = t.store->SetInt(keys[static_cast<size_t>(i) % keys.size()], ++value);
      auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(ok);
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  // The index is rounded down: with 10,000 samples p50 reads element 4999 and p99 element 9899.
  // The list must be sorted and not empty.
  auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["writes"] = static_cast<double>(micros.size());
}
// One iteration is already 10,000 sets, so the time column shows the whole batch and the
// percentile counters show a single set.
BENCHMARK(BM_StoreWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

// A read of one of 500 keys.
void BM_StoreRead(benchmark::State& state) {
  TempStore t("read");
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i) {
    keys.push_back("Res_2_star_" + std::to_string(i));
    t.store->SetInt(keys.back(), i);
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.store->GetInt(keys[i], 0));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kNanosecond);

// --- one durable write of a store of N keys, three ways

std::string JsonOf(int keys, int value) {
  eng::Json j = eng::Json::object();
  // Only key 0 carries `value`; the rest hold their own index, so the text changes from one write
  // to the next while the number of keys stays the same.
  for (int i = 0; i < keys; ++i) j["Res_2_star_" + std::to_string(i)] = i == 0 ? value : i;
  return j.dump();
}

// write() may take only part of the text, so the loop goes on from the byte it reached. A result
// of zero or below ends it as a failure; an empty text succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool JsonInPlace(const fs::path& file, const std::string& text) {
  // O_TRUNC empties the file before the new text is on disk, so a crash in between loses the old
  // content too; JsonAtomic pays for a second file to avoid that.
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  // close() stands first, so the descriptor is released even when the write or the fsync failed.
  return close(fd) == 0 && ok;
}

bool JsonAtomic(const fs::path& file, const std::string& text) {
  fs::path tmp = file;
  tmp += ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  // The rename comes only after the text was written, synced and closed without error; otherwise
  // the old file stays as it was.
  ok = close(fd) == 0 && ok && std::rename(tmp.c_str(), file.c_str()) == 0;
  // A rename changes the folder, so the folder needs its own fsync before the new name is sure to
  // survive a power loss.
  int dir = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ok = fsync(dir) == 0 && ok;
    close(dir);
  }
  return ok;
}

// The order matters: 0, 1 and 2 are the first benchmark argument below and the numbers
// PrintComparison looks up.
enum class Way { Store, JsonInPlace, JsonAtomic };
std::map<std::pair<int, int>, double> g_medianUs;  // (way, keys) -> median of one write

void BM_DurableWrite(benchmark::State& state) {
  const Way way = static_cast<Way>(state.range(0));
  const int keys = static_cast<int>(state.range(1));
  TempStore t("durable");
  for (int i = 0; i < keys; ++i) t.store->SetInt("Res_2_star_" + std::to_string(i), i);
  const fs::path json = t.dir / "prefs.json";
  std::vector<double> micros;
  int value = 0;
  for (auto _ : state) {
    ++value;
    auto start = std::chrono::steady_clock::now();
    // Building the JSON text is part of the timed work, since one changed key makes those two ways
    // write all the keys again; the store is handed just the one.
    bool ok = way == Way::Store         ? t.store->SetInt("Res_2_star_0", value)
              : way == Way::JsonInPlace ? JsonInPlace(json, JsonOf(keys, value))
                                        : JsonAtomic(json, JsonOf(keys, value));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    if (!ok) state.SkipWithError("write failed");
  }
  std::sort(micros.begin(), micros.end());
  // With 300 samples this is element 150 of the sorted list, the upper of the two middle ones.
  double median = micros.empty() ? 0 : micros[micros.size() / 2];
  g_medianUs[{static_cast<int>(way), keys}] = median;
  state.counters["p50_us"] = median;
  state.counters["keys"] = keys;
}
BENCHMARK(BM_DurableWrite)
    ->ArgNames({"way", "keys"})
    ->ArgsProduct({{0, 1, 2}, {20, 200}})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// --- a level's result: stars, unlock, coins, gifts and experience

// The keys a won level writes (Restaurant 1, level 4: three stars, the next level
// unlocked, the coins, a booster gift and the experience).
void WriteResult(eng::PrefStore& s, int round) {
  s.SetInt("Res_1_star_4", 3);
  // From here on the values follow the round, so consecutive rounds write different data: round 1
  // stores 6, 1001, 1, 51 and 3, round 2 stores 5, 1002, 2, 52 and 2.
  s.SetInt("unlockedLevels", 5 + round % 2);
  s.SetInt("PlayerTotalCash", 1000 + round);
  s.SetInt("TimeBoost", round);
  s.SetInt("PlayerXp", 50 + round);
  s.SetInt("PlayerLevel", 2 + round % 2);
}

std::map<bool, double> g_resultUs;  // in one transaction? -> median

void BM_LevelResult(benchmark::State& state) {
  const bool together = state.range(0) != 0;
  TempStore t("result");
  for (int i = 0; i < 200; ++i) t.store->SetInt("Res_2_star_" + std::to_string(i), i);
  std::vector<double> micros;
  int round = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (together) {
      // The transaction is opened, committed and destroyed inside the timed span, so its whole
      // cost counts against the six separate sets.
      eng::PrefTransaction result(*t.store);
      WriteResult(*t.store, ++round);
      if (!result.Commit()) state.SkipWithError("commit failed");
    } else {
      WriteResult(*t.store, ++round);
    }
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(micros.begin(), micros.end());
  g_resultUs[together] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p50_us"] = g_resultUs[together];
}
BENCHMARK(BM_LevelResult)
    ->ArgName("one_commit")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

void PrintComparison() {
  std::printf(
      "level result (6 keys): six durable sets %.0f us, one commit %.0f us (%.1fx faster)\n",
      g_resultUs[false], g_resultUs[true], g_resultUs[false] / g_resultUs[true]);
  for (int keys : {20, 200}) {
    // The first number of each pair is the `Way`. operator[] yields 0 for a pair that did not run.
    double store = g_medianUs[{0, keys}], inPlace = g_medianUs[{1, keys}],
           atomic = g_medianUs[{2, keys}];
    std::printf(
        "durable write, %d keys: store %.0f us, JSON rewritten in place %.0f us (%.2fx), "
        "JSON through a temporary file %.0f us (%.2fx)\n",
        keys, store, inPlace, inPlace / store, atomic, atomic / store);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Must follow the benchmarks, which fill the two median maps it reads.
  PrintComparison();
  benchmark::Shutdown();
  return 0;
}
