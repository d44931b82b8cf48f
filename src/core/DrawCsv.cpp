/*
 * Converts draws to and from semicolon-separated text in the Cp1251 code page. splitCsvFields
 * breaks a line into fields, and drawCsvLine writes one draw with its date quoted. exportDrawsCsv
 * joins those lines with CR LF. importDrawsCsv decodes a file into lines and appends each valid
 * draw whose number is not yet present to the caller's array, counting the lines added and
 * skipped.
 */
#include "core/DrawCsv.h"

#include <bitset>
#include <unordered_set>

#include "core/DrawArchive.h"
#include "core/DrawDate.h"
#include "core/TextCodec.h"

namespace zircon {
namespace {

bool isBlank(QChar c)
{
    // Every control character counts as blank along with the space, so tabs and stray carriage
    // returns also separate fields.
    return c.unicode() <= u' ';
}

// Strict decimal conversion; 0 when the text is not an integer, as the import
// treats every unreadable number.
int toIntOrZero(const QString& text)
{
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

QStringList splitCsvFields(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype p = 0;
    while (p < n && isBlank(line[p]))
        ++p;
    while (p < n) {
        QString field;
        // In a quoted field a doubled quote stands for one quote, and the field ends at the next
        // single quote; blanks and semicolons inside are kept.
        if (line[p] == u'"') {
            ++p;
            while (p < n) {
                if (line[p] == u'"') {
                    if (p + 1 < n && line[p + 1] == u'"') {
                        field += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
        } else {
            qsizetype start = p;
            // An unquoted field ends at a blank as well as at a semicolon, so "12 34" gives two
            // fields.
            while (p < n && !isBlank(line[p]) && line[p] != u';')
                ++p;
            field = line.mid(start, p - start);
        }
        fields.append(field);
        while (p < n && isBlank(line[p]))
            ++p;
        if (p < n && line[p] == u';') {
            // A semicolon that ends the line adds an empty last field, so "1;2;" gives three
            // fields.
            if (p + 1 == n)
                fields.append(QString());
            ++p;
            while (p < n && isBlank(line[p]))
                ++p;
        }
    }
    return fields;
}

QString drawCsvLine(const TDraw& draw)
{
    QString date = QString::fromLatin1(draw.date());
    date.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    QString line = QString::number(draw.number) + QStringLiteral(";\"") + date + u'"';
    for (uint8_t n : draw.nums)
        line += u';' + QString::number(n);
    line += u';' + QString::number(draw.extra);
    return line;
}

QByteArray exportDrawsCsv(const TDrawsArray& draws)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(draws.size()));
    for (const TDraw& d : draws)
        lines.append(drawCsvLine(d));
    return toCp1251(joinCrLfLines(lines));
}

CsvImportResult importDrawsCsv(const QByteArray& content, TDrawsArray& draws)
{
    CsvImportResult result;
    const QStringList lines = splitTextLines(fromCp1251(content));
    // The numbers already taken, looked up per line in constant time: an
    // import of a long file stays linear.
    std::unordered_set<int> taken;
    taken.reserve(draws.size() + static_cast<size_t>(lines.size()));
    for (const TDraw& d : draws)
        taken.insert(d.number);
    for (const QString& raw : lines) {
        if (raw.trimmed().isEmpty())
            continue;
        const QStringList f = splitCsvFields(raw);
        int first;  // index of the date field
        TDraw d;
        // A seven-field line carries no draw number. It is numbered one past the array's current
        // size, which already includes any draws added earlier in this import.
        if (f.size() == 7) {
            d.number = static_cast<int>(draws.size()) + 1;
            first = 0;
        } else if (f.size() == 8) {
            d.number = toIntOrZero(f[0]);
            first = 1;
        } else {
            ++result.skipped;
            continue;
        }
        bool valid = d.number > 0 && d.number <= kMaxDrawNumber;
        // Only the first ten characters of the date field are read and checked.
        const QString date = f[first].left(10);
        valid = valid && isDrawDateText(date);
        std::bitset<kMainMax + 1> seen;
        for (int i = 0; i < kMainCount; ++i) {
            int v = toIntOrZero(f[first + 1 + i]);
            // A main number repeated within the line, as in 5;5;7;8;9, makes the line invalid;
            // seen holds the numbers read so far.
            valid = valid && v >= 1 && v <= kMainMax && !seen.test(static_cast<size_t>(v));
            if (v >= 1 && v <= kMainMax)
                seen.set(static_cast<size_t>(v));
            d.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(v >= 0 && v <= kMainMax ? v : 0);
        }
        // The extra number is read six fields after the date, which is the last field of a seven-
        // or eight-field line.
        int extra = toIntOrZero(f[first + 6]);
        valid = valid && extra >= 1 && extra <= kExtraMax;
        // A number already in the archive or earlier in this file is skipped, so the first
        // occurrence wins.
        if (!valid || taken.count(d.number) > 0) {
            ++result.skipped;
            continue;
        }
        d.extra = static_cast<uint8_t>(extra);
        d.setDate(date.toLatin1().constData());
        draws.push_back(d);
        taken.insert(d.number);
        ++result.added;
    }
    return result;
}

}  // namespace zircon
