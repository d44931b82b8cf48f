#include "scripts/SurvivalReport.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Lottery.h"
#include "core/Tr.h"

namespace zircon {

double survivalPValue(const std::vector<double>& probabilities, int observed)
{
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
        p = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
        dist[top] += dist[top - 1] * p;
        for (size_t j = top - 1; j > 0; --j)
            dist[j] = dist[j] * (1.0 - p) + dist[j - 1] * p;
        dist[0] *= 1.0 - p;
    }
    return std::clamp(dist[top], 0.0, 1.0);
}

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

void SurvivalReport::add(int line, int variant, const QString& text, size_t listSize, bool survived)
{
    const auto key = std::make_pair(line, variant);
    auto found = m_index.find(key);
    if (found == m_index.end()) {
        SurvivalRow row;
        row.line = line;
        row.variant = variant;
        row.text = text;
        m_rows.push_back(std::move(row));
        found = m_index.emplace(key, m_rows.size() - 1).first;
    }
    SurvivalRow& row = m_rows[found->second];
    ++row.passes;
    row.sizeSum += static_cast<double>(listSize);
    if (survived)
        ++row.survived;
    row.chances.push_back(survivalChance(listSize));
}

void SurvivalReport::clear()
{
    m_rows.clear();
    m_index.clear();
}

QString SurvivalReport::text() const
{
    QStringList lines;
    lines.append(QStringList{tr("Строка"), tr("Вариант"), tr("Проходов"), tr("Средний размер списка"),
                             tr("Тираж сохранен"), tr("Ожидалось случайно"), tr("p-значение")}
                     .join(u'\t'));
    for (const SurvivalRow& row : m_rows) {
        const QString meanSize =
            row.passes > 0 ? fmt(QStringLiteral("%.1f"), row.sizeSum / row.passes) : QStringLiteral("0");
        lines.append(QStringList{QString::number(row.line), QString::number(row.variant),
                                 QString::number(row.passes), meanSize, QString::number(row.survived),
                                 fmt(QStringLiteral("%.4g"), row.expected()),
                                 fmt(QStringLiteral("%.4g"), row.pValue()), row.text}
                         .join(u'\t'));
    }
    return lines.join(u'\n');
}

}  // namespace zircon
