#pragma once
// The components of one kind that are active and enabled, in the order they became so. Components
// join on enable and leave on disable, so the drawer walks them without searching the scene.
#include <algorithm>
#include <vector>

namespace mm {

template <class T>
class EnabledList {
 public:
  static const std::vector<T*>& All() { return List(); }
  static void Add(T* c) { List().push_back(c); }
  static void Remove(T* c) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
  }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace mm
