/*
 * Keeps the rating rows and derives their statistics against random five-of-69 stakes. Ratings
 * holds the rows in m_rows and a case-folded key index that maps to a stable id. m_ids gives the
 * id at each position and m_placeOf gives the position of each id, so sort() only permutes rows
 * and ids and never rehashes. Rows grow through addCheckedStake, are rebuilt from the stakes file
 * by recompute, and go to and from disk as fixed 296-byte records. The free functions supply the
 * list's captions, hints and cell texts: the Z score, the binomial tail of 3+ hits and its Holm
 * adjustment.
 */
#include "stakes/Ratings.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/Error.h"
#include "core/FixedRecordFile.h"
#include "core/Format.h"
#include "core/TextCodec.h"
#include "core/Tr.h"
#include "stakes/StakeScan.h"
#include "stakes/StakesFile.h"

namespace zircon {

namespace {

// Five-number combinations of 1..69 with exactly i numbers in common with a
// draw, and all of them.
constexpr std::array<double, kRatingHitSlots> kMatchCounts{7624512, 3176880, 416640, 20160, 320, 1};
// The six counts above add up to exactly this, so matchProbability over 0..5 sums to 1.
constexpr double kAllCombs = 11238513;

// Each Windows-1251 byte folded to one letter case the way the case-blind
// comparison of texts folds it; a byte whose folded form the code page lacks
// stays itself.
const std::array<char, 256>& foldTable()
{
    // Built once, on first use. A byte's folded form is kept only when it encodes back to a single
    // byte that decodes to the same folded text; otherwise the byte maps to itself. Keys that
    // differ only in letter case therefore share one index entry.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, static_cast<char>(b));
            t[static_cast<size_t>(b)] = static_cast<char>(b);
            const QString text = fromCp1251(one);
            const QString folded = text.toCaseFolded();
            if (folded == text)
                continue;
            const QByteArray back = toCp1251(folded);
            if (back.size() == 1 && fromCp1251(back) == folded)
                t[static_cast<size_t>(b)] = back[0];
        }
        return t;
    }();
    return table;
}

int sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }


// Wide enough for a 64-bit profit times a 32-bit count.
__extension__ typedef __int128 Wide;


// profit / stakes rounded half away from zero to a whole 1/10000.
TCurrency meanProfit(const RatingRow& row)
{
    // Callers pass only rows with stakes. Integer division truncates toward zero, so the remainder
    // carries the profit's sign. For example, profit 25 over 10 stakes gives q 2 and r 5, and 10
    // >= 10 rounds it to 3; profit -15 over 10 gives q -1 and r -5, and it rounds to -2.
    const auto n = static_cast<int64_t>(row.stakes);
    int64_t q = row.profit / n;
    const int64_t r = row.profit % n;
    if (2 * (r < 0 ? -r : r) >= n)
        q += sign(r);
    return q;
}

QString money(TCurrency v) { return fmt(QStringLiteral("%.2f"), static_cast<double>(v) / kCurrencyScale); }

// Log of the binomial coefficient and the continued fraction of the
// regularized incomplete beta function.
double betaContinuedFraction(double a, double b, double x)
{
    // Evaluates the fraction by the modified Lentz method: each pass applies one even and one odd
    // term, and kTiny keeps c and d away from zero before they are divided. It stops once a pass
    // changes h by less than 1e-15, or after 100000 passes.
    constexpr double kTiny = 1e-300;
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1, d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny)
        d = kTiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m <= 100000; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < 1e-15)
            break;
    }
    return h;
}

// I_x(a, b), the regularized incomplete beta function.
double incompleteBeta(double a, double b, double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // x^a(1-x)^b/B(a,b), taken in logarithms so that large a and b neither overflow nor underflow
    // before the exponent.
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    // The fraction converges fast only below (a+1)/(a+b+2); above it the symmetry I_x(a,b) = 1 -
    // I_{1-x}(b,a) is used instead.
    if (x < (a + 1) / (a + b + 2))
        return front * betaContinuedFraction(a, b, x) / a;
    return 1 - front * betaContinuedFraction(b, a, 1 - x) / b;
}

}  // namespace

QStringList ratingColumnCaptions()
{
    // Six fixed captions, then the hit counts 0..5, the efficiency columns E0..E5, and four
    // statistic columns: 22 in all.
    QStringList c{tr("Комментарий"), tr("Ставок"), tr("Угадано"), tr("Среднее"), tr("Профит"), tr("Ср. профит")};
    for (int i = 0; i < kRatingHitSlots; ++i)
        c.append(QString::number(i));
    for (int i = 0; i < kRatingHitSlots; ++i)
        c.append(QStringLiteral("E%1").arg(i));
    c.append(QStringLiteral("Z"));
    c.append(QStringLiteral("p(3+)"));
    c.append(tr("p(3+) с поправкой"));
    c.append(tr("Вывод"));
    return c;
}

QString ratingColumnHint(int column)
{
    switch (column) {
    case RatingColStakes: return tr("Сколько проверенных ставок с этим комментарием.");
    case RatingColMatched: return tr("Сколько чисел угадали все эти ставки вместе.");
    case RatingColMean:
        return tr("Среднее число угаданных на ставку; случайные ставки угадывают в среднем 25/69 = 0.362.");
    case RatingColProfit: return tr("Выигрыши минус стоимость ставок.");
    case RatingColMeanProfit: return tr("Профит на одну ставку.");
    case RatingColZ:
        return tr("На сколько стандартных ошибок среднее выше, чем у случайных ставок: большое Z - лучше случайного.");
    case RatingColP3:
        return tr("Вероятность угадать 3 и больше хотя бы столько раз случайными ставками: малое p - лучше "
                  "случайного, если смотреть на одну эту строку.");
    case RatingColP3Holm:
        return tr("p(3+) с поправкой Холма на число строк со ставками: ему верить, когда выбираете лучшую строку "
                  "из многих.");
    case RatingColVerdict:
        return tr("\"лучше случайного\", когда p(3+) с поправкой меньше уровня значимости.");
    default: break;
    }
    if (column >= RatingColHits0 && column < RatingColHits0 + kRatingHitSlots)
        return fmt(tr("Сколько ставок угадали %d."), column - RatingColHits0);
    if (column >= RatingColEff0 && column < RatingColEff0 + kRatingHitSlots)
        return fmt(tr("Угадавших %d против случайных ставок, в выбранном виде эффективности."), column - RatingColEff0);
    return {};
}

std::vector<double> ratingAdjustedP3(const std::vector<RatingRow>& rows)
{
    // Only rows with stakes form the Holm family, so empty rows neither raise the number of tests
    // nor get a value; they stay NaN, which ratingCellText shows as an empty cell.
    std::vector<double> raw;
    std::vector<size_t> withStakes;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].stakes == 0)
            continue;
        raw.push_back(ratingP3(rows[i]));
        withStakes.push_back(i);
    }
    const std::vector<double> holm = holmAdjusted(raw);
    std::vector<double> adjusted(rows.size(), std::numeric_limits<double>::quiet_NaN());
    for (size_t j = 0; j < withStakes.size(); ++j)
        adjusted[withStakes[j]] = holm[j];
    return adjusted;
}

double matchProbability(int matches)
{
    // A match count outside 0..5 has probability 0, so it adds nothing to the sums below.
    if (matches < 0 || matches >= kRatingHitSlots)
        return 0;
    return kMatchCounts[static_cast<size_t>(matches)] / kAllCombs;
}

double randomMatchMean()
{
    // The sum of i·p(i) is 4071925/11238513 ≈ 0.3623, the 25/69 the mean column's hint quotes.
    double m = 0;
    for (int i = 0; i < kRatingHitSlots; ++i)
        m += i * matchProbability(i);
    return m;
}

double randomMatchVariance()
{
    const double mean = randomMatchMean();
    double v = 0;
    for (int i = 0; i < kRatingHitSlots; ++i)
        v += (i - mean) * (i - mean) * matchProbability(i);
    return v;
}

double randomHitAtLeast3()
{
    // (20160+320+1)/11238513 ≈ 0.00182: the chance that one random stake matches 3 or more.
    return (kMatchCounts[3] + kMatchCounts[4] + kMatchCounts[5]) / kAllCombs;
}

double ratingZScore(const RatingRow& row)
{
    if (row.stakes == 0)
        return 0;
    const double n = row.stakes;
    // The normal approximation for the sum of n independent random stakes: the excess of the
    // matches over n·mean, in standard errors.
    return (row.matched - n * randomMatchMean()) / std::sqrt(n * randomMatchVariance());
}

double binomialUpperTail(uint64_t n, uint64_t k, double p)
{
    // Any count is at least 0, so k = 0 has probability 1; more successes than trials is
    // impossible.
    if (k == 0)
        return 1;
    if (k > n)
        return 0;
    // P(X >= k) = I_p(k, n - k + 1).
    return incompleteBeta(static_cast<double>(k), static_cast<double>(n - k + 1), p);
}

double ratingP3(const RatingRow& row)
{
    // Added in 64 bits; the counters are 32-bit.
    const uint64_t k = uint64_t{row.hits[3]} + row.hits[4] + row.hits[5];
    return binomialUpperTail(row.stakes, k, randomHitAtLeast3());
}

QString ratingCellText(const RatingRow& row, int column, int effMode, const RatingVerdictInput& verdict)
{
    // Rows without stakes have no mean, Z, p or efficiency, so those cells stay empty instead of
    // dividing by zero.
    const bool none = row.stakes == 0;
    switch (column) {
    case RatingColKey:
        return fromCp1251(row.key);
    case RatingColStakes:
        return QString::number(row.stakes);
    case RatingColMatched:
        return QString::number(row.matched);
    case RatingColMean:
        return none ? QString() : fmt(QStringLiteral("%.3f"), static_cast<double>(row.matched) / row.stakes);
    case RatingColProfit:
        return money(row.profit);
    case RatingColMeanProfit:
        return none ? QString() : money(meanProfit(row));
    case RatingColZ:
        return none ? QString() : fmt(QStringLiteral("%.3f"), ratingZScore(row));
    case RatingColP3:
        return none ? QString() : fmt(QStringLiteral("%.4g"), ratingP3(row));
    case RatingColP3Holm:
        return none || std::isnan(verdict.p3Holm) ? QString() : fmt(QStringLiteral("%.4g"), verdict.p3Holm);
    case RatingColVerdict:
        return none || std::isnan(verdict.p3Holm) ? QString() : chanceVerdict(verdict.p3Holm, verdict.level);
    default:
        break;
    }
    if (column >= RatingColHits0 && column < RatingColHits0 + kRatingHitSlots)
        return QString::number(row.hits[static_cast<size_t>(column - RatingColHits0)]);
    if (column >= RatingColEff0 && column < RatingColEff0 + kRatingHitSlots) {
        if (none)
            return {};
        const int i = column - RatingColEff0;
        const double p = matchProbability(i);
        const double n = row.stakes;
        const double h = row.hits[static_cast<size_t>(i)];
        // Example for E3 with 1000 stakes and 5 of them matching 3: p ≈ 0.001794. Mode 0 shows the
        // expected count 2, mode 2 shows 5 against 1.794 as 278.741%, and any other mode shows the
        // rate difference 0.5% - 0.179% as 0.321%.
        if (effMode == 0)
            return QString::number(std::llround(n * p));
        if (effMode == 2)
            return fmt(QStringLiteral("%.3f%%"), h * 100 / (n * p));
        return fmt(QStringLiteral("%.3f%%"), h * 100 / n - p * 100);
    }
    return {};
}

const std::string& Ratings::folded(const char* key, qsizetype size) const
{
    const auto& table = foldTable();
    // The result lives in the mutable m_scratch. It is valid only until the next fold, and
    // concurrent calls on one object would overwrite each other.
    m_scratch.resize(static_cast<size_t>(size));
    for (qsizetype i = 0; i < size; ++i)
        m_scratch[static_cast<size_t>(i)] = table[static_cast<uint8_t>(key[i])];
    return m_scratch;
}

int Ratings::find(const QByteArray& key) const
{
    const auto it = m_index.find(folded(key));
    // The index stores the stable id; m_placeOf turns it into the row's current position, which
    // sort() changes.
    return it == m_index.end() ? -1 : m_placeOf[static_cast<size_t>(it->second)];
}

bool Ratings::addCheckedStake(const StakeRecord& record)
{
    const int matches = record.matches();
    // A match count that fits no hit slot is refused without touching any row.
    if (matches < 0 || matches >= kRatingHitSlots)
        return false;
    // Folded straight from the record: most stakes find their row, and they
    // need no copy of the comment.
    const std::string& f = folded(record.commentChars.data(), record.commentLen);
    const auto it = m_index.find(f);
    if (it == m_index.end()) {
        RatingRow row;
        row.key = record.commentBytes();
        row.stakes = 1;
        row.matched = static_cast<uint32_t>(matches);
        row.hits[static_cast<size_t>(matches)] = 1;
        row.profit = record.profit;
        // A new row takes the next id and the last position, which keeps m_placeOf[m_ids[p]] == p.
        // The folded key is copied into the index here, before the scratch buffer is reused.
        const int id = static_cast<int>(m_placeOf.size());
        m_index.emplace(f, id);
        m_placeOf.push_back(static_cast<int>(m_rows.size()));
        m_ids.push_back(id);
        m_rows.push_back(std::move(row));
        return true;
    }
    RatingRow& row = m_rows[static_cast<size_t>(m_placeOf[static_cast<size_t>(it->second)])];
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    TCurrency profit = 0;
    // Refuses the stake, leaving the row unchanged, when the stake count, the match sum or the
    // profit would overflow. A hit counter needs no check, since none can exceed the stake count.
    if (row.stakes == kMax || row.matched > kMax - static_cast<uint32_t>(matches)
        || __builtin_add_overflow(row.profit, record.profit, &profit))
        return false;
    ++row.stakes;
    row.matched += static_cast<uint32_t>(matches);
    ++row.hits[static_cast<size_t>(matches)];
    row.profit = profit;
    return true;
}

int Ratings::recompute(StakesFile& file)
{
    // Builds into a separate object and moves it over only after the scan, so a scan that throws
    // leaves the current rating intact. Only checked stakes with a draw number count.
    Ratings fresh;
    const int damaged = scanStakes(file, [&](const StakeRecord& r) {
        if (r.drawNumber >= 0 && r.checked)
            fresh.addCheckedStake(r);
    });
    *this = std::move(fresh);
    return damaged;
}

namespace {

// What a row sorts by, apart from the rows so that the sort walks a compact
// array: a fraction num/den with den above 0 (counts have den 1), or a real.
struct SortItem {
    // A fraction is compared by cross-multiplication, a.num·b.den < b.num·a.den, exactly in 128
    // bits. For example, 3/10 < 1/3 because 9 < 10. Denominators stay above 0, so the inequality
    // keeps its direction.
    Wide num = 0;
    uint32_t den = 1;
    double value = 0;
    int index = 0;
};

SortItem sortItem(const RatingRow& r, int column, int effMode, int index)
{
    SortItem it;
    it.index = index;
    switch (column) {
    case RatingColStakes: it.num = r.stakes; return it;
    case RatingColMatched: it.num = r.matched; return it;
    case RatingColMean: it.num = r.matched; it.den = r.stakes; return it;
    case RatingColProfit: it.num = r.profit; return it;
    case RatingColMeanProfit: it.num = r.profit; it.den = r.stakes; return it;
    case RatingColZ: it.value = ratingZScore(r); return it;
    case RatingColP3: it.value = ratingP3(r); return it;
    default: break;
    }
    // The columns left before RatingColEff0 are the hit counts 0..5.
    if (column < RatingColEff0) {
        it.num = r.hits[static_cast<size_t>(column - RatingColHits0)];
        return it;
    }
    // Expected counts grow with the stakes; both kinds of change grow with
    // the hit rate.
    if (effMode == 0) {
        // Within one E column p is fixed, so the expected count n·p orders like the stake count.
        it.num = r.stakes;
        return it;
    }
    it.num = r.hits[static_cast<size_t>(column - RatingColEff0)];
    it.den = r.stakes;
    return it;
}

}  // namespace

void Ratings::sort(int column, bool descending, int effMode)
{
    // Also returns early for an unknown column, leaving rows, ids and places as they are.
    if (column < 0 || column >= kRatingColumns || m_rows.size() < 2)
        return;
    const size_t n = m_rows.size();
    // Rows without stakes have no means: they go last, in their order.
    std::vector<int> order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (m_rows[i].stakes != 0)
            order.push_back(static_cast<int>(i));
    const size_t withStakes = order.size();
    for (size_t i = 0; i < n; ++i)
        if (m_rows[i].stakes == 0)
            order.push_back(static_cast<int>(i));

    // A stable sort by "less", or by "greater" when descending, keeps rows
    // that compare equal in their order either way.
    auto sortBy = [descending](auto& items, auto less) {
        if (descending)
            std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return less(b, a); });
        else
            std::stable_sort(items.begin(), items.end(), less);
    };
    if (column == RatingColKey) {
        // A sort key is built once per row rather than collating the texts on each comparison.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::vector<std::pair<QCollatorSortKey, int>> keys;
        keys.reserve(withStakes);
        for (size_t i = 0; i < withStakes; ++i)
            keys.emplace_back(collator.sortKey(fromCp1251(m_rows[static_cast<size_t>(order[i])].key)), order[i]);
        sortBy(keys, [this](const auto& a, const auto& b) {
            const int c = a.first.compare(b.first);
            // The collation may call different keys equal; their bytes decide.
            return c != 0 ? c < 0
                          : m_rows[static_cast<size_t>(a.second)].key < m_rows[static_cast<size_t>(b.second)].key;
        });
        for (size_t i = 0; i < withStakes; ++i)
            order[i] = keys[i].second;
    } else {
        std::vector<SortItem> items;
        items.reserve(withStakes);
        // Holm's adjustment keeps the order of the raw p(3+) (it only makes
        // neighbours equal), so its two columns sort as the raw one does.
        const int by = column == RatingColP3Holm || column == RatingColVerdict ? int(RatingColP3) : column;
        for (size_t i = 0; i < withStakes; ++i)
            items.push_back(sortItem(m_rows[static_cast<size_t>(order[i])], by, effMode, order[i]));
        if (by == RatingColZ || by == RatingColP3)
            sortBy(items, [](const SortItem& a, const SortItem& b) { return a.value < b.value; });
        else
            sortBy(items, [](const SortItem& a, const SortItem& b) { return a.num * b.den < b.num * a.den; });
        for (size_t i = 0; i < withStakes; ++i)
            order[i] = items[i].index;
    }

    // Rows and their ids move together. m_placeOf is then rewritten from the ids, so the key index
    // stays valid without rebuilding it.
    std::vector<RatingRow> sorted;
    std::vector<int> ids;
    sorted.reserve(n);
    ids.reserve(n);
    for (int i : order) {
        sorted.push_back(std::move(m_rows[static_cast<size_t>(i)]));
        ids.push_back(m_ids[static_cast<size_t>(i)]);
    }
    m_rows = std::move(sorted);
    m_ids = std::move(ids);
    for (size_t i = 0; i < n; ++i)
        m_placeOf[static_cast<size_t>(m_ids[i])] = static_cast<int>(i);
}

void Ratings::load(const QString& path)
{
    // A record that throws stops the read; the rows decoded before it stay loaded.
    clear();
    readFixedRecords(
        path, kRatingRecordSize, m_partial,
        [this](const char* record, int64_t number) {
            RatingRow row;
            if (!decodeRating(record, row))
                throw Error(fmt(tr("Запись №%d файла рейтинга повреждена."), number));
            const std::string& f = folded(row.key);
            // Two keys equal after case folding would share one index entry, so such a file is
            // refused.
            if (m_index.count(f) != 0)
                throw Error(fmt(tr("Запись №%d файла рейтинга повторяет комментарий \"%s\"."), number,
                                fromCp1251(row.key)));
            // While loading, a row's id equals its position in the file.
            m_index.emplace(f, static_cast<int>(m_rows.size()));
            m_ids.push_back(static_cast<int>(m_rows.size()));
            m_placeOf.push_back(static_cast<int>(m_rows.size()));
            m_rows.push_back(std::move(row));
        },
        tr("Последняя запись файла рейтинга неполная (%d байт)."));
}

void Ratings::save(const QString& path) const
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(m_rows.size()) * kRatingRecordSize);
    for (const RatingRow& r : m_rows)
        encodeRating(r, out);
    // m_partial goes along with the message for a file that was read only in part.
    writeFixedRecords(path, out, m_partial,
                      tr("Файл рейтинга был прочитан не полностью, и он не будет перезаписан, пока рейтинг не "
                         "пересчитан."));
}

void Ratings::clear()
{
    m_rows.clear();
    m_index.clear();
    m_ids.clear();
    m_placeOf.clear();
    m_partial = false;
}

void Ratings::setRows(std::vector<RatingRow> rows)
{
    // The new rows come with no partial read. Keys that collide after folding make rebuildIndex
    // clear the whole rating and throw.
    m_rows = std::move(rows);
    m_partial = false;
    rebuildIndex();
}

void Ratings::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_rows.size());
    m_ids.resize(m_rows.size());
    std::iota(m_ids.begin(), m_ids.end(), 0);
    m_placeOf = m_ids;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_index.emplace(folded(m_rows[i].key), static_cast<int>(i)).second) {
            // The key's text is taken before clear() empties the rows it comes from.
            const QString key = fromCp1251(m_rows[i].key);
            clear();
            throw Error(fmt(tr("Комментарий \"%s\" повторяется в рейтинге."), key));
        }
    }
}

}  // namespace zircon
