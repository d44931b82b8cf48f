#pragma once
// What every fuzz target shares: the input as the parsers take it, and the
// check that turns a broken property into a crash the fuzzer (and the corpus
// replay) reports as a fault.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                              \
        }                                                                                              \
    } while (0)

namespace zircon::fuzz {

// A deep copy: the parsers may keep the bytes beyond the call.
inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Texts typed or pasted by the user, or answered by a server, reach the
// parsers as QString; UTF-8 lets the fuzzer reach every character.
inline QString textOf(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace zircon::fuzz
