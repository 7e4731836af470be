/*
 * Keeps preferences in a sorted map and implements transactions with a stack of full copies. Begin
 * pushes a copy, Commit discards the newest one and Rollback restores it, so both need a matching
 * Begin.
 */
#include <map>
#include <vector>

#include "platform/prefs/prefs.h"

namespace mm {

namespace {

class MemoryPrefs final : public PrefsBackend {
 public:
  std::optional<PrefValue> Get(std::string_view key) const override {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }
  void Set(std::string_view key, const PrefValue& value) override { entries_.insert_or_assign(std::string(key), value); }
  void Delete(std::string_view key) override {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
  }
  void DeleteAll() override { entries_.clear(); }
  std::vector<std::pair<std::string, PrefValue>> All() const override { return {entries_.begin(), entries_.end()}; }
  void Begin() override { saved_.push_back(entries_); }
  bool Commit() override {
    // Keeps the current entries; an outer copy can still undo them. With a = 1, Begin, a = 2,
    // Begin, a = 3, Commit, Rollback, a is 1 again.
    saved_.pop_back();
    return true;
  }
  void Rollback() override {
    entries_ = std::move(saved_.back());
    saved_.pop_back();
  }

 private:
  using Entries = std::map<std::string, PrefValue, std::less<>>;
  Entries entries_;
  std::vector<Entries> saved_;  // what each open transaction started from
};

}  // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace mm
