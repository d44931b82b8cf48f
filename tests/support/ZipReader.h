#pragma once
// Reads the members of a zip archive (an .xlsx workbook) without the program's
// own code: the central directory, then each member stored or deflated
// (zlib). Enough to check what a workbook holds.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <map>

namespace zircon::test {

inline uint32_t le32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t le16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return uint16_t(p[0] | p[1] << 8);
}

// Member name -> bytes; empty when the file is no zip this reader follows.
inline std::map<QString, QByteArray> readZip(const QString& path)
{
    std::map<QString, QByteArray> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray z = f.readAll();
    qsizetype eocd = z.size() - 22;
    while (eocd >= 0 && le32(z, eocd) != 0x06054b50)
        --eocd;
    if (eocd < 0)
        return out;
    const uint16_t entries = le16(z, eocd + 10);
    qsizetype at = le32(z, eocd + 16);
    for (uint16_t i = 0; i < entries && at + 46 <= z.size() && le32(z, at) == 0x02014b50; ++i) {
        const uint16_t method = le16(z, at + 10);
        const uint32_t packed = le32(z, at + 20);
        const uint32_t size = le32(z, at + 24);
        const uint16_t nameLen = le16(z, at + 28);
        const uint16_t extraLen = le16(z, at + 30);
        const uint16_t commentLen = le16(z, at + 32);
        const uint32_t local = le32(z, at + 42);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
        const qsizetype data = local + 30 + le16(z, local + 26) + le16(z, local + 28);
        QByteArray bytes;
        if (method == 0) {
            bytes = z.mid(data, packed);
        } else if (method == 8) {
            bytes.resize(size);
            z_stream s{};
            inflateInit2(&s, -MAX_WBITS);
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData() + data));
            s.avail_in = packed;
            s.next_out = reinterpret_cast<Bytef*>(bytes.data());
            s.avail_out = size;
            const int r = inflate(&s, Z_FINISH);
            inflateEnd(&s);
            if (r != Z_STREAM_END)
                bytes.clear();
        }
        out[name] = bytes;
        at += 46 + nameLen + extraLen + commentLen;
    }
    return out;
}

}  // namespace zircon::test
