#pragma once
// A failed database operation, whichever engine holds the catalogue. The
// catalogue answers two kinds of failure in the user's terms: a full disk
// (the operator's to mend; trying later may work) and a unique key taken by
// another instance's save that landed first.
#include <stdexcept>
#include <string>

namespace zircon::server {

class DatabaseError : public std::runtime_error {
public:
    enum class Kind { Other, OutOfSpace, UniqueViolation };
    explicit DatabaseError(const std::string& message, Kind kind = Kind::Other)
        : std::runtime_error(message), m_kind(kind)
    {
    }
    // The disk (or the quota, or the file size allowed) is full: the write
    // failed for want of room, not because anything is broken.
    virtual bool outOfSpace() const { return m_kind == Kind::OutOfSpace; }
    bool uniqueViolation() const { return m_kind == Kind::UniqueViolation; }

private:
    Kind m_kind;
};

}  // namespace zircon::server
