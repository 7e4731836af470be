#pragma once
// Lists a function fills and empties within one call, kept between calls so that work done in play
// (showing and hiding an object) allocates nothing once they have grown. One list per depth of nesting:
// a call made from inside another (an OnEnable that activates another object) takes the next one.
#include <cstddef>
#include <deque>
#include <vector>

namespace mm {

template <class T>
class ScratchLists {
 public:
  class Lease {
   public:
    explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Take()) {}
    ~Lease() {
      list_.clear();
      --owner_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

 private:
  // A deque: lists taken by outer calls stay where they are while inner calls add more.
  std::vector<T>& Take() {
    if (depth_ == lists_.size()) lists_.emplace_back();
    return lists_[depth_++];
  }

  std::deque<std::vector<T>> lists_;
  size_t depth_ = 0;
};

}  // namespace mm
