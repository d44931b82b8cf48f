/*
 * Keeps the regulars in memory and carries their rules: the ring shift that gives each next stake,
 * turning a creation draft into records, checked appends, removals and replacements, a replay over
 * past draws that adds stakes through caller-supplied steps, and reading and rewriting the
 * fixed-size record file. append, remove and replace check all their input before touching m_rows,
 * so a refused call leaves the array as it was. The replay copies and advances each regular and
 * stores the copy only after its stake was added. An RAII guard sets the draws offset back
 * afterwards.
 */
#include "stakes/Regulars.h"

#include <QSet>

#include <algorithm>
#include <limits>

#include "core/DrawArchive.h"
#include "core/Error.h"
#include "core/FixedRecordFile.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Tr.h"
#include "stakes/StakeAdding.h"

namespace zircon {
namespace {

// The refusal text for a comment already in use; append throws it with the first taken comment
// found.
QString takenText(const QString& comment)
{
    return fmt(tr("Запись с комментарием \"%s\" уже присутствует в списке!\rВыберите другой комментарий."), comment);
}

// Brings the draws offset back however the replay ends.
class OffsetRestore {
public:
    // Holds a reference to the caller's setter and the offset seen before the replay. The
    // destructor calls the setter only when one is set, and swallows anything it throws so no
    // exception leaves a destructor during unwinding.
    OffsetRestore(const std::function<void(int)>& setOffset, int offset) : m_setOffset(setOffset), m_offset(offset) {}
    ~OffsetRestore()
    {
        try {
            if (m_setOffset)
                m_setOffset(m_offset);
        } catch (...) {
            // The offset a failed restore leaves is shown by the list; the
            // replay's own failure is the one reported.
        }
    }
    OffsetRestore(const OffsetRestore&) = delete;
    OffsetRestore& operator=(const OffsetRestore&) = delete;

private:
    const std::function<void(int)>& m_setOffset;
    int m_offset;
};

// Takes the combination by value, so the caller's numbers keep their order; the result is
// ascending, as start and current are kept.
TComb sortedComb(TComb comb)
{
    std::sort(comb.n.begin(), comb.n.end());
    return comb;
}

}  // namespace

QStringList regularColumnCaptions()
{
    return {tr("Комментарий"), tr("Стартовая комбинация"), tr("Шаг"), tr("Текущая комбинация"), tr("Ставок")};
}

QString regularCombText(const TComb& comb)
{
    // All-zero numbers mean none yet, so the cell stays blank instead of showing zeros.
    return isZeroComb(comb) ? QString() : CombText(comb);
}

QString regularCellText(const RegularRecord& record, int column)
{
    // Columns outside the five known ones give empty text.
    switch (column) {
    case RegularColComment:
        return record.comment;
    case RegularColStart:
        return regularCombText(record.start);
    case RegularColStep:
        return QString::number(record.step);
    case RegularColCurrent:
        return regularCombText(record.current);
    case RegularColStakes:
        return QString::number(record.stakes);
    default:
        return {};
    }
}

QString defaultRegularComment()
{
    return tr("Регулярная ставка");
}

int shiftRegularNumber(int number, int step)
{
    if (step == 0)
        return number;
    // Adds the step and wraps once: 68 + 5 = 73 becomes 4, 3 - 5 = -2 becomes 67, and 1 + 69 = 70
    // becomes 1. One wrap is enough because steps stay in -69..69 and numbers in 1..69.
    int m = number + step;
    if (step > 0 && m >= kMainMax + 1)
        m -= kMainMax;
    else if (step < 0 && m <= 0)
        m += kMainMax;
    return m;
}

TComb shiftRegularComb(const TComb& base, int step)
{
    TComb next;
    for (size_t i = 0; i < base.n.size(); ++i)
        next.n[i] = static_cast<uint8_t>(shiftRegularNumber(base.n[i], step));
    // Sorting after the shift keeps the result ascending when numbers wrap: 65..69 shifted by 3
    // gives 68, 69, 1, 2, 3, stored as 1, 2, 3, 68, 69.
    return sortedComb(next);
}

void advanceRegular(RegularRecord& record, const DrawArchive& archive, int offset)
{
    // Both checks throw before the record is written, so a refused advance leaves the regular as
    // it was; the counter check keeps ++stakes from overflowing.
    if (record.stakes == std::numeric_limits<int32_t>::max())
        throw Error(fmt(tr("Счетчик ставок регуляра \"%s\" переполнен!"), record.comment));
    TComb base = record.current;
    if (record.baseFromDraw) {
        // Zeros outside the archive would make five equal numbers: no stake.
        if (offset < 0 || offset >= archive.count())
            throw Error(fmt(tr("Нет тиража, от которого строится ставка регуляра \"%s\"!"), record.comment));
        // The drawn numbers are taken in stored order; shiftRegularComb sorts the result.
        base = archive.DrawComb(offset);
    }
    record.current = shiftRegularComb(base, record.step);
    ++record.stakes;
}

StakeRecord regularStake(const RegularRecord& advanced, const DrawArchive& archive, int offset, int32_t listSize,
                         const TStatList& stats)
{
    // The stake is for the draw after offset, from NextDrawNumber, with the advanced current
    // numbers.
    return makeStakeRecord(StakeKind::Regular, archive.NextDrawNumber(offset), listSize, advanced.current,
                           advanced.comment, stats);
}

RegularDraft prepareRegularDraft(const std::vector<ListedComb>& selected)
{
    RegularDraft draft;
    draft.comment = defaultRegularComment();
    // Only a single selection becomes the start; none or several leave it all zero, since several
    // become one regular each in regularsFromDraft.
    if (selected.size() == 1)
        draft.start = sortedComb(selected.front().comb);
    return draft;
}

std::vector<RegularRecord> regularsFromDraft(const RegularDraft& draft, const std::vector<ListedComb>& selected)
{
    std::vector<RegularRecord> made;
    // A regular that starts from the draw ignores the selection, because its stakes come from the
    // drawn numbers; a draft with at most one selection already holds its start.
    if (draft.baseFromDraw || selected.size() <= 1) {
        RegularRecord r;
        r.setComment(draft.comment);
        r.baseFromDraw = draft.baseFromDraw;
        r.step = draft.step;
        r.start = r.current = sortedComb(draft.start);
        made.push_back(r);
        return made;
    }
    made.reserve(selected.size());
    for (const ListedComb& c : selected) {
        RegularRecord r;
        // The list position is added so that regulars made together get different comments; append
        // still refuses any two that setComment keeps alike.
        r.setComment(draft.comment + fmt(tr(" (%d)"), static_cast<int64_t>(c.position)));
        r.step = draft.step;
        // baseFromDraw stays false here, so each of these regulars walks on from its own
        // combination.
        r.start = r.current = sortedComb(c.comb);
        made.push_back(r);
    }
    return made;
}

const RegularRecord& Regulars::at(int index) const
{
    // remove, replace and test call this to check indices before anything changes.
    if (index < 0 || index >= count())
        throw Error(fmt(tr("Запись со индексом %d в файле данных не найдена!"), index));
    return m_rows[static_cast<size_t>(index)];
}

bool Regulars::hasComment(const QString& comment) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const RegularRecord& r) { return r.comment == comment; });
}

QString Regulars::takenComment(const std::vector<RegularRecord>& created) const
{
    for (size_t i = 0; i < created.size(); ++i) {
        // A comment is taken when a stored regular has it or an earlier entry of the same batch
        // repeats it; for A, B, A with none stored, the second A is returned.
        if (hasComment(created[i].comment))
            return created[i].comment;
        for (size_t j = 0; j < i; ++j)
            if (created[j].comment == created[i].comment)
                return created[i].comment;
    }
    return {};
}

void Regulars::append(const std::vector<RegularRecord>& created)
{
    for (const RegularRecord& r : created) {
        // Every record is checked before any is inserted, so one bad step or start refuses the
        // whole batch.
        if (r.step < -kRegularStepMax || r.step > kRegularStepMax)
            throw Error(fmt(tr("Шаг %d вне пределов -69..69!"), r.step));
        // What is appended must read back: the start of a constant regular
        // is its walk.
        if (!isRegularComb(r.start) && !(r.baseFromDraw && isZeroComb(r.start)))
            throw Error(tr("Введена некорректная комбинация!"));
    }
    const QString taken = takenComment(created);
    if (!taken.isEmpty())
        throw Error(takenText(taken));
    m_rows.insert(m_rows.end(), created.begin(), created.end());
}

void Regulars::remove(std::vector<int> indices)
{
    // Sorting and dropping duplicates checks and erases each index once: 3, 1, 3 becomes 1, 3.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (int i : indices)
        at(i);
    // Erasing from the highest index keeps the lower ones on their rows; erasing index 1 first
    // would move the row at index 4 to index 3.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        m_rows.erase(m_rows.begin() + *it);
}

void Regulars::replace(int index, const RegularRecord& record)
{
    // Only the index is checked; the record is stored as given.
    at(index);
    m_rows[static_cast<size_t>(index)] = record;
}

RegularTestResult Regulars::test(const std::vector<int>& indices, int k, const DrawArchive& archive,
                                 int32_t listSize, const TStatList& stats, const RegularTestSteps& steps)
{
    // K needs at least one older draw beyond it: with 10 draws K ranges over 1..9, and an archive
    // of one draw refuses every K.
    if (k < 1 || k > archive.count() - 1)
        throw Error(fmt(tr("Количество тестов должно быть от 1 до %d!"), std::max(archive.count() - 1, 0)));
    // Duplicates are dropped so no regular advances twice for one offset; rows are replayed in
    // ascending index order.
    std::vector<int> rows = indices;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int i : rows)
        at(i);

    RegularTestResult result;
    // Built before the loop so the offset read here is set back when test returns, whether the
    // loop finished or stopped on a failure.
    const OffsetRestore restore(steps.setOffset, archive.drawsOffset());
    try {
        // Offsets run from K down to 1, so stakes are added oldest draw first: K = 3 gives offsets
        // 3, 2, 1.
        for (int v = k; v >= 1; --v) {
            if (steps.setOffset)
                steps.setOffset(v);
            ++result.passes;
            for (int i : rows) {
                // The advanced copy is written back only after addStake returns, so a throwing
                // addition leaves that regular on its previous stake.
                RegularRecord next = m_rows[static_cast<size_t>(i)];
                advanceRegular(next, archive, v);
                steps.addStake(regularStake(next, archive, v, listSize, stats));
                m_rows[static_cast<size_t>(i)] = next;
                ++result.stakes;
            }
        }
    } catch (const std::exception& e) {
        // The counts already in result tell how far the replay got before the failure.
        result.failed = true;
        result.failure = errorText(e);
    }
    return result;
}

void Regulars::load(const QString& path)
{
    // The array and the partial flag are reset first, so only this read decides whether save may
    // write later.
    m_rows.clear();
    m_partial = false;
    // Comments read so far, to refuse a record that repeats one.
    QSet<QString> comments;
    // m_partial goes to readFixedRecords by reference, with the size of one record and the text
    // for an incomplete last record.
    readFixedRecords(
        path, kRegularRecordSize, m_partial,
        [this, &comments](const char* record, int64_t number) {
            RegularRecord r;
            QString fault;
            if (!decodeRegular(record, r, &fault))
                throw Error(fmt(tr("Запись №%d файла регулярных ставок повреждена: %s."), number, fault));
            if (comments.contains(r.comment))
                throw Error(fmt(tr("Запись №%d файла регулярных ставок повторяет комментарий \"%s\"."), number,
                                r.comment));
            comments.insert(r.comment);
            m_rows.push_back(std::move(r));
        },
        tr("Последняя запись файла регулярных ставок неполная (%d байт)."));
}

void Regulars::save(const QString& path) const
{
    QByteArray out;
    // Each record takes kRegularRecordSize bytes, so the buffer size is known beforehand.
    out.reserve(static_cast<qsizetype>(m_rows.size()) * kRegularRecordSize);
    for (const RegularRecord& r : m_rows)
        encodeRegular(r, out);
    // m_partial is passed on so writeFixedRecords can refuse to overwrite a file that was not read
    // whole.
    writeFixedRecords(path, out, m_partial,
                      tr("Файл регулярных ставок был прочитан не полностью, и он не будет перезаписан, пока не "
                         "будет прочитан целиком."));
}

}  // namespace zircon
