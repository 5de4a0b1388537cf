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
  // True when the change is durable as the call returns. Bad input (empty or
  // over-long key, non-finite float) is refused with a logged error and returns
  // false; nothing changes. A store whose disk refuses writes keeps the change in
  // memory, returns false and writes it once the disk allows (see saving()).
  // Inside a transaction a set returns true once it is accepted; it becomes durable
  // when the outermost transaction commits.
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual void Flush() {}
  // Every key with its value, sorted by key (a transaction's own sets included).
  virtual std::vector<std::pair<std::string, PrefValue>> entries() const = 0;

  // Transactions (use PrefTransaction rather than these). Between Begin and End the
  // sets are held back; reads see them. Ending the outermost one with commit=true
  // writes them all in one commit: after a crash the file holds all of them or none.
  // An inner End(true) hands its sets to the enclosing transaction, End(false) drops
  // only its own. End returns true when the sets are durable (inner: accepted).
  virtual void BeginTransaction() = 0;
  virtual bool EndTransaction(bool commit) = 0;
  virtual int transactionDepth() const = 0;

  // False while changes are held in memory that the disk has not taken (full,
  // read-only or failing); the game shows that progress cannot be saved right now.
  virtual bool saving() const { return true; }
};

// A scope whose sets become durable together, in one commit, when it closes:
//
//   eng::PrefTransaction buy;                    // on PlayerPrefs::store()
//   core::Keys::PlayerTotalCash.Set(cash - price);
//   core::Keys::TimeBoost.Set(owned + 1);
//   // both or neither reach the disk when `buy` goes out of scope
//
// Commit() closes it early and says whether the sets are durable; Cancel() drops
// them. Scopes nest: an inner one joins the enclosing transaction.
class PrefTransaction {
 public:
  PrefTransaction();
  explicit PrefTransaction(PrefStore& store);
  ~PrefTransaction();
  PrefTransaction(const PrefTransaction&) = delete;
  PrefTransaction& operator=(const PrefTransaction&) = delete;

  bool Commit();
  void Cancel();

 private:
  PrefStore& store_;
  bool open_ = true;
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
PrefStore& store();
}  // namespace PlayerPrefs

}  // namespace eng
