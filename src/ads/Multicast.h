// A list of callbacks run in the order they were added. Add returns an id that
// removes exactly that entry again.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ads {

template <class... Args>
class Multicast {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Fn fn) {
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  // Removes one entry; false when it was not there.
  bool Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Runs a snapshot, so callbacks may add or remove entries while it runs.
  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace ads
