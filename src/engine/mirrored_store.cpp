#include "engine/mirrored_store.h"

#include <cmath>

#include "platform/application.h"

namespace eng {

std::string MirroredStore::ShortKey(const std::string& key) {
  return key.size() <= 48 ? key : key.substr(0, 48) + "...";
}

int MirroredStore::GetInt(const std::string& key, int def) const {
  auto it = mirror_.find(key);
  return it != mirror_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : def;
}

float MirroredStore::GetFloat(const std::string& key, float def) const {
  auto it = mirror_.find(key);
  return it != mirror_.end() && std::holds_alternative<float>(it->second)
             ? std::get<float>(it->second)
             : def;
}

bool MirroredStore::SetInt(const std::string& key, int value) { return Set(key, PrefValue(value)); }

bool MirroredStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    std::string line = "Preference '";
    line += ShortKey(key);
    line += "' refused: the value is not a finite number";
    Log::Error(line);
    return false;
  }
  return Set(key, PrefValue(value));
}

bool MirroredStore::Set(const std::string& key, const PrefValue& value) {
  if (key.empty() || key.size() > kMaxPrefKeyLength) {
    Log::Error("Preference key refused (empty or longer than " + std::to_string(kMaxPrefKeyLength) +
               " characters): '" + ShortKey(key) + "'");
    return false;
  }
  auto it = mirror_.find(key);
  if (it != mirror_.end() && it->second == value) return true;  // nothing changes
  if (!Persist(key, value)) return false;
  mirror_[key] = value;
  return true;
}

bool MirroredStore::DeleteKey(const std::string& key) {
  auto it = mirror_.find(key);
  if (it == mirror_.end()) return false;
  if (!Unpersist(key)) return false;
  mirror_.erase(it);
  return true;
}

}  // namespace eng
