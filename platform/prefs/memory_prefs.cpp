#include <map>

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

 private:
  std::map<std::string, PrefValue, std::less<>> entries_;
};

}  // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace mm
