#include "platform/core/recycled_nodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

#include "platform/core/random.h"

namespace mm {
namespace {

using Recycled = std::unordered_map<std::uint64_t, int, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                                    RecycledNodes<std::pair<const std::uint64_t, int>>>;

// Pairs that come and go as contacts do: the recycled map walks its entries in the plain map's order
// after every step, so events delivered in map order come as before; with the store filled ahead (its
// nodes and bucket arrays made by a map that grew before) too.
TEST(RecycledNodesTest, AMapKeepsThePlainMapsOrder) {
  for (std::size_t ahead : {0u, 16u, 64u}) {
    SCOPED_TRACE(ahead);
    NodeStore store;
    Prefill<Recycled>(store, ahead);
    Recycled recycled(0, std::hash<std::uint64_t>{}, std::equal_to<std::uint64_t>{},
                      RecycledNodes<std::pair<const std::uint64_t, int>>(store));
    std::unordered_map<std::uint64_t, int> plain;
    Random random(5);
    for (int step = 0; step < 400; ++step) {
      const auto key = static_cast<std::uint64_t>(random.Range(0, 40));
      if (plain.contains(key)) {
        plain.erase(key);
        recycled.erase(key);
      } else {
        plain.emplace(key, step);
        recycled.emplace(key, step);
      }
      ASSERT_EQ(recycled.size(), plain.size());
      ASSERT_EQ(recycled.bucket_count(), plain.bucket_count()) << "step " << step;
      auto r = recycled.begin();
      for (auto p = plain.begin(); p != plain.end(); ++p, ++r) ASSERT_EQ(r->first, p->first) << "step " << step;
    }
  }
}

// A freed node stays with the store (the heap cannot hand it to anyone else) and is the next one given.
TEST(RecycledNodesTest, AFreedNodeIsKeptForTheNextOfItsSize) {
  NodeStore store;
  void* node = store.Take(24);
  store.Give(node, 24);
  void* other = ::operator new(24);
  EXPECT_NE(other, node);
  EXPECT_EQ(store.Take(24), node);
  void* bucket = store.Take(64);  // another size comes from the heap
  EXPECT_NE(bucket, node);
  store.Give(bucket, 64);
  store.Give(node, 24);
  ::operator delete(other);
}

// A bucket array given back is the next one taken of its size; another size is a new array.
TEST(RecycledNodesTest, AnArrayIsKeptForTheNextOfItsSize) {
  NodeStore store;
  void* small = store.TakeArray(88);
  void* large = store.TakeArray(184);
  store.GiveArray(small, 88);
  store.GiveArray(large, 184);
  EXPECT_EQ(store.TakeArray(184), large);
  void* other = store.TakeArray(376);
  EXPECT_NE(other, small);
  EXPECT_EQ(store.TakeArray(88), small);
  for (auto [p, bytes] : {std::pair{small, 88}, std::pair{large, 184}, std::pair{other, 376}})
    store.GiveArray(p, static_cast<std::size_t>(bytes));
}

}  // namespace
}  // namespace mm
