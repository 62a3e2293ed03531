#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <type_traits>

// An owning list of objects from head to tail, handed out by pointer. Adding
// at either end is constant time and any position can be reached directly by
// its index from the head, so a view can show row i of a long log without
// walking to it. The objects live in the list itself, in blocks, rather than
// one heap block each: a log of a million entries is read and freed without
// a million allocations. Adding or removing at the ends keeps the other
// objects where they are; adding or removing in the middle moves the objects
// on the nearer side, so a pointer is good only until the list next changes
// anywhere but at its ends.
//
// Every change to the list's membership (adding, removing, swapping) moves
// its change count, so a copy of something per item can tell that it is out
// of date.
template <class T> class CObList {
    static_assert(std::is_final_v<T>, "the list holds its objects by value: a derived class would be cut off");

public:
    // Walks from head to tail, giving each object's pointer.
    class Iterator {
    public:
        using Base = typename std::deque<T>::iterator;
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(Base base) : m_base(base) {}
        T* operator*() const { return &*m_base; }
        Iterator& operator++()
        {
            ++m_base;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++m_base;
            return was;
        }
        Iterator& operator--()
        {
            --m_base;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator was = *this;
            --m_base;
            return was;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Base m_base;
    };

    std::size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    std::uint64_t ChangeCount() const { return m_changes; }

    // The list takes the object over; the pointer returned is the list's own.
    T* AddHead(std::unique_ptr<T> item)
    {
        m_items.push_front(std::move(*item));
        ++m_changes;
        return &m_items.front();
    }
    T* AddTail(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(*item));
        ++m_changes;
        return &m_items.back();
    }
    // A default-made object at the tail, to be filled in place.
    T* AddNewTail()
    {
        m_items.emplace_back();
        ++m_changes;
        return &m_items.back();
    }
    // The object takes the place `index` from the head; the objects from
    // there on move one place towards the tail.
    T* InsertAt(std::size_t index, std::unique_ptr<T> item)
    {
        const auto place = m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(*item));
        ++m_changes;
        return &*place;
    }
    void RemoveAt(std::size_t index)
    {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        ++m_changes;
    }
    void RemoveAll()
    {
        m_items.clear();
        ++m_changes;
    }
    void swap(CObList& other) noexcept
    {
        m_items.swap(other.m_items);
        // Both lists now hold other items than before, whatever their counts were.
        const std::uint64_t changes = std::max(m_changes, other.m_changes) + 1;
        m_changes = changes;
        other.m_changes = changes;
    }

    T* GetAt(std::size_t index) const { return &m_items[index]; }
    T* GetHead() const { return &m_items.front(); }
    T* GetTail() const { return &m_items.back(); }

    Iterator begin() const { return Iterator(m_items.begin()); }
    Iterator end() const { return Iterator(m_items.end()); }

private:
    // As with a list of pointers, a list the caller may only read still
    // hands out objects it may change.
    mutable std::deque<T> m_items;
    std::uint64_t m_changes = 0;
};
