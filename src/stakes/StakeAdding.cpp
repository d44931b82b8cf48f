/*
 * Builds stake records and appends them to a stakes file. Entry helpers parse and check typed
 * numbers and comments, and makeStakeRecord fills a new unchecked record. The add functions pass
 * each record through checkAddable and appendStakes, which spread a stake over consecutive draws
 * and can skip ones already present. addStakes and the bulk paths wrap their work in runBatch,
 * which syncs the file at the end and also when the batch throws. appendStake leaves syncing to
 * its caller.
 */
#include "stakes/StakeAdding.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>

#include "core/Error.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Shema.h"
#include "core/Sorting.h"
#include "core/Tr.h"
#include "stats/TStatList.h"

namespace zircon {
namespace {

QStringList stakeItems(const QString& text)
{
    // Built once; runs of commas or semicolons split the text and empty pieces are dropped, so
    // "1,,2; 3" gives 1, 2 and 3.
    static const QRegularExpression separators(QStringLiteral("[,;]+"));
    QStringList items = text.split(separators, Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

// Everything that refuses a stake before anything is appended.
void checkAddable(const StakeRecord& record, int draws)
{
    if (record.checked)
        throw Error(tr("Добавление в конец файла уже проверенной ставки!"));
    const QString problem = stakeProblem(record);
    if (!problem.isEmpty())
        throw Error(problem);
    // Computed in 64 bits so the last draw cannot overflow: draw 2147483647 staked for 2 draws
    // gives 2147483648 and is refused. A draw count below 1 counts as one draw.
    const int64_t last = static_cast<int64_t>(record.drawNumber) + std::max(draws, 1) - 1;
    if (last > std::numeric_limits<int32_t>::max())
        throw Error(fmt(tr("Ставка на %d тиражей, начиная с тиража %d, выходит за наибольший возможный номер "
                           "тиража!"),
                        draws, record.drawNumber));
}

// addStakes without the final write to the disk, for the bulk paths.
void appendStakes(StakesFile& file, const StakeRecord& record, int draws, bool newOnly, StakeAddResult& result)
{
    checkAddable(record, draws);
    // A single draw goes in as is, with no separator.
    if (draws < 2) {
        if (newOnly && file.exists(record.drawNumber, record.numbers)) {
            ++result.skipped;
            return;
        }
        file.append(record);
        ++result.added;
        return;
    }
    StakeRecord copy = record;
    for (int i = 0; i < draws; ++i) {
        // Draw numbers follow on from the first; checkAddable has already made sure the last one
        // fits in int32_t.
        copy.drawNumber = record.drawNumber + i;
        if (newOnly && file.exists(copy.drawNumber, copy.numbers)) {
            ++result.skipped;
            continue;
        }
        // A separator goes before each stake that would follow a stake, so the copies of one run
        // stand apart from each other and from what the file ended with; skipped draws add none.
        if (file.endsWithStake()) {
            file.append(StakeRecord::separator());
            ++result.separators;
        }
        file.append(copy);
        ++result.added;
    }
}

// Writes what was appended, also when a failure ends the batch; the first
// failure is the one reported.
template <class Body>
StakeAddResult runBatch(StakesFile& file, Body body)
{
    StakeAddResult result;
    try {
        // body fills result as it goes. On a throw, what was appended is still synced, and a
        // failing sync there is swallowed so the first exception propagates.
        body(result);
    } catch (...) {
        try {
            file.sync();
        } catch (...) {
        }
        throw;
    }
    file.sync();
    return result;
}

}  // namespace

QString manualStakeComment()
{
    return tr("Ставка \"вручную\"");
}

StakeRecord makeStakeRecord(StakeKind kind, int32_t drawNumber, int32_t listSize, const TShema& numbers,
                            const QString& comment, const TStatList& stats)
{
    StakeRecord r;
    r.kind = kind;
    r.drawNumber = drawNumber;
    r.checked = false;
    r.listSize = listSize;
    r.numbers = TShema{};
    // The count is clamped to 0..kMaxShemaNumbers before copying, so copy_n stays within the fixed
    // arrays; the numbers are then sorted.
    r.numbers.count = std::clamp<int32_t>(numbers.count, 0, kMaxShemaNumbers);
    std::copy_n(numbers.nums.begin(), r.numbers.count, r.numbers.nums.begin());
    sortShemaNumbers(r.numbers);
    // A new stake is unchecked, with no matched numbers and a count of -1; its profit comes from
    // StakeResult for this many numbers with the same -1.
    r.matched = TShema{-1, {}};
    r.profit = stats.StakeResult(r.numbers.count, -1);
    r.setComment(comment);
    return r;
}

StakeRecord makeStakeRecord(StakeKind kind, int32_t drawNumber, int32_t listSize, const TComb& comb,
                            const QString& comment, const TStatList& stats)
{
    return makeStakeRecord(kind, drawNumber, listSize, ShemaFromComb(comb), comment, stats);
}

StakeRecord prepareManualStake(int32_t drawNumber, int32_t listSize, const TComb* chosen, const TStatList& stats)
{
    // With no chosen combination the numbers start empty.
    const TShema numbers = chosen ? ShemaFromComb(*chosen) : TShema{};
    return makeStakeRecord(StakeKind::Manual, drawNumber, listSize, numbers, manualStakeComment(), stats);
}

std::optional<TShema> parseStakeNumbers(const QString& text)
{
    const QStringList items = stakeItems(text);
    // Exactly kMainCount items are needed, each parsed strictly, in 1..kMainMax and unlike those
    // before it: "5;3;1;2;4" gives 1, 2, 3, 4, 5, and any repeat gives nullopt.
    if (items.size() != kMainCount)
        return std::nullopt;
    TShema set;
    set.count = kMainCount;
    for (int i = 0; i < kMainCount; ++i) {
        const std::optional<int32_t> n = parseIntStrict(items[i]);
        if (!n || *n < 1 || *n > kMainMax)
            return std::nullopt;
        for (int j = 0; j < i; ++j)
            if (set.nums[static_cast<size_t>(j)] == *n)
                return std::nullopt;
        set.nums[static_cast<size_t>(i)] = static_cast<uint8_t>(*n);
    }
    sortShemaNumbers(set);
    return set;
}

int stakeNumbersSum(const QString& text)
{
    int64_t sum = 0;
    // Items that do not parse add 0; the sum is taken in 64 bits and clamped to int.
    for (const QString& item : stakeItems(text))
        sum += parseIntStrict(item).value_or(0);
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

StakeEntryFault checkStakeEntry(const QString& numbersText, const QString& comment)
{
    // The numbers are checked first, so a bad combination is reported even when the comment is
    // empty too.
    if (!parseStakeNumbers(numbersText))
        return StakeEntryFault::Numbers;
    if (comment.trimmed().isEmpty())
        return StakeEntryFault::Comment;
    return StakeEntryFault::None;
}

QString stakeEntryFaultText(StakeEntryFault fault)
{
    switch (fault) {
    case StakeEntryFault::Numbers:
        return tr("Введена некорректная комбинация!");
    case StakeEntryFault::Comment:
        return tr("Необходимо ввести комментарий!");
    case StakeEntryFault::None:
        break;
    }
    return {};
}

StakeRecord stakeFromEntry(const StakeRecord& prepared, int32_t drawNumber, const TShema& numbers,
                           const QString& comment)
{
    // Everything but draw, numbers and comment is kept from prepared, including kind, list size
    // and profit.
    StakeRecord r = prepared;
    r.drawNumber = drawNumber;
    r.numbers = TShema{};
    r.numbers.count = std::clamp<int32_t>(numbers.count, 0, kMaxShemaNumbers);
    std::copy_n(numbers.nums.begin(), r.numbers.count, r.numbers.nums.begin());
    sortShemaNumbers(r.numbers);
    r.setComment(comment);
    return r;
}

size_t randomCombIndex(size_t count, QRandomGenerator& rng)
{
    if (count == 0)
        throw Error(tr("Список комбинаций пуст!"));
    // bounded gives a value in 0..count - 1.
    return static_cast<size_t>(rng.bounded(static_cast<quint64>(count)));
}

QString scriptStakeComment(int line, int variant, const QString& lineComment, const QString& stakeText)
{
    QString text = fmt(QStringLiteral("%.2d.%.3d:"), line, variant) + QLatin1Char(' ');
    if (!lineComment.isEmpty())
        text += lineComment + QLatin1Char(' ');
    return text + QStringLiteral("@ ") + stakeText;
}

StakeAddResult addStakes(StakesFile& file, const StakeRecord& record, int draws, bool newOnly)
{
    return runBatch(file, [&](StakeAddResult& result) { appendStakes(file, record, draws, newOnly, result); });
}

StakeAddResult appendStake(StakesFile& file, const StakeRecord& record, bool newOnly)
{
    StakeAddResult result;
    appendStakes(file, record, 1, newOnly, result);
    return result;
}

StakeAddResult addBulkStakes(StakesFile& file, const TComb* combs, size_t count, const BulkStakeSettings& settings,
                             const TStatList& stats, const StakeProgress& progress)
{
    return runBatch(file, [&](StakeAddResult& result) {
        // One record carries the shared fields; only the numbers change.
        StakeRecord record = makeStakeRecord(settings.kind, settings.drawNumber, settings.listSize, TShema{},
                                             settings.comment, stats);
        // The shared record was made with no numbers, so its profit is set again for a full
        // combination.
        record.profit = stats.StakeResult(kMainCount, -1);
        for (size_t i = 0; i < count; ++i) {
            record.numbers = ShemaFromComb(combs[i]);
            sortShemaNumbers(record.numbers);
            appendStakes(file, record, settings.draws, settings.newOnly, result);
            const size_t done = i + 1;
            // progress is asked every kBulkProgressStride combinations and after the last. A false
            // answer ends the loop, and stopped is set only when combinations were left; runBatch
            // still syncs what was added.
            if (progress && (done % kBulkProgressStride == 0 || done == count) && !progress(done, count)) {
                result.stopped = done < count;
                return;
            }
        }
    });
}

StakeAddResult addSelectedStakes(StakesFile& file, const TComb* combs, size_t count, std::vector<size_t> rows,
                                 const BulkStakeSettings& settings, const TStatList& stats,
                                 const StakeProgress& progress)
{
    // Sorted and deduplicated, so each combination is staked once and in list order; only the
    // largest row needs checking against count, and it is reported 1-based.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!rows.empty() && rows.back() >= count)
        throw Error(fmt(tr("Комбинация № %d в списке не найдена!"), static_cast<int64_t>(rows.back()) + 1));
    std::vector<TComb> selected;
    selected.reserve(rows.size());
    for (size_t row : rows)
        selected.push_back(combs[row]);
    return addBulkStakes(file, selected.data(), selected.size(), settings, stats, progress);
}

}  // namespace zircon
