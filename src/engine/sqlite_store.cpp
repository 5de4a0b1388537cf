// The durable preference store: one SQLite file, one row per key.
//
// Every read is served from an in-memory mirror of the table. Each committed batch of
// sets (one set, or a whole transaction) is written in one SQLite transaction. When
// the disk refuses it, the mirror keeps the batch and it is written, with any later
// ones, in one commit once the disk allows; the file never holds part of a batch.
// SQL text is fixed and every key and value is a bound parameter.
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "engine/mirrored_store.h"
#include "engine/stores.h"
#include "platform/application.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours ("CKPF"): a database written by anything else is not a store.
constexpr int kApplicationId = 0x434b5046;
constexpr int kSchemaVersion = 1;
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;

std::string ShortKey(const std::string& key) { return MirroredStore::ShortKey(key); }

// The key in quotes followed by `what` (appended piecewise: g++ 12 warns falsely about
// "literal" + std::string here).
std::string KeySays(const std::string& key, const char* what) {
  std::string out(1, '\'');
  out += ShortKey(key);
  out += "' ";
  out += what;
  return out;
}

// Only these say the file itself is damaged (not a database, corrupt pages, not a
// store of ours). Everything else (a full, read-only or failing disk, a lock held by
// someone else, no memory) says nothing about the file, which is left as it is.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A path as the file name of an SQLite URI.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%')
      out += "%25";
    else if (c == '?')
      out += "%3f";
    else if (c == '#')
      out += "%23";
    else
      out += c;
  }
  return out;
}

struct OpenError {
  int rc = SQLITE_OK;
  std::string what;
};

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }
  int Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  sqlite3_stmt* get() const { return stmt_; }
  void Reset() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteStore final : public MirroredStore {
 public:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  ~SqliteStore() override { Close(); }

  // Opens the file, checks it is a store of ours and loads every row into the mirror.
  bool Open(OpenError& err) { return Connect(err) && LoadMirror(err); }

  // Reads the file without writing anything next to it (a read-only folder cannot
  // hold the log a writer keeps): the rows go into the mirror and the store keeps
  // every change in memory until Connect succeeds. False when it cannot be read.
  bool OpenReadOnly(OpenError& err) {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
      Close();
      mirror_.clear();
      err = {};
      std::string uri = "file:" + UriPath(path_) + mode;
      int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      bool ok = rc == SQLITE_OK ? CheckIntegrity(err) && CheckSchema(err, false) && LoadMirror(err)
                                : Fail(err, rc, "cannot open");
      Close();
      if (ok) return true;
      if (IsDamage(err.rc)) break;
    }
    mirror_.clear();
    return false;
  }

  // The store has no file this run and never writes one (what is there could not be
  // read, so writing would overwrite progress this run never saw).
  void NeverWrite() { mayWrite_ = false; }

 private:
  // Opens the file for writing and checks it; a new file gets the schema.
  bool Connect(OpenError& err) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(err, rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // Checked before anything is written, so a file that is set aside keeps its bytes.
    // A file that is not a database fails on its first read, here.
    if (!CheckIntegrity(err)) return false;
    if (!CheckSchema(err, true)) return false;
    if (!Exec("PRAGMA journal_mode=WAL", err)) return false;
    // WAL with synchronous=NORMAL only syncs the log at checkpoints: a set that has
    // returned can still be lost to a power cut. FULL syncs the log at every commit,
    // so a value is on stable storage when SetInt/SetFloat returns (a coin reward
    // must not vanish because the phone died a second later).
    if (!Exec("PRAGMA synchronous=FULL", err)) return false;
    return PrepareStatements(err);
  }

  // A store read without writing tries to open its file for writing again, at most
  // once a second while the game sets values (and at every flush).
  bool Reconnect(bool now) {
    if (!mayWrite_) return false;
    auto t = std::chrono::steady_clock::now();
    if (!now && t - lastAttempt_ < std::chrono::seconds(1)) return false;
    lastAttempt_ = t;
    OpenError err;
    if (!Connect(err)) {
      Close();
      return false;
    }
    // A file created just now holds nothing yet: everything in memory goes into it.
    if (created_)
      for (const auto& [key, value] : mirror_) pending_.emplace(key, value);
    return true;
  }

 public:
  // Sets are already durable unless the disk refused them: those are tried again.
  // Otherwise this only folds the log back into the main file.
  void Flush() override {
    if (!pending_.empty()) WritePending(true);
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }

  bool saving() const override { return pending_.empty(); }

  void Close() {
    upsert_.Reset();
    delete_.Reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

 protected:
  // Writes the batch, with whatever earlier batches the disk refused, in one commit.
  bool Persist(const PrefChanges& changes) override {
    for (const auto& [key, value] : changes) pending_[key] = value;
    return WritePending(false);
  }

 private:
  bool WritePending(bool flushing) {
    if (!db_ && !Reconnect(flushing)) {
      unsaved_ = true;  // said once, when the store was opened
      return false;
    }
    int rc = WriteBatch(pending_);
    if (rc != SQLITE_OK) {
      ReportUnsaved(rc);
      return false;
    }
    pending_.clear();
    if (unsaved_) {
      unsaved_ = false;
      Log::Info("Preference store " + path_ + ": progress is saved again");
    }
    return true;
  }

  // BEGIN IMMEDIATE ... COMMIT; on any failure the transaction is rolled back, so the
  // file keeps the state before the batch.
  int WriteBatch(const PrefChanges& batch) {
    if (!db_) return SQLITE_CANTOPEN;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = batch.begin(); rc == SQLITE_OK && it != batch.end(); ++it)
      rc = it->second ? WriteRow(it->first, *it->second) : DeleteRow(it->first);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_))
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }

  int DeleteRow(const std::string& key) {
    sqlite3_stmt* s = delete_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int WriteRow(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (std::holds_alternative<int>(value)) {
      sqlite3_bind_int(s, 2, kTypeInt);
      sqlite3_bind_int(s, 3, std::get<int>(value));
    } else {
      sqlite3_bind_int(s, 2, kTypeFloat);
      sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value)));
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // One line per kind of failure per run, however many writes fail.
  void ReportUnsaved(int rc) {
    unsaved_ = true;
    if (!reported_.insert(rc & 0xff).second) return;
    Log::Error("Preference store " + path_ + ": progress cannot be saved right now (" +
               sqlite3_errstr(rc) + "); it is kept in memory and saved when the disk allows");
  }

  bool Fail(OpenError& err, int rc, const std::string& what) {
    err.rc = rc;
    err.what = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return false;
  }

  bool Exec(const char* sql, OpenError& err) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(err, rc, sql);
    return true;
  }

  // Runs a one-row query; `row` receives the first row's statement.
  template <class F>
  bool Query(const char* sql, OpenError& err, F&& row) {
    Statement st;
    int rc = st.Prepare(db_, sql);
    if (rc != SQLITE_OK) return Fail(err, rc, sql);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
      if (!row(st.get())) return false;
    if (rc != SQLITE_DONE) return Fail(err, rc, sql);
    return true;
  }

  bool CheckIntegrity(OpenError& err) {
    bool ok = true;
    std::string first;
    if (!Query("PRAGMA quick_check", err, [&](sqlite3_stmt* s) {
          const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
          std::string line = t ? t : "";
          if (line != "ok") {
            if (ok) first = line;
            ok = false;
          }
          return true;
        }))
      return false;
    if (!ok) {
      err.rc = SQLITE_CORRUPT;
      err.what = "integrity check failed: " + first;
    }
    return ok;
  }

  // `create`: a new, empty file gets the table (read-only, it reads as an empty store).
  bool CheckSchema(OpenError& err, bool create) {
    int appId = 0, version = 0, tables = 0, prefsTable = 0;
    if (!Query("PRAGMA application_id", err, [&](sqlite3_stmt* s) {
          appId = sqlite3_column_int(s, 0);
          return true;
        }))
      return false;
    if (!Query("PRAGMA user_version", err, [&](sqlite3_stmt* s) {
          version = sqlite3_column_int(s, 0);
          return true;
        }))
      return false;
    if (!Query("SELECT count(*), count(CASE WHEN name = 'prefs' THEN 1 END) FROM sqlite_schema "
               "WHERE type = 'table'",
               err, [&](sqlite3_stmt* s) {
                 tables = sqlite3_column_int(s, 0);
                 prefsTable = sqlite3_column_int(s, 1);
                 return true;
               }))
      return false;

    created_ = false;
    if (tables == 0 && appId == 0) {  // a new file
      if (!create) return true;
      created_ = true;
      // The log mode first, so the table is made in one commit to the write-ahead log.
      // The switch writes the file's first page; the file holds nothing yet, so it is
      // written without a rollback journal (which would cost two more syncs each way) and
      // synced before any commit can go to the log.
      return Exec("PRAGMA journal_mode=OFF", err) && Exec("PRAGMA journal_mode=WAL", err) &&
             Exec("PRAGMA synchronous=FULL", err) &&
             Exec(
                 "BEGIN;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "value NOT NULL) WITHOUT ROWID;"
                 "PRAGMA application_id=1129009222;"
                 "PRAGMA user_version=1;"
                 "COMMIT;",
                 err);
    }
    static_assert(kApplicationId == 1129009222);
    if (appId != kApplicationId || version != kSchemaVersion || prefsTable != 1) {
      err.rc = SQLITE_FORMAT;
      err.what = "not a preference store (application id " + std::to_string(appId) + ", version " +
                 std::to_string(version) + ")";
      return false;
    }
    // The columns the statements below rely on.
    std::vector<std::string> columns;
    if (!Query("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", err,
               [&](sqlite3_stmt* s) {
                 const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                 columns.push_back(t ? t : "");
                 return true;
               }))
      return false;
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
      err.rc = SQLITE_FORMAT;
      err.what = "the prefs table has unexpected columns";
      return false;
    }
    return true;
  }

  bool PrepareStatements(OpenError& err) {
    int rc = upsert_.Prepare(db_,
                             "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                             "value = excluded.value");
    if (rc != SQLITE_OK) return Fail(err, rc, "prepare");
    rc = delete_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    if (rc != SQLITE_OK) return Fail(err, rc, "prepare");
    return true;
  }

  bool LoadMirror(OpenError& err) {
    std::string bad;
    bool ok = Query("SELECT key, type, value FROM prefs", err, [&](sqlite3_stmt* s) {
      const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : "";
      int type = sqlite3_column_int(s, 1);
      int storage = sqlite3_column_type(s, 2);
      if (key.empty() || key.size() > kMaxPrefKeyLength) {
        bad = "a row with an unusable key";
        return false;
      }
      if (type == kTypeInt && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v < INT32_MIN || v > INT32_MAX) {
          bad = KeySays(key, "holds an int out of range");
          return false;
        }
        mirror_.emplace(std::move(key), PrefValue(static_cast<int>(v)));
      } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        double v = sqlite3_column_double(s, 2);
        if (!std::isfinite(static_cast<float>(v))) {
          bad = KeySays(key, "holds a non-finite float");
          return false;
        }
        mirror_.emplace(std::move(key), PrefValue(static_cast<float>(v)));
      } else {
        bad = KeySays(key, "has an unknown type");
        return false;
      }
      return true;
    });
    if (!ok && !bad.empty()) {
      err.rc = SQLITE_FORMAT;
      err.what = "damaged row: " + bad;
    }
    return ok;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  Statement upsert_;
  Statement delete_;
  PrefChanges pending_;  // in the mirror, not yet on disk
  bool unsaved_ = false;
  bool mayWrite_ = true;
  bool created_ = false;  // the last check found an empty file and gave it the schema
  std::chrono::steady_clock::time_point lastAttempt_{};
  std::set<int> reported_;
};

std::string Timestamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves the store file (and its log) to "<path>.damaged-<UTC time>[-n]"; returns the
// new name, or "" when it could not be moved.
std::string SetAside(const std::string& path) {
  std::error_code ec;
  std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return "";
  std::error_code ignored;
  if (fs::exists(path + "-wal", ignored)) fs::rename(path + "-wal", target + "-wal", ignored);
  fs::remove(path + "-shm", ignored);
  return target;
}

}  // namespace

std::shared_ptr<PrefStore> OpenSqliteStore(const std::string& path) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const bool existed = fs::exists(path, ec);

  auto store = std::make_shared<SqliteStore>(path);
  OpenError err;
  if (store->Open(err)) return store;
  store->Close();

  if (!IsDamage(err.rc)) {
    // The disk, not the file: keep the file, read what it holds, play on.
    OpenError readErr;
    if (!existed) {
      Log::Error("Preference store " + path + " cannot be created (" + err.what +
                 "); progress is kept in memory and saved when the disk allows");
      return store;
    }
    if (store->OpenReadOnly(readErr)) {
      Log::Error("Preference store " + path + " cannot be written (" + err.what +
                 "); it was read as it is, and progress is kept in memory and saved when the "
                 "disk allows");
      return store;
    }
    if (!IsDamage(readErr.rc)) {
      store->NeverWrite();
      Log::Error("Preference store " + path + " cannot be read (" + err.what +
                 "); it is left as it is and this run keeps its progress in memory only");
      return store;
    }
    err = readErr;  // read without the disk in the way, the file itself is damaged
  }

  std::string aside = SetAside(path);
  if (aside.empty()) {
    Log::Error("Preference store " + path + " is damaged (" + err.what +
               ") and could not be moved aside; it is left as it is and this run keeps its "
               "progress in memory only");
    store = std::make_shared<SqliteStore>(path);
    store->NeverWrite();
    return store;
  }
  Log::Error("Preference store " + path + " was unreadable (" + err.what + "); moved it to " +
             aside + " and started an empty store");

  store = std::make_shared<SqliteStore>(path);
  OpenError again;
  if (store->Open(again)) return store;
  store->Close();
  Log::Error("Preference store " + path + " cannot be created (" + again.what +
             "); progress is kept in memory and saved when the disk allows");
  return store;
}

}  // namespace eng
