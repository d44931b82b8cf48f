#pragma once
// Did the filters keep the draw that came? During a test, after the filters
// of each variant, the list holds N combinations; by chance alone it would
// hold the next draw with probability N / 11,238,513. The report adds up,
// per script line and variant, the passes, the list sizes, how often the
// real draw was still in the list and how often chance would have kept it,
// with the one-sided p-value of doing at least that well.
#include <QString>

#include <cstddef>
#include <map>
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

    double expected() const;  // the sum of the chances
    double pValue() const { return survivalPValue(chances, survived); }
};

class SurvivalReport {
public:
    // One pass of a variant. Rows are kept in the order they first appear.
    void add(int line, int variant, const QString& text, size_t listSize, bool survived);
    void clear();
    bool empty() const { return m_rows.empty(); }
    const std::vector<SurvivalRow>& rows() const { return m_rows; }

    // The report as text, one row per line and variant after a heading:
    // "Строка", "Вариант", "Проходов", "Средний размер списка", "Тираж
    // сохранен", "Ожидалось случайно", "p-значение", then the variant text.
    // Fixed columns joined by tabs, lines by "\n"; the same text the window
    // shows, the log carries and the command line prints. A row reads: line,
    // variant, passes, the mean list size with one decimal, the passes that
    // kept the draw, the expected count and the p-value with four
    // significant digits (chance alone keeps a draw in a small list a few
    // millionths of a time, which fixed decimals would print as 0), the variant text; the decimal point is ".".
    // The heading has no caption over the variant text.
    QString text() const;

private:
    std::vector<SurvivalRow> m_rows;
    // (line, variant) -> its row: a test adds every variant once per pass.
    std::map<std::pair<int, int>, size_t> m_index;
};

}  // namespace zircon
