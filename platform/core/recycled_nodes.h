#pragma once
// An allocator for node containers (maps, sets, lists) that keeps freed nodes for reuse, so a container
// whose size goes up and down within what it once held allocates nothing. The container's order is its
// own and does not depend on where its nodes live, so it stays what the plain allocator gives.
#include <cstddef>
#include <new>
#include <vector>

namespace mm {

// The freed nodes of one container. Blocks of the size of its first single allocation are kept; other
// sizes (bucket arrays) come from and go back to the heap.
class NodeStore {
 public:
  NodeStore() = default;
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;
  ~NodeStore() {
    for (void* p : free_) ::operator delete(p);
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

 private:
  std::size_t size_ = 0;
  std::vector<void*> free_;
};

template <class T>
struct RecycledNodes {
  using value_type = T;
  NodeStore* store;

  explicit RecycledNodes(NodeStore& s) : store(&s) {}
  template <class U>
  RecycledNodes(const RecycledNodes<U>& other) : store(other.store) {}

  T* allocate(std::size_t n) {
    return static_cast<T*>(n == 1 ? store->Take(sizeof(T)) : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1)
      store->Give(p, sizeof(T));
    else
      ::operator delete(p);
  }
  template <class U>
  bool operator==(const RecycledNodes<U>& other) const {
    return store == other.store;
  }
};

}  // namespace mm
