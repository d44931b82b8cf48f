// The archive file "Zircon_5x69.ldr" as the program loads it: the load keeps
// exactly the whole records before the first one refused, blocks saving when
// one was refused, and the archive's row functions work on whatever it kept.
#include <QFile>
#include <QTemporaryDir>

#include "core/DrawArchive.h"
#include "core/DrawRecord.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

// Writes each input over one file in a temporary directory and loads it as the archive, checking
// the result against the input's size. Records are kept only up to the first one refused, and each
// kept record must decode from the same input bytes to the draw the archive holds. The row
// functions then run on every kept row, and the offset functions on at most the first three
// offsets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so one directory serves the whole run and each input truncates the same file.
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zircon_5x69.ldr"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size))
                   == static_cast<qint64>(size));
    }

    DrawArchive archive;
    const ArchiveLoadResult result = archive.load(path);
    // With records of 24 bytes, a 50-byte input gives 2 whole records, and tornTailBytes must be
    // 2.
    const int whole = static_cast<int>(size / kDrawRecordSize);
    FUZZ_CHECK(result.fileExisted);
    FUZZ_CHECK(result.tornTailBytes == static_cast<int>(size % kDrawRecordSize));
    FUZZ_CHECK(result.badRecord < whole);
    // A negative badRecord means no record was refused, so every whole record is kept.
    FUZZ_CHECK(result.records == (result.badRecord < 0 ? whole : result.badRecord));
    FUZZ_CHECK(archive.count() == result.records);
    FUZZ_CHECK(archive.saveBlocked() == (result.badRecord >= 0));
    for (int i = 0; i < result.records; ++i) {
        TDraw draw;
        FUZZ_CHECK(decodeDraw(reinterpret_cast<const char*>(data) + i * kDrawRecordSize, draw));
        FUZZ_CHECK(archive.draws()[static_cast<size_t>(i)] == draw);
    }
    if (result.badRecord >= 0) {
        TDraw draw;
        FUZZ_CHECK(!decodeDraw(reinterpret_cast<const char*>(data) + result.badRecord * kDrawRecordSize, draw));
    }

    for (int row = 0; row < archive.count(); ++row) {
        const TDraw& draw = archive.drawAtRow(row);
        const int found = archive.FindDraw(draw.number);
        FUZZ_CHECK(found >= 0 && archive.draws()[static_cast<size_t>(found)].number == draw.number);
        FUZZ_CHECK(archive.DrawComb(row) == draw.comb());
        // These results are not checked: the calls only have to run without a fault on any kept
        // row.
        archive.NextDrawNumber(row);
        archive.DrawDateInt(row, 7);
        archive.DrawDateInt(row, -7);
    }
    for (int offset = 0; offset < archive.count() && offset < 3; ++offset) {
        archive.setDrawsOffset(offset);
        FUZZ_CHECK(archive.drawsOffset() == offset);
        const std::bitset<256> following = archive.followingDrawSet();
        // At offset 0, the set of following draws must be empty.
        FUZZ_CHECK(offset > 0 || following.none());
        archive.NextDrawText(offset);
    }
    return 0;
}
