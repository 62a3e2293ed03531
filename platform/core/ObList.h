#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// An owning list of objects from head to tail, handed out by pointer. Adding
// at either end is constant time and any position can be reached directly by
// its index from the head, so a view can show row i of a long log without
// walking to it. The objects live in the list itself, in blocks of a few
// hundred, rather than one heap block each: a log of a million entries is
// read and freed with a few thousand allocations. Adding or removing at the
// ends keeps the other objects where they are; adding or removing in the
// middle moves the objects on the nearer side, so a pointer is good only
// until the list next changes anywhere but at its ends.
//
// Every change to the list's membership (adding, removing, swapping) moves
// its change count, so a copy of something per item can tell that it is out
// of date.
template <class T> class CObList {
    static_assert(std::is_final_v<T>, "the list holds its objects by value: a derived class would be cut off");
    static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>,
                  "objects move from place to place within the list");

    // About 16 KiB a block, as a power of two of objects.
    static constexpr std::size_t kBlockBytes = 16 << 10;
    static constexpr std::size_t kPerBlock = std::bit_floor(std::max<std::size_t>(kBlockBytes / sizeof(T), 1));
    static constexpr unsigned kBlockShift = std::countr_zero(kPerBlock);

public:
    // Walks from head to tail, giving each object's pointer.
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator() = default;
        Iterator(const CObList* list, std::size_t index) : m_list(list), m_index(index) {}
        T* operator*() const { return m_list->GetAt(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++m_index;
            return was;
        }
        Iterator& operator--()
        {
            --m_index;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator was = *this;
            --m_index;
            return was;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const CObList* m_list = nullptr;
        std::size_t m_index = 0;
    };

    CObList() = default;
    // A list moved from holds other items than before, as after swap().
    CObList(CObList&& other) noexcept { swap(other); }
    CObList& operator=(CObList&& other) noexcept
    {
        if (this != &other) {
            RemoveAll();
            swap(other);
        }
        return *this;
    }
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    ~CObList() { clear(); }

    std::size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    std::uint64_t ChangeCount() const { return m_changes; }

    // The list takes the object over; the pointer returned is the list's own.
    T* AddHead(std::unique_ptr<T> item)
    {
        T* added = pushHead(std::move(*item));
        ++m_changes;
        return added;
    }
    T* AddTail(std::unique_ptr<T> item)
    {
        T* added = pushTail(std::move(*item));
        ++m_changes;
        return added;
    }
    // A default-made object at the tail, to be filled in place.
    T* AddNewTail()
    {
        T* added = pushTail();
        ++m_changes;
        return added;
    }
    // The object takes the place `index` from the head; the objects from
    // there on move one place towards the tail.
    T* InsertAt(std::size_t index, std::unique_ptr<T> item)
    {
        T* added = nullptr;
        if (index == 0) {
            added = pushHead(std::move(*item));
        } else if (index < m_count / 2) {
            // The objects before it move one place towards the head.
            pushHead(std::move(*GetAt(0)));
            for (std::size_t i = 1; i < index; ++i)
                *GetAt(i) = std::move(*GetAt(i + 1));
            added = GetAt(index);
        } else if (index < m_count) {
            pushTail(std::move(*GetAt(m_count - 1)));
            for (std::size_t i = m_count - 2; i > index; --i)
                *GetAt(i) = std::move(*GetAt(i - 1));
            added = GetAt(index);
        }
        if (!added)
            added = pushTail(std::move(*item));
        else if (index > 0)
            *added = std::move(*item);
        ++m_changes;
        return added;
    }
    void RemoveAt(std::size_t index)
    {
        if (index < m_count / 2) {
            for (std::size_t i = index; i > 0; --i)
                *GetAt(i) = std::move(*GetAt(i - 1));
            popHead();
        } else {
            for (std::size_t i = index; i + 1 < m_count; ++i)
                *GetAt(i) = std::move(*GetAt(i + 1));
            popTail();
        }
        ++m_changes;
    }
    void RemoveAll()
    {
        clear();
        ++m_changes;
    }
    void swap(CObList& other) noexcept
    {
        swapItems(other);
        // Both lists now hold other items than before, whatever their counts were.
        const std::uint64_t changes = std::max(m_changes, other.m_changes) + 1;
        m_changes = changes;
        other.m_changes = changes;
    }

    // As with a list of pointers, a list the caller may only read still
    // hands out objects it may change.
    T* GetAt(std::size_t index) const
    {
        const std::size_t place = m_first + index;
        return m_blocks[place >> kBlockShift] + (place & (kPerBlock - 1));
    }
    T* GetHead() const { return GetAt(0); }
    T* GetTail() const { return GetAt(m_count - 1); }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, m_count); }

private:
    using Allocator = std::allocator<T>;

    // Object `index` is at place m_first + index of the blocks laid end to
    // end; the places before and after the objects are free, and so may
    // whole blocks be at either end.
    template <class... Args> T* pushTail(Args&&... args)
    {
        const std::size_t place = m_first + m_count;
        if (place == m_blocks.size() * kPerBlock) {
            roomForBlock();
            m_blocks.push_back(Allocator().allocate(kPerBlock));
        }
        T* at = m_blocks[place >> kBlockShift] + (place & (kPerBlock - 1));
        std::construct_at(at, std::forward<Args>(args)...);
        ++m_count;
        return at;
    }
    T* pushHead(T&& item)
    {
        if (m_first == 0) {
            roomForBlock();
            m_blocks.insert(m_blocks.begin(), Allocator().allocate(kPerBlock));
            m_first = kPerBlock;
        }
        T* at = m_blocks[(m_first - 1) >> kBlockShift] + ((m_first - 1) & (kPerBlock - 1));
        std::construct_at(at, std::move(item));
        --m_first;
        ++m_count;
        return at;
    }
    void popHead()
    {
        std::destroy_at(GetAt(0));
        ++m_first;
        --m_count;
        if (m_count == 0) {
            clear();
        } else if (m_first >= kPerBlock) {
            Allocator().deallocate(m_blocks.front(), kPerBlock);
            m_blocks.erase(m_blocks.begin());
            m_first -= kPerBlock;
        }
    }
    void popTail()
    {
        std::destroy_at(GetAt(m_count - 1));
        --m_count;
        if (m_count == 0) {
            clear();
        } else if (m_first + m_count <= (m_blocks.size() - 1) * kPerBlock) {
            Allocator().deallocate(m_blocks.back(), kPerBlock);
            m_blocks.pop_back();
        }
    }
    // So that adding the block itself cannot fail once it is allocated.
    void roomForBlock()
    {
        if (m_blocks.size() == m_blocks.capacity())
            m_blocks.reserve(std::max<std::size_t>(2 * m_blocks.size(), 8));
    }
    void clear() noexcept
    {
        for (std::size_t i = 0; i < m_count; ++i)
            std::destroy_at(GetAt(i));
        for (T* block : m_blocks)
            Allocator().deallocate(block, kPerBlock);
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_first = 0;
        m_count = 0;
    }
    void swapItems(CObList& other) noexcept
    {
        m_blocks.swap(other.m_blocks);
        std::swap(m_first, other.m_first);
        std::swap(m_count, other.m_count);
    }

    std::vector<T*> m_blocks;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
    std::uint64_t m_changes = 0;
};
