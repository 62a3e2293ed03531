#pragma once
#include <cstddef>
#include <deque>
#include <memory>

// An owning list of objects from head to tail. Adding at either end is
// constant time and any position can be reached directly by its index from
// the head, so a view can show row i of a long log without walking to it.
template <class T>
class CObList {
public:
    using Storage = std::deque<std::unique_ptr<T>>;

    std::size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    T* AddHead(std::unique_ptr<T> item) { m_items.push_front(std::move(item)); return m_items.front().get(); }
    T* AddTail(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); return m_items.back().get(); }
    void RemoveAt(std::size_t index) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index)); }
    void RemoveAll() { m_items.clear(); }
    void swap(CObList& other) noexcept { m_items.swap(other.m_items); }

    T* GetAt(std::size_t index) const { return m_items[index].get(); }
    T* GetHead() const { return m_items.front().get(); }
    T* GetTail() const { return m_items.back().get(); }

    // Walks from head to tail.
    typename Storage::const_iterator begin() const { return m_items.begin(); }
    typename Storage::const_iterator end() const { return m_items.end(); }

private:
    Storage m_items;
};
