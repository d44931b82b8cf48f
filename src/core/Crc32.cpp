/*
 * Computes CRC-32 checksums with a 256-entry table built at compile time. add folds bytes into the
 * running state, and value and hex finish it. of and ofFile each run one object over a byte array
 * or over a file read in pieces.
 */
#include "core/Crc32.h"

#include <QFile>

#include <array>

#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"

namespace zircon {

namespace {

constexpr std::array<uint32_t, 256> makeTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Each entry is its index shifted right eight times, with the polynomial mixed in whenever
        // the bit shifted out is set.
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

void Crc32::add(const char* data, qsizetype size)
{
    uint32_t c = m_state;
    for (qsizetype i = 0; i < size; ++i)
        c = kTable[(c ^ static_cast<uint8_t>(data[i])) & 0xFFu] ^ (c >> 8);
    m_state = c;
}

QString Crc32::hex() const
{
    return QStringLiteral("%1").arg(value(), 8, 16, QLatin1Char('0')).toUpper();
}

uint32_t Crc32::of(const QByteArray& bytes)
{
    Crc32 crc;
    crc.add(bytes);
    return crc.value();
}

QString Crc32::ofFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(fmt(tr("Ошибка чтения файла \"%s\": %s"), path, f.errorString()));
    Crc32 crc;
    QByteArray chunk;
    // The file is read 64 KiB at a time, so a large package is never held whole. An empty read
    // ends the loop whether the file ended or failed, and the check below tells these apart.
    while (!(chunk = f.read(1 << 16)).isEmpty())
        crc.add(chunk);
    if (f.error() != QFileDevice::NoError)
        throw Error(fmt(tr("Ошибка чтения файла \"%s\": %s"), path, f.errorString()));
    return crc.hex();
}

}  // namespace zircon
