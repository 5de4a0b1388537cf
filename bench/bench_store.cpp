// The durable preference store: the latency of one set (on disk when it returns) and
// of one read (served from memory).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/stores.h"

namespace {

namespace fs = std::filesystem;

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
      bool ok = t.store->SetInt(keys[static_cast<size_t>(i) % keys.size()], ++value);
      auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(ok);
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["writes"] = static_cast<double>(micros.size());
}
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

}  // namespace
