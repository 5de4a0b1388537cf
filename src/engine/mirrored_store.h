// A preference store whose reads come from an in-memory map. Every change is checked
// here (key length, finite floats) and refused bad input never enters the map.
// Changes are collected in transactions; when the outermost one commits, the whole
// batch is handed to Persist in one call and then enters the map.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace eng {

// Key -> new value, or nullopt for a deleted key.
using PrefChanges = std::map<std::string, std::optional<PrefValue>>;

class MirroredStore : public PrefStore {
 public:
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int def) const override;
  float GetFloat(const std::string& key, float def) const override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool DeleteKey(const std::string& key) override;
  std::vector<std::pair<std::string, PrefValue>> entries() const override;

  void BeginTransaction() override { open_.emplace_back(); }
  bool EndTransaction(bool commit) override;
  int transactionDepth() const override { return static_cast<int>(open_.size()); }

  // A key as it may appear in a log line (long keys are cut).
  static std::string ShortKey(const std::string& key);

 protected:
  // Writes one committed batch (never empty) to the backing store. Returns true when
  // it is durable. The batch enters the map either way: a store that returns false
  // keeps it and writes it later.
  virtual bool Persist(const PrefChanges& /*changes*/) { return true; }
  std::map<std::string, PrefValue> mirror_;

 private:
  const PrefValue* Find(const std::string& key) const;
  bool Set(const std::string& key, const PrefValue& value);
  // One set or delete outside a transaction is a transaction of its own.
  bool Change(const std::string& key, std::optional<PrefValue> value);

  std::vector<PrefChanges> open_;  // one layer per open transaction, innermost last
};

}  // namespace eng
