// A preference store whose reads come from an in-memory map. Every change is checked
// here (key length, finite floats), handed to Persist/Unpersist, and enters the map
// only once that succeeded, so the map never holds what the backing store refused.
#pragma once

#include <map>
#include <string>

#include "platform/prefs.h"

namespace eng {

class MirroredStore : public PrefStore {
 public:
  bool HasKey(const std::string& key) const override { return mirror_.count(key) > 0; }
  int GetInt(const std::string& key, int def) const override;
  float GetFloat(const std::string& key, float def) const override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool DeleteKey(const std::string& key) override;
  std::vector<std::pair<std::string, PrefValue>> All() const override {
    return {mirror_.begin(), mirror_.end()};
  }

  // A key as it may appear in a log line (long keys are cut).
  static std::string ShortKey(const std::string& key);

 protected:
  // Writes one change to the backing store; false leaves the map as it was.
  virtual bool Persist(const std::string& /*key*/, const PrefValue& /*value*/) { return true; }
  virtual bool Unpersist(const std::string& /*key*/) { return true; }
  std::map<std::string, PrefValue> mirror_;

 private:
  bool Set(const std::string& key, const PrefValue& value);
};

}  // namespace eng
