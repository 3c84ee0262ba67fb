#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace canvasfall {

// An array of plain values for the painting data, left uninitialised, whose large instances ask
// the kernel for huge pages. The painters look at cells all over a picture, and with ordinary
// pages nearly every look at a large picture also missed the address translation cache: on this
// kind of machine a random read of a 256 MB array took twice as long as with huge pages.
template <typename Value> class LargeArray {
    static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>);

public:
    LargeArray() = default;

    // count values; throws std::bad_alloc when the memory cannot be had.
    explicit LargeArray(std::size_t count)
    {
        std::size_t bytes = count * sizeof(Value);
        std::size_t alignment = alignof(std::max_align_t);
        if (bytes >= HugePage) {
            alignment = HugePage;
            bytes = (bytes + HugePage - 1) / HugePage * HugePage;
        } else {
            bytes = (bytes + alignment - 1) / alignment * alignment;
        }
        void* memory = std::aligned_alloc(alignment, bytes == 0 ? alignment : bytes);
        if (memory == nullptr)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only advice: without it, or where the kernel declines, ordinary pages serve as well.
        if (alignment == HugePage)
            madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        m_values.reset(static_cast<Value*>(memory));
    }

    Value* get() const
    {
        return m_values.get();
    }
    Value& operator[](std::size_t index) const
    {
        return m_values[index];
    }
    explicit operator bool() const
    {
        return m_values != nullptr;
    }
    void reset()
    {
        m_values.reset();
    }

private:
    static constexpr std::size_t HugePage = std::size_t { 2 } << 20;

    struct Free {
        void operator()(Value* values) const { std::free(values); }
    };
    std::unique_ptr<Value[], Free> m_values;
};

} // namespace canvasfall
