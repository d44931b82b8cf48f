/*
 * Prints the week grid, a statistic's draw graph, the repeats table and the sums distribution from
 * the raw words of a command line. Each function returns an exit code: 0 when done, 2 when its
 * words do not read, 1 when the archive or the registry turns the request down. Options are found
 * by name among the words through intOption, with a default for one that is missing. The week and
 * graph views first pass through readWindowAndOffset, which checks the offset against the
 * workspace's archive, and then count from the archive's current index.
 */
#include "cli/ViewToolsCommands.h"

#include <QLocale>

#include <algorithm>
#include <memory>

#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stats/TCustomStat.h"
#include "views/DrawGraph.h"
#include "views/RepeatsAnalysis.h"
#include "views/SumsDistribution.h"
#include "views/WeekCounts.h"

namespace zircon {
namespace {

// Default lengths in draws for the week window, the graph window, and the repeats length and
// depth.
constexpr int kDefaultWeekLen = 1000;
constexpr int kDefaultGraphLen = 100;
constexpr int kDefaultRepeatsLen = 100;

// Always uses the C locale, so the decimal point is '.'. The shortest form that reads back to the
// same double is chosen, so 3.0 prints as "3".
QString realText(double v)
{
    return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
}

// Window and offset as the views take them: 0, or the exit code after
// saying what is wrong (2 for a value that does not read, 1 for an offset
// outside the archive).
int readWindowAndOffset(Workspace& ws, const QStringList& words, int defaultWindow, int& window)
{
    // An empty optional means the option's value did not read; a missing option gives the default
    // passed in.
    const std::optional<int> w = intOption(words, QStringLiteral("--window"), defaultWindow);
    const std::optional<int> offset = intOption(words, QStringLiteral("--offset"), 0);
    // The window must be at least 1 and the offset at least 0. One message covers both options.
    if (!w || !offset || *w < 1 || *offset < 0) {
        printErr(tr("Некорректное значение параметра --window или --offset"));
        return 2;
    }
    window = *w;
    // The offset is checked against the archive only after both values have read; an offset beyond
    // it gives exit code 1.
    return offsetInArchive(ws, *offset) ? 0 : 1;
}

}  // namespace

int printWeekView(Workspace& ws, const QStringList& words)
{
    int window = 0;
    if (const int code = readWindowAndOffset(ws, words, kDefaultWeekLen, window))
        return code;
    const DrawArchive& archive = ws.archive();
    const WeekCounts counts = WeekCounts::count(archive.draws(), archive.currentIndex(), window);
    QStringList heading{tr("День")};
    for (int n = 1; n <= kMainMax; ++n)
        heading.append(QString::number(n));
    printOut(heading.join(u'\t'));
    for (int d = 1; d <= kWeekDays; ++d) {
        QStringList cells{weekDayName(d)};
        for (int n = 1; n <= kMainMax; ++n)
            cells.append(QString::number(counts.at(n, d)));
        printOut(cells.join(u'\t'));
    }
    return 0;
}

int printDrawGraph(Workspace& ws, const QStringList& words)
{
    // The method code must be the third word and must not start with '-'. So "view graph --window
    // 5" is refused with 2 before any option is read.
    if (words.size() < 3 || words[2].startsWith(u'-')) {
        printErr(tr("Не указан код метода расчета статистики"));
        return 2;
    }
    int window = 0;
    if (const int code = readWindowAndOffset(ws, words, kDefaultGraphLen, window))
        return code;
    const int index = methodIndex(ws, words[2]);
    // A negative index means the code is not known, and no message is printed here.
    if (index < 0)
        return 1;
    std::unique_ptr<TCustomStat> stat = ws.statList().CreateStat(index);
    auto* graphStat = dynamic_cast<TCustomGraphStat*>(stat.get());
    // The registry must say the method has a graph, and the object must be a TCustomGraphStat;
    // otherwise exit 1.
    if (!ws.statList().HasGraph(index) || !graphStat) {
        printErr(tr("Метод расчета статистики \"%1\" не строит графиков").arg(words[2]));
        return 1;
    }
    const DrawArchive& archive = ws.archive();
    const DrawGraph graph = computeDrawGraph(*graphStat, archive.draws(), archive.currentIndex(), window,
                                             words.contains(QStringLiteral("--sorted")));
    printOut(QStringList{tr("Тираж"), tr("Значение"), tr("Среднее значение"), tr("Наиболее часто встречающееся значение")}
                 .join(u'\t'));
    for (const DrawGraphPoint& p : graph.points) {
        QStringList cells{QString::number(p.draw), QString::number(p.value)};
        // The average and the most frequent value are added only for a complete graph, and they
        // repeat on every line.
        if (graph.complete)
            cells << realText(graph.average) << QString::number(graph.mostFrequent);
        printOut(cells.join(u'\t'));
    }
    // The points are printed before the error, so any partial output stays, and the exit code is
    // 1.
    if (!graph.error.isEmpty()) {
        printErr(graph.error);
        return 1;
    }
    return 0;
}

int printRepeats(Workspace& ws, const QStringList& words)
{
    const std::optional<int> length = intOption(words, QStringLiteral("--length"), kDefaultRepeatsLen);
    const std::optional<int> depth = intOption(words, QStringLiteral("--depth"), kDefaultRepeatsLen);
    // Both values must read and be at least 1.
    if (!length || !depth || *length < 1 || *depth < 1) {
        printErr(tr("Некорректное значение параметра --length или --depth"));
        return 2;
    }
    const RepeatsResult result = analyzeRepeats(ws.archive().draws(), *length, *depth);
    printOut(QStringList{tr("Тираж"), tr("Совпадений"), tr("Кол-во повторов"), tr("Список тиражей")}.join(u'\t'));
    for (const RepeatsRow& row : result.rows)
        printOut(QStringList{QString::number(row.draw), QString::number(row.matches), QString::number(row.count()),
                             row.earlierText()}
                     .join(u'\t'));
    return 0;
}

int printSumsDistribution(Workspace& ws, const QStringList& words)
{
    // Only the command word itself is accepted; any further word is refused with 2.
    if (words.size() != 1) {
        printErr(tr("Команда sums-distribution не принимает параметров"));
        return 2;
    }
    const SumsDistribution d = computeSumsDistribution(ws.archive().draws());
    printOut(QStringList{tr("Сумма"), tr("Комбинаций"), tr("Тиражей"), tr("Диапазоны")}.join(u'\t'));
    // The sums of every combination, and a damaged draw's sum outside them
    // where the archive has one.
    std::vector<int> sums;
    // Every theoretical sum is listed, plus any sum of a draw that lies outside kMinSum..kMaxSum.
    for (const SumCount& t : d.theoretical)
        sums.push_back(t.sum);
    for (const SumCount& a : d.actual)
        if (a.sum < kMinSum || a.sum > kMaxSum)
            sums.push_back(a.sum);
    std::sort(sums.begin(), sums.end());
    for (int sum : sums) {
        // Relies on theoretical holding one entry per sum, in order from kMinSum. A sum outside
        // the range gets 0 combinations.
        const int64_t theoretical = sum >= kMinSum && sum <= kMaxSum
                                        ? d.theoretical[static_cast<size_t>(sum - kMinSum)].count
                                        : 0;
        QStringList bands;
        for (size_t i = 0; i < d.bands.size(); ++i)
            if (d.bands[i].low > 0 && sum >= d.bands[i].low && sum <= d.bands[i].high)
                bands.append(QString::number(i + 1));
        printOut(QStringList{QString::number(sum), QString::number(theoretical), QString::number(d.actualCount(sum)),
                             bands.join(u' ')}
                     .join(u'\t'));
    }
    return 0;
}

}  // namespace zircon
