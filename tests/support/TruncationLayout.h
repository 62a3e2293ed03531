#pragma once
#include "platform/core/Archive.h"

#include <cstddef>
#include <utility>
#include <vector>

// What a reader must report when an archive is cut short: the fields in
// reading order, each needing the input to reach a certain end, else the
// first one not reached decides the error.
class TruncationLayout {
public:
    std::size_t number(std::size_t width)
    {
        const std::size_t at = m_pos;
        m_needs.push_back({m_pos + width, ArchiveError::EndOfFile, at});
        m_pos += width;
        return at;
    }
    // Bytes whose length was given by the field at lengthAt.
    void body(std::size_t width, std::size_t lengthAt)
    {
        m_needs.push_back({m_pos + width, ArchiveError::BadLength, lengthAt});
        m_pos += width;
    }
    // A count that claims bytes still to come.
    void claim(std::size_t width, std::size_t countAt)
    {
        m_needs.push_back({m_pos + width, ArchiveError::BadLength, countAt});
    }
    void shortText(std::size_t length) { body(length, number(1)); }
    void mediumText(std::size_t length)
    {
        number(1);
        body(length, number(2));
    }
    std::size_t size() const { return m_pos; }

    // The error for an input of the first `length` bytes (offset SIZE_MAX
    // when they hold every field).
    std::pair<ArchiveError::Kind, std::size_t> errorAt(std::size_t length) const
    {
        for (const Need& need : m_needs)
            if (need.end > length)
                return {need.kind, need.offset};
        return {ArchiveError::EndOfFile, std::size_t(-1)};
    }

private:
    struct Need {
        std::size_t end;
        ArchiveError::Kind kind;
        std::size_t offset;
    };
    std::vector<Need> m_needs;
    std::size_t m_pos = 0;
};
