#pragma once
// Large buffers (the combination list and its undo copy, value columns) ask
// the kernel for huge pages, so that touching them first costs a fault per
// 2 MB instead of per 4 KB and their walks miss the TLB less. Only a hint:
// where the system has no such advice, or refuses it, nothing changes.
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zircon {

// Buffers below this gain nothing worth a system call.
inline constexpr size_t kHugePageAdviceMin = size_t{4} << 20;

inline void adviseHugePages(void* data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (data == nullptr || bytes < kHugePageAdviceMin)
        return;
    // The advice covers whole pages: the range inside the buffer.
    constexpr uintptr_t kPage = 4096;
    const auto begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace zircon
