// The in-memory preference store and the PlayerPrefs entry points.
#include <cmath>
#include <map>

#include "engine/stores.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace eng {

namespace {

bool ValidKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxPrefKeyLength) {
    Log::Error("Preference key refused (empty or longer than " + std::to_string(kMaxPrefKeyLength) +
               " characters)");
    return false;
  }
  return true;
}

class MemoryStore final : public PrefStore {
 public:
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  int GetInt(const std::string& key, int def) const override {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second)
               ? std::get<int>(it->second)
               : def;
  }
  float GetFloat(const std::string& key, float def) const override {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second)
               ? std::get<float>(it->second)
               : def;
  }
  bool SetInt(const std::string& key, int value) override {
    if (!ValidKey(key)) return false;
    values_[key] = value;
    return true;
  }
  bool SetFloat(const std::string& key, float value) override {
    if (!ValidKey(key)) return false;
    if (!std::isfinite(value)) {
      Log::Error("Preference '" + key + "' refused: the value is not a finite number");
      return false;
    }
    values_[key] = value;
    return true;
  }
  bool DeleteKey(const std::string& key) override { return values_.erase(key) > 0; }
  std::vector<std::pair<std::string, PrefValue>> All() const override {
    return {values_.begin(), values_.end()};
  }

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace

std::shared_ptr<PrefStore> MakeMemoryStore() { return std::make_shared<MemoryStore>(); }

namespace PlayerPrefs {
PrefStore& Store() { return Engine::Current().prefs(); }
bool HasKey(const std::string& key) { return Store().HasKey(key); }
int GetInt(const std::string& key) { return Store().GetInt(key, 0); }
int GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
}  // namespace PlayerPrefs

}  // namespace eng
