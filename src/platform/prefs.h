// The preference store: a flat, string-keyed store of ints and floats that
// survives restarts. Game code calls the PlayerPrefs functions; the engine routes
// them to the store it was given (SQLite on the device, memory in tests).
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using PrefValue = std::variant<int, float>;

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // Absent keys (and keys of the other type) read as the default.
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
  // Durable when the call returns. Bad input (empty or over-long key, non-finite
  // float) is refused with a logged error and returns false; nothing is written.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual void Flush() {}
  // Every key with its value, sorted by key.
  virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;
};

inline constexpr size_t kMaxPrefKeyLength = 256;

namespace PlayerPrefs {
bool HasKey(const std::string& key);
int GetInt(const std::string& key);  // absent reads 0
int GetInt(const std::string& key, int defaultValue);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float defaultValue);
void SetFloat(const std::string& key, float value);
void DeleteKey(const std::string& key);
PrefStore& Store();
}  // namespace PlayerPrefs

}  // namespace eng
