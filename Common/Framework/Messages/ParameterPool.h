// Messages are built by the thousand each second, each with an array of parameters and a small object for every
// parameter. Their memory comes from a free list that each module keeps for itself, so that a message costs no heap
// while the list has blocks, and the block that a message gives back is still in the cache for the next one.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <thread>

namespace ovra {
namespace parameter_pool {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVRA_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define OVRA_ADDRESS_SANITIZER
#endif

#ifdef OVRA_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#undef OVRA_ADDRESS_SANITIZER

struct Block
{
    Block* next;
};

struct FreeList
{
    // A static object of the module may still send a message after this, and then uses the heap.
    ~FreeList();

    std::atomic_flag busy;
    bool closed = false;
    Block* first = nullptr;
    std::size_t count = 0;
};

// Every module that includes this has a list of its own.
inline FreeList g_list;

// Workers send messages too, but seldom, and never hold the list for more than a few instructions.
class Lock
{
public:
    Lock()
    {
        while (g_list.busy.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~Lock() { g_list.busy.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

inline FreeList::~FreeList()
{
    const Lock lock;
    closed = true;
    while (Block* block = first)
    {
        first = block->next;
        ::operator delete(block);
    }
}

} // namespace parameter_pool

class ParameterPool
{
public:
    static constexpr std::size_t kBlockSize = 64; // a parameter object, or an array of eight parameters

    static void* Allocate(std::size_t size)
    {
        using namespace parameter_pool;
        if (kPooled && size <= kBlockSize)
        {
            const Lock lock;
            if (Block* block = g_list.first)
            {
                g_list.first = block->next;
                --g_list.count;
                return block;
            }
        }
        return ::operator new(std::max(size, kBlockSize));
    }

    static void Release(void* memory, std::size_t size)
    {
        using namespace parameter_pool;
        if (kPooled && size <= kBlockSize)
        {
            const Lock lock;
            if (!g_list.closed && g_list.count < kMostKept)
            {
                g_list.first = new (memory) Block{g_list.first};
                ++g_list.count;
                return;
            }
        }
        ::operator delete(memory);
    }

private:
    static constexpr std::size_t kMostKept = 256;

    // Under the address sanitizer every block comes from the heap, so that a parameter used too late is caught.
    static constexpr bool kPooled = !parameter_pool::kAddressSanitizer;
};

// The allocator of a message's parameter array. It holds no state, so the array is laid out as with the standard one.
template <typename T>
struct ParameterAllocator
{
    using value_type = T;

    ParameterAllocator() = default;
    template <typename U>
    ParameterAllocator(const ParameterAllocator<U>&) // converts implicitly, as allocators do
    {}

    T* allocate(std::size_t count) { return static_cast<T*>(ParameterPool::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { ParameterPool::Release(memory, count * sizeof(T)); }

    template <typename U>
    friend bool operator==(const ParameterAllocator&, const ParameterAllocator<U>&)
    {
        return true;
    }
};

} // namespace ovra
