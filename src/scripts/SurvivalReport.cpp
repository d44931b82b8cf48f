/*
 * Collects each script line and variant's outcome on every pass, and turns the outcomes into
 * significance figures and three report forms. add finds or creates the row for a (line, variant)
 * key through a map of indexes into the row list, then appends the pass's list size, chance, pass
 * number and outcome. figures takes each row's pValue and Holm-adjusts them across all rows; text,
 * tsv and json derive their verdicts from those figures. walkForward picks the row with the best p
 * on the first training passes and scores it again on the later passes alone.
 */
#include "scripts/SurvivalReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/HolmAdjustment.h"
#include "core/Lottery.h"
#include "core/Tr.h"

namespace zircon {

// The chance of at least `observed` successes when trial i succeeds with its own chance
// probabilities[i], built one trial at a time.
double survivalPValue(const std::vector<double>& probabilities, int observed)
{
    // Zero or fewer successes are certain, and more successes than trials are impossible.
    if (observed <= 0)
        return 1.0;
    if (static_cast<size_t>(observed) > probabilities.size())
        return 0.0;
    // dist[j] for j < observed is P(exactly j successes so far); the last
    // slot gathers every count of `observed` or more, which can only stay
    // there, so the work grows with the observed count, not the trials.
    const size_t top = static_cast<size_t>(observed);
    std::vector<double> dist(top + 1, 0.0);
    dist[0] = 1.0;
    for (double p : probabilities) {
        // A NaN chance counts as 0 and other chances are clamped into [0, 1].
        p = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
        // The tail slot is updated from dist[top - 1] before that slot changes, and the inner loop
        // runs downward for the same reason. With chances {0.5, 0.5} and observed 1, dist is {0.5,
        // 0.5} after the first trial and {0.25, 0.75} after the second, giving 0.75.
        dist[top] += dist[top - 1] * p;
        for (size_t j = top - 1; j > 0; --j)
            dist[j] = dist[j] * (1.0 - p) + dist[j - 1] * p;
        dist[0] *= 1.0 - p;
    }
    // The clamp keeps rounding from giving a value just outside [0, 1].
    return std::clamp(dist[top], 0.0, 1.0);
}

// The chance that the draw falls in a list of this size: its share of kFullSetSize, capped at 1.
double survivalChance(size_t listSize)
{
    return std::min(1.0, static_cast<double>(listSize) / static_cast<double>(kFullSetSize));
}

double SurvivalRow::expected() const
{
    double sum = 0.0;
    for (double c : chances)
        sum += c;
    return sum;
}

// Counts again from the per-pass vectors, keeping only passes numbered first..last. All four
// vectors must have the same length, which add keeps.
SurvivalRow SurvivalRow::slice(int first, int last) const
{
    SurvivalRow part;
    part.line = line;
    part.variant = variant;
    part.text = text;
    for (size_t i = 0; i < chances.size(); ++i) {
        const int pass = passNumbers[i];
        if (pass < first || pass > last)
            continue;
        ++part.passes;
        part.sizeSum += static_cast<double>(sizes[i]);
        if (kept[i])
            ++part.survived;
        part.chances.push_back(chances[i]);
        part.sizes.push_back(sizes[i]);
        part.passNumbers.push_back(pass);
        part.kept.push_back(kept[i]);
    }
    return part;
}

// Rows stay in order of first appearance. A repeated (line, variant) adds to its existing row and
// keeps the text it was first given.
void SurvivalReport::add(int line, int variant, const QString& text, size_t listSize, bool survived, int pass)
{
    const auto key = std::make_pair(line, variant);
    auto found = m_index.find(key);
    if (found == m_index.end()) {
        SurvivalRow row;
        row.line = line;
        row.variant = variant;
        row.text = text;
        m_rows.push_back(std::move(row));
        // The map keeps an index rather than a reference, since push_back can move the rows.
        found = m_index.emplace(key, m_rows.size() - 1).first;
    }
    SurvivalRow& row = m_rows[found->second];
    ++row.passes;
    row.sizeSum += static_cast<double>(listSize);
    if (survived)
        ++row.survived;
    row.chances.push_back(survivalChance(listSize));
    row.sizes.push_back(listSize);
    row.passNumbers.push_back(pass);
    row.kept.push_back(survived);
}

// The level and the number of training passes are kept across a clear.
void SurvivalReport::clear()
{
    m_rows.clear();
    m_index.clear();
    m_passesDone = 0;
    m_passesPlanned = 0;
}

void SurvivalReport::setLevel(double level)
{
    // A level that validSignificanceLevel refuses is replaced by kDefaultSignificanceLevel.
    m_level = validSignificanceLevel(level) ? level : kDefaultSignificanceLevel;
}

void SurvivalReport::setPasses(int done, int planned)
{
    m_passesDone = done;
    m_passesPlanned = planned;
}

SurvivalFigures SurvivalReport::figures() const
{
    SurvivalFigures f;
    f.raw.reserve(m_rows.size());
    for (const SurvivalRow& row : m_rows)
        f.raw.push_back(row.pValue());
    // Every row's p-value is adjusted at once; the rest of the file reads raw[i] and adjusted[i]
    // as the figures of m_rows[i].
    f.adjusted = holmAdjusted(f.raw);
    return f;
}

namespace {

int lastPass(const std::vector<SurvivalRow>& rows)
{
    int last = 0;
    for (const SurvivalRow& row : rows)
        for (int p : row.passNumbers)
            last = std::max(last, p);
    return last;
}

QString pText(double p)
{
    // Four significant digits: 0.000123456 shows as 0.0001235.
    return fmt(QStringLiteral("%.4g"), p);
}

// The row with the smallest p-value (the first of equals).
size_t bestRow(const std::vector<double>& p)
{
    // An empty list gives 0, so callers check for at least one row first.
    return static_cast<size_t>(std::min_element(p.begin(), p.end()) - p.begin());
}

}  // namespace

std::optional<SurvivalWalkForward> SurvivalReport::walkForward() const
{
    // The later of the passes reported done and the highest recorded pass number, so the rows
    // still count when setPasses was never called.
    const int last = std::max(m_passesDone, lastPass(m_rows));
    // Needs at least one training pass and one pass after them. With 10 passes, 3 training passes
    // judge passes 4..10, that is 7 passes; 10 or more training passes give no result.
    if (m_trainPasses <= 0 || m_trainPasses >= last || m_rows.empty())
        return std::nullopt;
    std::vector<double> trainP;
    trainP.reserve(m_rows.size());
    for (const SurvivalRow& row : m_rows)
        trainP.push_back(row.slice(1, m_trainPasses).pValue());
    SurvivalWalkForward w;
    w.trainPasses = m_trainPasses;
    w.judgedPasses = last - m_trainPasses;
    // The choice sees only the training p-values, so the judged slice is scored on passes that
    // played no part in it.
    w.chosen = bestRow(trainP);
    w.trainP = trainP[w.chosen];
    w.judged = m_rows[w.chosen].slice(m_trainPasses + 1, last);
    return w;
}

QStringList SurvivalReport::summary(const SurvivalFigures& figures) const
{
    QStringList lines;
    // Only a run that had a plan and ended early says it was cut short.
    if (m_passesPlanned > 0 && m_passesDone < m_passesPlanned)
        lines.append(fmt(tr("Выводы по пройденным проходам: прервано после %d из %d проходов."), m_passesDone,
                         m_passesPlanned));
    if (m_rows.empty())
        return lines;
    const std::vector<double>& raw = figures.raw;
    const std::vector<double>& adjusted = figures.adjusted;
    const int better = static_cast<int>(
        std::count_if(adjusted.begin(), adjusted.end(), [this](double p) { return p < m_level; }));
    // The best row is picked by its raw p, and its adjusted p is shown beside it.
    const size_t best = bestRow(raw);
    lines.append(fmt(tr("Испытано вариантов: %d; лучше случайного после поправки на их число: %d. "
                        "Лучший: строка %d, вариант %d (p = %s, с поправкой %s)."),
                     static_cast<int>(m_rows.size()), better, m_rows[best].line, m_rows[best].variant,
                     pText(raw[best]), pText(adjusted[best])));
    // When training passes are set but none are left after them, a sentence says the check could
    // not be made.
    if (m_trainPasses > 0) {
        if (const auto w = walkForward()) {
            const SurvivalRow& chosen = m_rows[w->chosen];
            const double judgedP = w->judged.pValue();
            lines.append(fmt(tr("Выбор по прошлому: по первым %d проходам выбран вариант %d строки %d (p = %s). "
                                "Проверка на следующих %d проходах, которых выбор не видел: тираж сохранен %d "
                                "раз, ожидалось случайно %s, p = %s: %s."),
                             w->trainPasses, chosen.variant, chosen.line, pText(w->trainP), w->judgedPasses,
                             w->judged.survived, pText(w->judged.expected()), pText(judgedP),
                             chanceVerdict(judgedP, m_level)));
        } else {
            lines.append(fmt(tr("Выбор по прошлому не проверен: после %d проходов выбора не осталось проходов "
                                "для проверки."),
                             m_trainPasses));
        }
    }
    return lines;
}

QString SurvivalReport::text() const
{
    QStringList lines;
    lines.append(fmt(tr("Уровень значимости: %s. p с поправкой: метод Холма по всем строкам отчета."),
                     fmt(QStringLiteral("%g"), m_level)));
    lines.append(QStringList{tr("Строка"), tr("Вариант"), tr("Проходов"), tr("Средний размер списка"),
                             tr("Тираж сохранен"), tr("Ожидалось случайно"), tr("p-значение"), tr("p с поправкой"),
                             tr("Вывод")}
                     .join(u'\t'));
    // Figures are computed once and passed to summary, so the table and the sentences use the same
    // values.
    const SurvivalFigures f = figures();
    const std::vector<double>& adjusted = f.adjusted;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SurvivalRow& row = m_rows[i];
        const QString meanSize =
            row.passes > 0 ? fmt(QStringLiteral("%.1f"), row.sizeSum / row.passes) : QStringLiteral("0");
        lines.append(QStringList{QString::number(row.line), QString::number(row.variant),
                                 QString::number(row.passes), meanSize, QString::number(row.survived),
                                 pText(row.expected()), pText(f.raw[i]), pText(adjusted[i]),
                                 chanceVerdict(adjusted[i], m_level), row.text}
                         .join(u'\t'));
    }
    const QStringList sentences = summary(f);
    if (!sentences.isEmpty()) {
        lines.append(QString());
        lines.append(sentences);
    }
    return lines.join(u'\n');
}

QString SurvivalReport::tsv() const
{
    QStringList lines;
    lines.append(QStringLiteral("line\tvariant\tpasses\tmean_list_size\tsurvived\texpected\tp\tp_holm\tbeats_chance\t"
                                "text"));
    const SurvivalFigures f = figures();
    const std::vector<double>& adjusted = f.adjusted;
    // 17 significant digits let each double read back as the same value.
    auto real = [](double v) { return QString::number(v, 'g', 17); };
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SurvivalRow& row = m_rows[i];
        QString text = row.text;
        // Tabs and line breaks in the text would split the TSV's columns and rows, so they become
        // spaces.
        text.replace(u'\t', u' ').replace(u'\n', u' ');
        lines.append(QStringList{QString::number(row.line), QString::number(row.variant),
                                 QString::number(row.passes), real(row.passes > 0 ? row.sizeSum / row.passes : 0.0),
                                 QString::number(row.survived), real(row.expected()), real(f.raw[i]),
                                 real(adjusted[i]), adjusted[i] < m_level ? QStringLiteral("1") : QStringLiteral("0"),
                                 text}
                         .join(u'\t'));
    }
    return lines.join(u'\n');
}

QString SurvivalReport::json() const
{
    const SurvivalFigures f = figures();
    const std::vector<double>& adjusted = f.adjusted;
    // Holds only what a row gives on its own, so the walk-forward's judged slice shares the shape.
    // The Holm figures depend on all rows and are added to report rows alone.
    auto rowObject = [](const SurvivalRow& row) {
        QJsonObject o;
        o.insert(QStringLiteral("line"), row.line);
        o.insert(QStringLiteral("variant"), row.variant);
        o.insert(QStringLiteral("text"), row.text);
        o.insert(QStringLiteral("passes"), row.passes);
        o.insert(QStringLiteral("mean_list_size"), row.passes > 0 ? row.sizeSum / row.passes : 0.0);
        o.insert(QStringLiteral("survived"), row.survived);
        o.insert(QStringLiteral("expected"), row.expected());
        o.insert(QStringLiteral("p"), row.pValue());
        return o;
    };
    QJsonArray rows;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        QJsonObject o = rowObject(m_rows[i]);
        o.insert(QStringLiteral("p_holm"), adjusted[i]);
        o.insert(QStringLiteral("beats_chance"), adjusted[i] < m_level);
        o.insert(QStringLiteral("verdict"), chanceVerdict(adjusted[i], m_level));
        rows.append(o);
    }
    QJsonObject report;
    report.insert(QStringLiteral("level"), m_level);
    report.insert(QStringLiteral("correction"), QStringLiteral("holm"));
    // Uses the same later-of rule as walkForward.
    report.insert(QStringLiteral("passes_done"), std::max(m_passesDone, lastPass(m_rows)));
    report.insert(QStringLiteral("passes_planned"), m_passesPlanned);
    report.insert(QStringLiteral("stopped"), m_passesPlanned > 0 && m_passesDone < m_passesPlanned);
    report.insert(QStringLiteral("rows"), rows);
    report.insert(QStringLiteral("summary"), QJsonArray::fromStringList(summary(f)));
    if (const auto w = walkForward()) {
        QJsonObject o;
        o.insert(QStringLiteral("train_passes"), w->trainPasses);
        o.insert(QStringLiteral("judged_passes"), w->judgedPasses);
        o.insert(QStringLiteral("line"), m_rows[w->chosen].line);
        o.insert(QStringLiteral("variant"), m_rows[w->chosen].variant);
        o.insert(QStringLiteral("train_p"), w->trainP);
        o.insert(QStringLiteral("judged"), rowObject(w->judged));
        o.insert(QStringLiteral("beats_chance"), w->judged.pValue() < m_level);
        report.insert(QStringLiteral("walk_forward"), o);
    }
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}

}  // namespace zircon
