#pragma once
// A process-wide table by name, filled at start-up by whoever adds to the automation: steps, dumps and
// game state fields. Each table is its own class, so names never clash across them:
//
//   class Dumps : public NamedRegistry<Dumps, std::function<nlohmann::json()>> {};
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mm {

template <class Table, class Item>
class NamedRegistry {
 public:
  // False (and the first kept) when the name is taken.
  static bool Register(std::string name, Item item) {
    return Items().emplace(std::move(name), std::move(item)).second;
  }
  static const Item* Find(std::string_view name) {
    auto it = Items().find(name);
    return it == Items().end() ? nullptr : &it->second;
  }
  // In name order.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, item] : Items()) names.push_back(name);
    return names;
  }

 protected:
  static std::map<std::string, Item, std::less<>>& Items() {
    static std::map<std::string, Item, std::less<>> items;
    return items;
  }
};

}  // namespace mm
