#pragma once
// Did the filters keep the draw that came? During a test, after the filters
// of each variant, the list holds N combinations; by chance alone it would
// hold the next draw with probability N / 11,238,513. The report adds up,
// per script line and variant, the passes, the list sizes, how often the
// real draw was still in the list and how often chance would have kept it,
// with the one-sided p-value of doing at least that well.
//
// A test tries many variants, and the best of a few hundred looks good by
// chance alone: each row's p-value is adjusted for every row of the report
// (Holm) and the verdict in words reads the adjusted one. A walk-forward
// reading chooses the best variant on the older passes only and judges it
// alone on the newer ones, which the choice never saw.
#include <QString>
#include <QStringList>

#include "core/HolmAdjustment.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zircon {

// P(X >= observed) for X the number of successes of independent trials with
// these probabilities (each clamped to 0..1): exact, by the distribution of
// the count built trial by trial. 1 for observed <= 0; 0 for observed above
// the number of trials.
double survivalPValue(const std::vector<double>& probabilities, int observed);

// The chance that a list of `listSize` combinations holds a given draw:
// listSize / 11,238,513, at most 1.
double survivalChance(size_t listSize);

struct SurvivalRow {
    int line = 0;       // 1-based script line
    int variant = 0;    // 1-based variant of the line (0: a line without filters)
    QString text;       // the variant text (the short options text without filters)
    int passes = 0;     // passes that reached the end of the variant's filters
    double sizeSum = 0; // the list sizes added up (their mean is sizeSum / passes)
    int survived = 0;   // passes whose list still held the draw that came
    std::vector<double> chances;  // survivalChance of each pass's list size
    std::vector<size_t> sizes;    // each pass's list size
    std::vector<int> passNumbers; // the run's pass of each entry (1 = the oldest draw)
    std::vector<bool> kept;       // whether each entry's list held the draw

    double expected() const;  // the sum of the chances
    double pValue() const { return survivalPValue(chances, survived); }
    // The same row over the passes first..last of the run only.
    SurvivalRow slice(int first, int last) const;
};

// Choose on the past, judge on the future: the variant with the smallest raw
// p-value over the first `trainPasses` passes, and its figures over the
// passes after them alone.
struct SurvivalWalkForward {
    int trainPasses = 0;  // passes the choice read (the older draws)
    int judgedPasses = 0; // passes of the run after them (the newer draws)
    size_t chosen = 0;    // the chosen row of the report
    double trainP = 1;    // its raw p-value on the training passes
    SurvivalRow judged;   // its figures on the judged passes
};

// Every row's raw p-value and its Holm adjustment over all rows, worked out
// once for what shows them (the text, the machine forms, the chart).
struct SurvivalFigures {
    std::vector<double> raw;
    std::vector<double> adjusted;
};

class SurvivalReport {
public:
    // One pass of a variant; `pass` is the run's 1-based pass (passes run
    // from the oldest draw to the newest). Rows are kept in the order they
    // first appear.
    void add(int line, int variant, const QString& text, size_t listSize, bool survived, int pass);
    void clear();
    bool empty() const { return m_rows.empty(); }
    const std::vector<SurvivalRow>& rows() const { return m_rows; }

    // The level the verdicts use; an unusable level leaves the default.
    void setLevel(double level);
    double level() const { return m_level; }
    // The run's passes done and planned: a stopped run did fewer than planned
    // and says so; its verdicts read the passes done.
    void setPasses(int done, int planned);
    // The older passes a walk-forward chooses on (0: no walk-forward).
    void setTrainPasses(int passes) { m_trainPasses = passes; }

    // Each row's raw and Holm-adjusted p-value, in row order.
    SurvivalFigures figures() const;
    std::vector<double> adjustedPValues() const { return figures().adjusted; }
    // The walk-forward reading, when the training passes leave at least one
    // pass to judge and the report has a row.
    std::optional<SurvivalWalkForward> walkForward() const;

    // The report as text: a heading with the level, then one row per line
    // and variant after the column captions "Строка", "Вариант", "Проходов",
    // "Средний размер списка", "Тираж сохранен", "Ожидалось случайно",
    // "p-значение", "p с поправкой", "Вывод", then the variant text; fixed
    // columns joined by tabs, lines by "\n"; then the run's sentence, and the
    // walk-forward's when asked. The same text the window shows, the log
    // carries and the command line prints. A row reads: line, variant,
    // passes, the mean list size with one decimal, the passes that kept the
    // draw, the expected count, the p-value and the adjusted one with four
    // significant digits (chance alone keeps a draw in a small list a few
    // millionths of a time, which fixed decimals would print as 0), the
    // verdict, the variant text; the decimal point is ".".
    QString text() const;
    // The table alone for other programs: the captions, then every row with
    // full-precision figures, tab-separated.
    QString tsv() const;
    // The whole report as one JSON object: level, passes, rows (with the
    // adjusted p-values and verdicts), the summary and the walk-forward.
    QString json() const;

    // The sentences under the table (the run's summary, the stop, the walk-forward).
    QStringList summary(const SurvivalFigures& figures) const;
    QStringList summary() const { return summary(figures()); }

private:
    std::vector<SurvivalRow> m_rows;
    // (line, variant) -> its row: a test adds every variant once per pass.
    std::map<std::pair<int, int>, size_t> m_index;
    double m_level = kDefaultSignificanceLevel;
    int m_passesDone = 0;
    int m_passesPlanned = 0;
    int m_trainPasses = 0;
};

}  // namespace zircon
