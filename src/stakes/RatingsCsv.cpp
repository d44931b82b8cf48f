/*
 * Builds the rating as CSV bytes. The Holm-adjusted p(3+) is computed once for all rows. A header
 * of quoted captions comes first, then one line per row, with each cell's text taken from
 * ratingCellText. The CSV columns leave out the efficiency columns, and only the key is quoted.
 * The export path writes the bytes atomically.
 */
#include "stakes/RatingsCsv.h"

#include <QStringList>

#include <array>

#include "core/AtomicFile.h"
#include "core/TextCodec.h"
#include "stakes/Ratings.h"

namespace zircon {
namespace {

// The columns a CSV line holds; the efficiency columns depend on the display
// mode and are left out.
constexpr std::array kCsvColumns = {
    int(RatingColKey),      int(RatingColStakes),   int(RatingColMatched),  int(RatingColMean),
    int(RatingColProfit),   int(RatingColMeanProfit), RatingColHits0 + 0,   RatingColHits0 + 1,
    RatingColHits0 + 2,     RatingColHits0 + 3,     RatingColHits0 + 4,     RatingColHits0 + 5,
    int(RatingColZ),        int(RatingColP3),       int(RatingColP3Holm),   int(RatingColVerdict),
};

// Doubles each quote and wraps the whole text in quotes, so a;"b becomes "a;""b" and a ";" inside
// a key cannot split its field.
QString quoted(QString text)
{
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

}  // namespace

QByteArray ratingsCsv(const Ratings& ratings, double level)
{
    // Indexed by row place below, so it must come from the same rows, in the same order, as the
    // loop.
    const std::vector<double> adjusted = ratingAdjustedP3(ratings.rows());
    const QStringList captions = ratingColumnCaptions();
    QStringList lines;
    QStringList header;
    for (int column : kCsvColumns)
        header.append(quoted(captions[column]));
    lines.append(header.join(u';'));
    for (size_t i = 0; i < ratings.rows().size(); ++i) {
        const RatingRow& row = ratings.rows()[i];
        QStringList fields;
        for (int column : kCsvColumns) {
            // Mode 1 is passed only because the function takes one; no column in kCsvColumns
            // depends on it.
            const QString text = ratingCellText(row, column, 1, {adjusted[i], level});
            fields.append(column == RatingColKey ? quoted(text) : text);
        }
        lines.append(fields.join(u';'));
    }
    lines.append(QString());  // the last line ends with CR LF too
    return toCp1251(lines.join(QStringLiteral("\r\n")));
}

void exportRatingsCsv(const Ratings& ratings, const QString& path, double level)
{
    writeFileAtomically(path, ratingsCsv(ratings, level));
}

}  // namespace zircon
