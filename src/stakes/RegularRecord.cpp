/*
 * Encodes and decodes a fixed-size regular record. Its layout is a short string comment in
 * Windows-1251, a base flag byte, the start and current combinations of kMainCount bytes each, one
 * zero pad byte, then step and stakes as 32-bit integers. Decoding reads into a temporary and
 * checks every field before the caller's record is touched.
 */
#include "stakes/RegularRecord.h"

#include <string>

#include "core/Format.h"
#include "core/NumberText.h"
#include "core/RecordCodec.h"
#include "core/TextCodec.h"
#include "core/Tr.h"

namespace zircon {
namespace {

QString combFault(const char* name, const TComb& comb)
{
    return fmt(tr("%s комбинация %s недопустима"), tr(name), CombText(comb));
}

}  // namespace

void RegularRecord::setComment(const QString& text)
{
    // Cuts the encoded bytes, not the characters, at kRegularCommentMax, so the comment always
    // fits the limit encodeRegular writes with.
    comment = fromCp1251(toCp1251(text).left(kRegularCommentMax));
}

bool isRegularComb(const TComb& comb)
{
    // Each number must lie in 1..kMainMax and appear once. For example, {1, 2, 3, 4, 4} fails when
    // the second 4 meets the first.
    for (size_t i = 0; i < comb.n.size(); ++i) {
        if (comb.n[i] < 1 || comb.n[i] > kMainMax)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (comb.n[j] == comb.n[i])
                return false;
    }
    return true;
}

bool isZeroComb(const TComb& comb)
{
    // Compares with a default-constructed TComb, the form a regular based on the draw holds before
    // its first stake.
    return comb == TComb{};
}

void encodeRegular(const RegularRecord& record, QByteArray& out)
{
    RecordWriter w(out);
    const QByteArray comment = toCp1251(record.comment);
    w.shortString(std::string_view(comment.constData(), static_cast<size_t>(comment.size())), kRegularCommentMax);
    w.u8(record.baseFromDraw ? 1 : 0);
    w.bytes(record.start.n.data(), kMainCount);
    w.bytes(record.current.n.data(), kMainCount);
    // This pad byte keeps the field order that decodeRegular's skip(1) expects; dropping either
    // side shifts step and stakes.
    w.zeros(1);
    w.i32(record.step);
    w.i32(record.stakes);
}

bool decodeRegular(const char* data, RegularRecord& record, QString* fault)
{
    // data must hold kRegularRecordSize bytes, since the reader is bounded by that size.
    RecordReader r(data, kRegularRecordSize);
    RegularRecord out;
    const std::string comment = r.shortString(kRegularCommentMax);
    const uint8_t base = r.u8();
    r.bytes(out.start.n.data(), kMainCount);
    r.bytes(out.current.n.data(), kMainCount);
    r.skip(1);
    out.step = r.i32();
    out.stakes = r.i32();
    QString why;
    // Rejects a read that failed or did not end exactly at the record's size.
    if (!r.ok() || r.position() != kRegularRecordSize)
        why = tr("длина комментария больше 255");
    else if (base > 1)
        why = fmt(tr("признак базы %d недопустим"), static_cast<int>(base));
    else if (out.step < -kRegularStepMax || out.step > kRegularStepMax)
        why = fmt(tr("шаг %d вне пределов -69..69"), out.step);
    else if (out.stakes < 0)
        why = fmt(tr("количество ставок %d отрицательно"), out.stakes);
    // A regular that walks from its own numbers needs them; one that starts
    // from the draw has none until its first stake.
    else if (!isRegularComb(out.start) && !(base == 1 && isZeroComb(out.start)))
        why = combFault(ZT("Стартовая"), out.start);
    else if (!isRegularComb(out.current) && !(base == 1 && isZeroComb(out.current)))
        why = combFault(ZT("Текущая"), out.current);
    if (!why.isEmpty()) {
        if (fault)
            *fault = why;
        return false;
    }
    // Set only after every check has passed, so a rejected record leaves the caller's record
    // unchanged.
    out.baseFromDraw = base == 1;
    out.comment = fromCp1251(QByteArray(comment.data(), static_cast<qsizetype>(comment.size())));
    record = std::move(out);
    return true;
}

}  // namespace zircon
