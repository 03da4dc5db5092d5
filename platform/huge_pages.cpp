#include "platform/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#include "platform/address_sanitizer.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmar::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr bool kMapped = !kAddressSanitizer;
#else
constexpr bool kMapped = false;
#endif

// From half a huge page up. A block ends at its last small page, so that it adds nothing to the memory in
// use: its tail past the last whole huge page (all of a block under a huge page) comes in small pages.
bool Mapped(std::size_t bytes) {
  return kMapped && bytes >= kHugePage / 2;
}

std::size_t WholePages(std::size_t bytes) {
  static const std::size_t smallPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + smallPage - 1) & ~(smallPage - 1);
}

}  // namespace

void* AllocateZeroed(std::size_t bytes) {
  if (!Mapped(bytes)) return std::calloc(bytes == 0 ? 1 : bytes, 1);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const std::size_t size = WholePages(bytes);
  if (size < bytes || size + kHugePage < size) return nullptr;
  // Mapped a huge page larger, then trimmed to the aligned part: the system places a mapping at any page.
  void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t begin = (at + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
  if (begin > at) ::munmap(raw, begin - at);
  if (begin + size < at + size + kHugePage)
    ::munmap(reinterpret_cast<void*>(begin + size), at + size + kHugePage - (begin + size));
  ::madvise(reinterpret_cast<void*>(begin), size, MADV_HUGEPAGE);  // only a hint
  return reinterpret_cast<void*>(begin);
#else
  return nullptr;
#endif
}

void FreeZeroed(void* data, std::size_t bytes) noexcept {
  if (!Mapped(bytes)) {
    std::free(data);
    return;
  }
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  ::munmap(data, WholePages(bytes));
#endif
}

void AdviseHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  if (data == nullptr || bytes < 2 * kHuge) return;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHuge - 1);
  // Only a hint: a failure (no huge pages here) leaves ordinary pages.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace velmar::platform
