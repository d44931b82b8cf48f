#pragma once
// The rating as a CSV file: a header of the captions of the fields written,
// each quoted, then one line per row in the rating's order: the quoted key,
// stakes, matched, mean, profit, mean profit, the six hit counts, the two
// columns that say whether the row beats chance ("Z", "p(3+)"), and after them
// the two that say it for a choice among all the rows (the Holm-adjusted
// p(3+) and the verdict at `level`), so readers of the older files keep
// their columns. Fields are joined by ";", the text is Windows-1251 with CR LF
// line ends.
#include <QByteArray>
#include <QString>

#include "core/HolmAdjustment.h"

namespace zircon {

class Ratings;

QByteArray ratingsCsv(const Ratings& ratings, double level = kDefaultSignificanceLevel);
// Writes the file atomically; a failure is thrown as Error.
void exportRatingsCsv(const Ratings& ratings, const QString& path, double level = kDefaultSignificanceLevel);

}  // namespace zircon
