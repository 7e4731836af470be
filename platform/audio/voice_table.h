#pragma once
// The live voices of a sound backend and what it keeps for each. A voice names its slot, so finding one
// takes no search, and slots of ended voices are reused: a game that keeps playing sounds allocates
// nothing for them once it has had as many at once as it will have.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace mm {

template <class T>
class VoiceTable {
 public:
  using Voice = AudioBackend::Voice;

  // The new voice's name, never 0.
  Voice Add(T value) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
      // Room for every slot to be free, so that ending a voice never asks the heap.
      free_.reserve(slots_.capacity());
    }
    Slot& s = slots_[slot];
    s.generation = (s.generation + 1) & kGenerationMask;
    if (s.generation == 0) s.generation = 1;
    s.live = true;
    s.value = std::move(value);
    return (s.generation << kSlotBits) | slot;
  }
  T* Find(Voice voice) {
    const uint32_t slot = voice & kSlotMask;
    if (voice == 0 || slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    return s.live && s.generation == voice >> kSlotBits ? &s.value : nullptr;
  }
  const T* Find(Voice voice) const { return const_cast<VoiceTable*>(this)->Find(voice); }
  void Remove(Voice voice) {
    if (Find(voice)) Free(voice & kSlotMask);
  }
  // Removes the voices for which `ended(value)` holds.
  template <class F>
  void RemoveIf(F&& ended) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live && ended(slots_[i].value)) Free(i);
  }
  template <class F>
  void ForEach(F&& f) {
    for (Slot& s : slots_)
      if (s.live) f(s.value);
  }
  void Clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) Free(i);
  }

 private:
  static constexpr uint32_t kSlotBits = 16;
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;
  struct Slot {
    uint32_t generation = 0;
    bool live = false;
    T value{};
  };
  void Free(uint32_t slot) {
    slots_[slot].live = false;
    free_.push_back(slot);
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace mm
