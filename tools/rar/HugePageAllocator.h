// tools/rar/HugePageAllocator.h: memory for the match finder's large arrays, in huge pages on Linux where the
// kernel grants them: searches jump all over those arrays, and with small pages nearly every jump also walks
// the page tables. Elsewhere it is plain memory.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rar {

template <typename T> struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
#if defined(__linux__)
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kHugePage) {
            const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            void* memory = std::aligned_alloc(kHugePage, rounded);
            if (memory == nullptr)
                throw std::bad_alloc();
            madvise(memory, rounded, MADV_HUGEPAGE);
            return static_cast<T*>(memory);
        }
        void* memory = std::malloc(bytes);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
#else
        return static_cast<T*>(::operator new(count * sizeof(T)));
#endif
    }
    void deallocate(T* memory, std::size_t) {
#if defined(__linux__)
        std::free(memory);
#else
        ::operator delete(memory);
#endif
    }
    template <typename U> bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

} // namespace rar
