/*
 * Walks the program headers of the executable as mapped in memory, not its file on disk, and
 * writes the build-id note as two hexadecimal digits per byte. BuildId does this once, on its
 * first call, and returns the same string from then on.
 */
#include "platform/core/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace mm {
namespace {

// The first object dl_iterate_phdr reports is the executable itself.
int ReadMainObject(dl_phdr_info* info, size_t, void* out) {
  std::string& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum && id.empty(); ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
    const char* end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const char* name = at + sizeof(ElfW(Nhdr));
      // The name is padded to a multiple of four: a size of 5 gives (5 + 3) & ~3 = 8, and 4 stays
      // 4.
      const auto* desc = reinterpret_cast<const unsigned char*>(name + ((note->n_namesz + 3) & ~3u));
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        for (unsigned j = 0; j < note->n_descsz; ++j) {
          char hex[3];
          std::snprintf(hex, sizeof hex, "%02x", desc[j]);
          id += hex;
        }
        // Leaves only the walk over notes; the filled id then ends the loop over segments.
        break;
      }
      at = reinterpret_cast<const char*>(desc) + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the first object
}

}  // namespace

const std::string& BuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(ReadMainObject, &found);
    return found;
  }();
  return id;
}

}  // namespace mm
