#pragma once
// The standard CRC-32 (IEEE 802.3: reflected polynomial EDB88320, initial
// value and final exclusive-or FFFFFFFF), as update packages are checked with.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zircon {

class Crc32 {
public:
    void add(const char* data, qsizetype size);
    void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
    uint32_t value() const { return ~m_state; }
    // Eight upper-case hexadecimal digits.
    QString hex() const;

    static uint32_t of(const QByteArray& bytes);
    // The checksum of a whole file in eight upper-case digits; throws Error
    // with the system's reason when the file cannot be read.
    static QString ofFile(const QString& path);

private:
    uint32_t m_state = 0xFFFFFFFFu;
};

}  // namespace zircon
