// An allocator for the few large arrays that every run fills at once, such as the
// project slots: a block of 2 MB or more is aligned to 2 MB and offered to the kernel
// for transparent huge pages, so that the first touch of its memory takes one page
// fault for every 2 MB instead of one for every 4 KB. Where the system gives no huge
// pages the advice is ignored and the block is an ordinary one. Smaller blocks come
// from the ordinary allocator.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace tip {

constexpr std::size_t HugePageSize = std::size_t{2} << 20;

// Offers the whole 2 MB pages inside [data, data + size) to the kernel for transparent
// huge pages: for a large buffer about to be filled (a report built in memory), whose
// memory the system hands out fresh.
inline void adviseHugePages(const void* data, std::size_t size) {
    auto start = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t first = (start + HugePageSize - 1) / HugePageSize * HugePageSize;
    std::uintptr_t end = (start + size) / HugePageSize * HugePageSize;
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

template <typename T>
class HugePageAllocator {
  public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage) return std::allocator<T>().allocate(n);
        std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void* block = std::aligned_alloc(HugePage, rounded);
        if (!block) throw std::bad_alloc();
        ::madvise(block, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n) noexcept {
        if (n * sizeof(T) < HugePage) {
            std::allocator<T>().deallocate(block, n);
        } else {
            std::free(block);
        }
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept {
        return true;
    }

  private:
    static constexpr std::size_t HugePage = HugePageSize;
};

}  // namespace tip
