#pragma once

#include <cstddef>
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
        // The aligned operator new rather than std::aligned_alloc, which the C library of
        // Windows lacks; it throws std::bad_alloc itself.
        void* memory
            = ::operator new (bytes == 0 ? alignment : bytes, std::align_val_t { alignment });
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only advice: without it, or where the kernel declines, ordinary pages serve as well.
        if (alignment == HugePage)
            madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        m_values = std::unique_ptr<Value[], Free>(static_cast<Value*>(memory), Free { alignment });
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

    // Remembers the alignment the memory was asked for with, which the matching delete needs.
    struct Free {
        std::size_t alignment = alignof(std::max_align_t);
        void operator()(Value* values) const
        {
            ::operator delete (values, std::align_val_t { alignment });
        }
    };
    std::unique_ptr<Value[], Free> m_values;
};

} // namespace canvasfall
