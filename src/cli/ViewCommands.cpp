// The views of the archive and its tools: the week view, the draw graphs,
// the card, the layout with its comparison lists, the details of one draw
// or combination, the repeats and the sums. Each prints its data
// tab-separated, with a heading line.
#include <QLocale>

#include <algorithm>
#include <memory>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Tr.h"
#include "shell/Workspace.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "views/CardModel.h"
#include "views/DrawGraph.h"
#include "views/DrawInfo.h"
#include "views/LayoutComparison.h"
#include "views/LayoutModel.h"
#include "views/RepeatsAnalysis.h"
#include "views/SumsDistribution.h"
#include "views/WeekCounts.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// Default window lengths in draws: the week view counts over 1000 draws, the draw graph covers
// 100, and the repeats tool uses 100 for both its length and its depth.
constexpr int kDefaultWeekLen = 1000;
constexpr int kDefaultGraphLen = 100;
constexpr int kDefaultRepeatsLen = 100;

// Always uses the C locale, so the decimal point is '.' whatever the user's locale is. The
// shortest form that reads back to the same double is chosen, so 2.5 prints as "2.5" and 3.0 as
// "3".
QString realText(double v)
{
    return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
}

// Window and offset as the views take them: 0, or the exit code after
// saying what is wrong (2 for a value that does not read, 1 for an offset
// outside the archive).
int readWindowAndOffset(CommandContext& c, int& window)
{
    // The caller has already set window to its own default. Only window goes back to the caller;
    // the offset is read and checked here but not returned.
    int offset = 0;
    if (!readWindowAndOffset(c.args, window, offset))
        return kExitBadArguments;
    // kExitDone is 0, so callers can write `if (const int code = ...)` and go on only when both
    // values read and the offset fits the archive.
    return offsetInArchive(c.ws, offset) ? kExitDone : kExitFailed;
}

// Needs only the archive, not the registry. Prints one heading line, then one line per day of the
// week, with a count column for each number from 1 to kMainMax.
class ViewWeek : public Command {
public:
    ViewWeek()
    {
        name = u"view week"_s;
        summary = u"the week view: each number's draws per day of the week, a line per day"_s;
        options = {windowOption(kDefaultWeekLen), offsetOption()};
        needs = NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        // Starts at the default, which stays in place unless --window gives another value.
        int window = kDefaultWeekLen;
        if (const int code = readWindowAndOffset(c, window))
            return code;
        const DrawArchive& archive = c.ws.archive();
        // Counts over window draws, counted from the archive's current index.
        const WeekCounts counts = WeekCounts::count(archive.draws(), archive.currentIndex(), window);
        QStringList heading{tr("День")};
        // The heading has the day column and then the numbers 1..kMainMax, in the same order as
        // the cells of each day's line below.
        for (int n = 1; n <= kMainMax; ++n)
            heading.append(QString::number(n));
        printOut(heading.join(u'\t'));
        for (int d = 1; d <= kWeekDays; ++d) {
            QStringList cells{weekDayName(d)};
            for (int n = 1; n <= kMainMax; ++n)
                cells.append(QString::number(counts.at(n, d)));
            printOut(cells.join(u'\t'));
        }
        return kExitDone;
    }
};

// Needs the registry to turn CODE into a statistic, and the archive for the draws it is computed
// over.
class ViewGraph : public Command {
public:
    ViewGraph()
    {
        name = u"view graph"_s;
        summary = u"the draw graph of a method: draw, value, average, most frequent value"_s;
        arguments = {{u"CODE"_s, u"the method's code"_s}};
        options = {windowOption(kDefaultGraphLen), offsetOption(),
                   {u"sorted"_s, {}, u"the draws' numbers in ascending order"_s}};
        needs = NeedRegistry | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        int window = kDefaultGraphLen;
        if (const int code = readWindowAndOffset(c, window))
            return code;
        const QString code = c.args.positional(0);
        const int index = methodIndex(c.ws, code);
        // A negative index means the code is not known. The command exits 1 and prints no message
        // of its own here.
        if (index < 0)
            return kExitFailed;
        // stat owns the statistic for the whole of execute. graphStat only borrows it and must not
        // outlive stat.
        std::unique_ptr<TCustomStat> stat = c.ws.statList().CreateStat(index);
        auto* graphStat = dynamic_cast<TCustomGraphStat*>(stat.get());
        // Both must hold: the registry must say the method has a graph, and the object must really
        // be a TCustomGraphStat. Otherwise *graphStat could not be used.
        if (!c.ws.statList().HasGraph(index) || !graphStat) {
            printErr(tr("Метод расчета статистики \"%1\" не строит графиков").arg(code));
            return kExitFailed;
        }
        const DrawArchive& archive = c.ws.archive();
        const DrawGraph graph = computeDrawGraph(*graphStat, archive.draws(), archive.currentIndex(), window,
                                                 c.args.isSet(u"sorted"_s));
        printOut(
            QStringList{tr("Тираж"), tr("Значение"), tr("Среднее значение"), tr("Наиболее часто встречающееся значение")}
                .join(u'\t'));
        // The average and the most frequent value are the same on every line. They are added only
        // when the graph is complete; otherwise each line has just the draw and the value, under
        // the four-column heading.
        for (const DrawGraphPoint& p : graph.points) {
            QStringList cells{QString::number(p.draw), QString::number(p.value)};
            if (graph.complete)
                cells << realText(graph.average) << QString::number(graph.mostFrequent);
            printOut(cells.join(u'\t'));
        }
        // The error is printed after the points, so any points computed before the failure are
        // still output, and the exit code is 1.
        if (!graph.error.isEmpty()) {
            printErr(graph.error);
            return kExitFailed;
        }
        return kExitDone;
    }
};

// Gives the class word printed after ':' in a card cell. Any colour not listed here prints as
// "plain".
const char* colourName(CardCellColour colour)
{
    switch (colour) {
    case CardCellColour::Channel:
        return "channel";
    case CardCellColour::Lime:
        return "lime";
    case CardCellColour::Yellow:
        return "yellow";
    case CardCellColour::Aqua:
        return "aqua";
    default:
        return "plain";
    }
}

// One line per card row: the draw number, the 69 cells ("." when empty, else
// the number and its colour class after ":") and the extra number.
class ViewCard : public Command {
public:
    ViewCard()
    {
        name = u"view card"_s;
        summary = u"the card of all draws, newest first: number, 69 cells (\".\" or the number and its colour "
                  u"class), extra number"_s;
        options = {{u"rows"_s, u"N"_s, u"only the N newest draws"_s, ValueKind::Integer},
                   {u"no-channels"_s, {}, u"no channel colours"_s},
                   {u"no-sequences"_s, {}, u"no sequence colours"_s}};
        needs = NeedRegistry | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        // -1 stands for "no --rows", which means every draw of the card.
        int rows = -1;
        if (!c.args.readInt(u"rows"_s, rows))
            return kExitBadArguments;
        // An explicit --rows of 0 or less is refused as a bad argument; leaving the option out is
        // allowed.
        if (c.args.isSet(u"rows"_s) && rows < 1)
            return c.args.refuse(tr("Некорректное число строк"));
        CardModel card;
        // The card is built from all the draws of the archive; no offset applies here.
        card.rebuild(c.ws.archive().draws());
        // Both colour kinds are on unless switched off. The --no-channels and --no-sequences flags
        // each clear one of them.
        const CardColourOptions options{!c.args.isSet(u"no-channels"_s), !c.args.isSet(u"no-sequences"_s)};
        // With 500 draws, --rows 20 prints rows 1..20, and --rows 900 stops at 500. Rows are
        // counted from 1, and column 0 of a row holds its draw number.
        const int last = rows < 0 ? card.drawCount() : std::min(card.drawCount(), rows);
        for (int r = 1; r <= last; ++r) {
            QStringList cells{card.cellText(0, r)};
            for (int column = 1; column <= kMainMax; ++column)
                cells.append(card.filled(column, r) ? card.cellText(column, r) + u':'
                                                          + QString::fromLatin1(colourName(card.cellColour(column, r, options)))
                                                    : u"."_s);
            cells.append(card.cellText(CardModel::kExtraColumn, r));
            printOut(cells.join(u'\t'));
        }
        return kExitDone;
    }
};

// The layout grid, tab-separated row by row, then each comparison list after
// an empty line: its caption line and its rows, highest count first.
class ViewLayout : public Command {
public:
    ViewLayout()
    {
        name = u"view layout"_s;
        summary = u"the layout of number drops and the five comparison lists"_s;
        options = {{u"window"_s, u"N"_s, u"the window's length in draws"_s, ValueKind::Integer, true},
                   offsetOption(),
                   {u"compare"_s, u"L1;L2;L3;L4;L5"_s, u"the lengths of the five comparison lists"_s}};
        needs = NeedRegistry | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        // Starts at 0, so a missing --window fails the window < 1 test below and is refused.
        int window = 0;
        int offset = 0;
        if (!c.args.readInt(u"window"_s, window) || !c.args.readInt(u"offset"_s, offset))
            return kExitBadArguments;
        // The five comparison lengths used when --compare is not given.
        LayoutComparisons::Lengths lengths{50, 100, 200, 300, 400};
        bool lengthsOk = true;
        if (c.args.isSet(u"compare"_s)) {
            const QStringList parts = c.args.value(u"compare"_s).split(u';');
            // There must be exactly kLists parts: "100;200" is refused. The loop then stops at the
            // first part that is not a number or is below 1.
            lengthsOk = parts.size() == LayoutComparisons::kLists;
            for (int k = 0; lengthsOk && k < LayoutComparisons::kLists; ++k) {
                lengths[static_cast<size_t>(k)] = parts[k].trimmed().toInt(&lengthsOk);
                lengthsOk = lengthsOk && lengths[static_cast<size_t>(k)] >= 1;
            }
        }
        // One usage message covers every bad value: no window, a negative offset or a bad
        // --compare.
        if (window < 1 || offset < 0 || !lengthsOk)
            return c.args.refuse(tr("Использование: view layout --window N [--offset O] [--compare \"L1;L2;L3;L4;L5\"]"));
        // The offset is checked against the archive only after all the arguments have read.
        if (!offsetInArchive(c.ws, offset))
            return kExitFailed;
        LayoutModel layout;
        layout.rebuild(c.ws.archive(), window, true);
        for (int r = 0; r < layout.rowCount(); ++r) {
            QStringList cells;
            for (int column = 0; column < layout.columnCount(); ++column)
                cells.append(layout.cellText(column, r));
            printOut(cells.join(u'\t'));
        }
        LayoutComparisons lists;
        lists.rebuild(c.ws.archive(), lengths, true);
        for (int k = 0; k < LayoutComparisons::kLists; ++k) {
            const LayoutComparison& list = lists.list(k);
            // An empty line separates the grid from each list, and the lists from each other.
            printOut(QString());
            printOut(tr("Кол-во") + u'\t' + list.caption);
            // Sorts a copy, so the rows kept in the comparison model keep their own order.
            std::vector<LayoutComparisonRow> rows = list.rows;
            // stable_sort keeps the model's order among rows with equal counts. For counts 3, 5, 3
            // the order becomes 5, then the first 3, then the second 3.
            std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
            for (const LayoutComparisonRow& row : rows)
                printOut(QString::number(row.count) + u'\t' + row.numbers);
        }
        return kExitDone;
    }
};

// Needs the registry because every graph statistic's value is printed for the chosen draw or
// combination.
class Info : public Command {
public:
    Info()
    {
        name = u"info"_s;
        summary = u"the details of a draw or a combination: number, date and the value of every graph statistic"_s;
        arguments = {{u"DRAW"_s, u"the draw's number (or --comb)"_s, CommandArgument::Arity::Optional, ValueKind::Integer}};
        options = {{u"comb"_s, u"a;b;c;d;e"_s, u"a combination, taken as the draw after the current one"_s},
                   {u"offset"_s, u"O"_s, u"with --comb: the newest draws left out (default 0)"_s, ValueKind::Integer},
                   {u"sorted"_s, {}, u"the numbers in ascending order"_s}};
        needs = NeedRegistry | NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        const bool sorted = c.args.isSet(u"sorted"_s);
        const bool byComb = c.args.isSet(u"comb"_s);
        // Exactly one of DRAW and --comb must be given. If byComb is true with one positional,
        // both were given; if it is false with none, neither was. Either case is refused.
        if (byComb == (c.args.positionalCount() == 1))
            return c.args.refuse(tr("Укажите номер тиража или --comb"));
        DrawInfoRequest request;
        if (byComb) {
            int offset = 0;
            if (!c.args.readInt(u"offset"_s, offset))
                return kExitBadArguments;
            const QString text = c.args.value(u"comb"_s);
            const QStringList parts = text.split(u';');
            TComb comb;
            // The text must split into exactly kMainCount parts, each a number from 1 to kMainMax.
            // The loop stops at the first part that fails.
            bool ok = parts.size() == kMainCount;
            for (int k = 0; ok && k < kMainCount; ++k) {
                const int n = parts[k].trimmed().toInt(&ok);
                ok = ok && n >= 1 && n <= kMainMax;
                comb.n[static_cast<size_t>(k)] = static_cast<uint8_t>(n);
            }
            // The numbers must all differ, so "1;2;2;3;4" is refused. They are kept in the order
            // typed.
            for (int a = 0; ok && a < kMainCount; ++a)
                for (int b = a + 1; b < kMainCount; ++b)
                    ok = ok && comb.n[static_cast<size_t>(a)] != comb.n[static_cast<size_t>(b)];
            if (!ok)
                return c.args.refuse(tr("Некорректная комбинация: \"%1\"!").arg(text));
            // The offset is checked against the archive only once the combination itself has read.
            if (!offsetInArchive(c.ws, offset))
                return kExitFailed;
            // The combination is treated as the draw after the current one; it is built from the
            // archive's count and its offset.
            request = drawInfoForComb(comb, c.ws.archive().count(), c.ws.archive().drawsOffset(), sorted);
        } else {
            // --offset only makes sense with --comb, so giving it with a draw number is refused
            // instead of ignored.
            if (c.args.isSet(u"offset"_s))
                return c.args.refuse(tr("Параметр --offset задается только с --comb"));
            int number = 0;
            if (!c.args.readPositionalInt(0, number))
                return kExitBadArguments;
            // Looks the draw up by its number, not by its position. A negative result means no
            // draw has that number.
            const int index = c.ws.archive().FindDraw(number);
            if (index < 0) {
                printErr(tr("Тираж \"%1\" не найден").arg(c.args.positional(0)));
                return kExitFailed;
            }
            request = drawInfoForDraw(c.ws.archive().draws(), index, sorted);
        }
        // Prints one line per property, as its name, a tab and its value.
        for (const DrawInfoProperty& p : drawInfoProperties(c.ws.statList(), request))
            printOut(p.name + u'\t' + p.value);
        return kExitDone;
    }
};

class Repeats : public Command {
public:
    Repeats()
    {
        name = u"repeats"_s;
        summary = u"draws sharing k numbers with each of the N newest within D draws back"_s;
        options = {{u"length"_s, u"N"_s, u"the newest draws looked at (default 100)"_s, ValueKind::Integer},
                   {u"depth"_s, u"D"_s, u"how many draws back each looks (default 100)"_s, ValueKind::Integer}};
        needs = NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        int length = kDefaultRepeatsLen;
        int depth = kDefaultRepeatsLen;
        if (!c.args.readInt(u"length"_s, length) || !c.args.readInt(u"depth"_s, depth))
            return kExitBadArguments;
        // Both values must be at least 1; an option that is not given keeps the default of 100.
        if (length < 1 || depth < 1)
            return c.args.refuse(tr("Некорректное значение параметра --length или --depth"));
        // Runs over all the draws of the archive; no offset applies here.
        const RepeatsResult result = analyzeRepeats(c.ws.archive().draws(), length, depth);
        printOut(QStringList{tr("Тираж"), tr("Совпадений"), tr("Кол-во повторов"), tr("Список тиражей")}.join(u'\t'));
        for (const RepeatsRow& row : result.rows)
            printOut(QStringList{QString::number(row.draw), QString::number(row.matches), QString::number(row.count()),
                                 row.earlierText()}
                         .join(u'\t'));
        return kExitDone;
    }
};

// Takes no options. Prints one line per sum: the sum, how many combinations have it, how many
// draws have it, and the numbers of the bands it lies in.
class SumsDistributionCommand : public Command {
public:
    SumsDistributionCommand()
    {
        name = u"sums-distribution"_s;
        summary = u"sums of all combinations and of the draws, with the densest bands"_s;
        needs = NeedArchive;
    }

    int execute(CommandContext& c) const override
    {
        const SumsDistribution d = computeSumsDistribution(c.ws.archive().draws());
        printOut(QStringList{tr("Сумма"), tr("Комбинаций"), tr("Тиражей"), tr("Диапазоны")}.join(u'\t'));
        // The sums of every combination, and a damaged draw's sum outside them
        // where the archive has one.
        std::vector<int> sums;
        // theoretical already holds every sum from kMinSum to kMaxSum. Only the draws' sums
        // outside that range are added, so no in-range sum appears twice.
        for (const SumCount& t : d.theoretical)
            sums.push_back(t.sum);
        for (const SumCount& a : d.actual)
            if (a.sum < kMinSum || a.sum > kMaxSum)
                sums.push_back(a.sum);
        // Sorting puts any out-of-range sum of a draw in its place before or after the theoretical
        // range.
        std::sort(sums.begin(), sums.end());
        for (int sum : sums) {
            const int64_t theoretical =
                sum >= kMinSum && sum <= kMaxSum ? d.theoretical[static_cast<size_t>(sum - kMinSum)].count : 0;
            QStringList bands;
            for (size_t i = 0; i < d.bands.size(); ++i)
                if (d.bands[i].low > 0 && sum >= d.bands[i].low && sum <= d.bands[i].high)
                    bands.append(QString::number(i + 1));
            printOut(QStringList{QString::number(sum), QString::number(theoretical),
                                 QString::number(d.actualCount(sum)), bands.join(u' ')}
                         .join(u'\t'));
        }
        return kExitDone;
    }
};

}  // namespace

// Adds the seven view commands to list in this order, each owned by the list through its
// unique_ptr.
void addViewCommands(CommandList& list)
{
    list.push_back(std::make_unique<ViewWeek>());
    list.push_back(std::make_unique<ViewGraph>());
    list.push_back(std::make_unique<ViewCard>());
    list.push_back(std::make_unique<ViewLayout>());
    list.push_back(std::make_unique<Info>());
    list.push_back(std::make_unique<Repeats>());
    list.push_back(std::make_unique<SumsDistributionCommand>());
}

}  // namespace zircon
