#pragma once
// An allocator for node containers (maps, sets, lists) that keeps freed nodes for reuse, so a container
// whose size goes up and down within what it once held allocates nothing. The container's order is its
// own and does not depend on where its nodes live, so it stays what the plain allocator gives.
#include <cstddef>
#include <new>
#include <vector>

namespace mm {

// The freed nodes of one container. Blocks of the size of its first single allocation are kept; so are
// the arrays (a hash map's buckets), each for the next array of its size.
class NodeStore {
 public:
  NodeStore() = default;
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;
  ~NodeStore() {
    for (void* p : free_) ::operator delete(p);
    for (const Block& b : arrays_) ::operator delete(b.at);
  }

  void* Take(std::size_t bytes) {
    if (size_ == 0) size_ = bytes;
    if (bytes != size_ || free_.empty()) return ::operator new(bytes);
    void* p = free_.back();
    free_.pop_back();
    return p;
  }
  void Give(void* p, std::size_t bytes) {
    if (bytes == size_)
      free_.push_back(p);
    else
      ::operator delete(p);
  }
  void* TakeArray(std::size_t bytes) {
    for (size_t i = 0; i < arrays_.size(); ++i) {
      if (arrays_[i].bytes != bytes) continue;
      void* p = arrays_[i].at;
      arrays_[i] = arrays_.back();
      arrays_.pop_back();
      return p;
    }
    return ::operator new(bytes);
  }
  void GiveArray(void* p, std::size_t bytes) { arrays_.push_back({bytes, p}); }

 private:
  struct Block {
    std::size_t bytes;
    void* at;
  };
  std::size_t size_ = 0;
  std::vector<void*> free_;
  std::vector<Block> arrays_;
};

template <class T>
struct RecycledNodes {
  using value_type = T;
  NodeStore* store;

  explicit RecycledNodes(NodeStore& s) : store(&s) {}
  template <class U>
  RecycledNodes(const RecycledNodes<U>& other) : store(other.store) {}

  T* allocate(std::size_t n) {
    return static_cast<T*>(n == 1 ? store->Take(sizeof(T)) : store->TakeArray(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1)
      store->Give(p, sizeof(T));
    else
      store->GiveArray(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const RecycledNodes<U>& other) const {
    return store == other.store;
  }
};

// Fills `store` with what a hash map of type Map holding `count` entries takes, its nodes and every bucket
// array on the way there, through a map of that type made and dropped here: a map made afterwards grows
// as far without asking the heap, and in its own order (its buckets grow as they would have).
template <class Map>
void Prefill(NodeStore& store, std::size_t count) {
  Map warm(0, typename Map::hasher{}, typename Map::key_equal{}, typename Map::allocator_type(store));
  for (std::size_t i = 0; i < count; ++i)
    warm.emplace(static_cast<typename Map::key_type>(i), typename Map::mapped_type{});
}

}  // namespace mm
