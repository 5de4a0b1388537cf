// A memory store that remembers the keys of every commit, so a test can check that a
// purchase, grant, claim or level result reaches the disk as one commit.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/mirrored_store.h"
#include "platform/engine.h"

namespace testutil {

class CommitLog final : public eng::MirroredStore {
 public:
  std::vector<std::set<std::string>> commits;
  bool disk = true;  // false: commits are refused as by a full disk (kept in memory)
  bool saving() const override { return disk; }
  std::set<std::string> Last() const {
    return commits.empty() ? std::set<std::string>{} : commits.back();
  }

 protected:
  bool Persist(const eng::PrefChanges& changes) override {
    std::set<std::string> keys;
    for (const auto& kv : changes) keys.insert(kv.first);
    commits.push_back(std::move(keys));
    return disk;
  }
};

// Gives the current engine a CommitLog holding the values its store holds now.
inline std::shared_ptr<CommitLog> WatchCommits() {
  auto log = std::make_shared<CommitLog>();
  auto& engine = eng::Engine::current();
  for (const auto& [key, value] : engine.prefs().entries()) {
    if (const int* i = std::get_if<int>(&value))
      log->SetInt(key, *i);
    else
      log->SetFloat(key, std::get<float>(value));
  }
  log->commits.clear();
  engine.SetPrefStore(log);
  return log;
}

using Keys = std::set<std::string>;

}  // namespace testutil
