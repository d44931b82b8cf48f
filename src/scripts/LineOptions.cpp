/*
 * Reads, writes and renders the options field of a script step. Start types and stake modes are
 * indices into parallel tables: code words for parsing and writing, and editor and short texts for
 * display. Each table is sized by kStartTypeCount or kStakeModeCount. parseOptions matches the
 * codes case-insensitively. optionsText, optionsShortText and optionsDisplay turn the struct back
 * into the editor form, the log form and the list-cell text.
 */
#include "scripts/LineOptions.h"

#include <QStringList>

#include <array>

#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/ScriptText.h"

namespace zircon {
namespace {

constexpr std::array<const char*, kStartTypeCount> kStartCodes = {"FULL", "EXCL", "CURR"};
constexpr std::array<const char*, kStakeModeCount> kModeCodes = {"RAND", "FIRST", "LAST", "ALL", "SYSA",
                                                                 "SYSC", "STOP",  "SKIP", "NONE"};

// Kept in the index order of StartType, like the code table above.
constexpr std::array<const char*, kStartTypeCount> kStartEditorTexts = {
    ZT("Исходный список (рекомендуется для тестов)"),
    ZT("Удалить N последних тиражей (для прогнозов)"),
    ZT("Текущий список (для последовательного выполнения)"),
};
// Only the EXCL entry holds a %d, which optionsDisplay fills with the draws.
constexpr std::array<const char*, kStartTypeCount> kStartShortTexts = {
    ZT("Исходный список"),
    ZT("Исключить %d тиражей"),
    ZT("Текущий список"),
};
// Kept in the index order of StakeMode.
constexpr std::array<const char*, kStakeModeCount> kModeEditorTexts = {
    ZT("Выбрать одну случайную комбинацию"),
    ZT("Выбрать первую комбинацию в списке"),
    ZT("Выбрать последнюю комбинацию в списке"),
    ZT("Выбрать все комбинации (не рекомендуется)"),
    ZT("Системная игра [вся система]"),
    ZT("Системная игра [система * комбинации]"),
    ZT("Остановить выполнение сценария"),
    ZT("Пропустить (игнорировать) эту ставку"),
    ZT("Не делать ставок (для последовательного выполнения)"),
};
constexpr std::array<const char*, kStakeModeCount> kModeShortTexts = {
    ZT("Случайно"),      ZT("Первая"),        ZT("Последняя"),  ZT("Все"),
    ZT("Система [все]"), ZT("Система [комб]"), ZT("Остановить"), ZT("Пропустить"),
    ZT("Не делать ставок"),
};

const char* const kErrorText = "# ERROR #";

template <size_t N>
QString tableText(const std::array<const char*, N>& table, int i, bool translate)
{
    // An index outside the table gives the error mark instead of reading past the array.
    if (i < 0 || i >= static_cast<int>(N))
        return QString::fromLatin1(kErrorText);
    return translate ? tr(table[static_cast<size_t>(i)]) : QString::fromLatin1(table[static_cast<size_t>(i)]);
}

QString codeText(const char* const* codes, int count, int i)
{
    // Unlike tableText, an out-of-range index gives an empty code here. optionsText then writes
    // ":0#RAND" for a bad start type with 0 draws.
    return i >= 0 && i < count ? QString::fromLatin1(codes[i]) : QString();
}

}  // namespace

QString startTypeCode(int type)
{
    return codeText(kStartCodes.data(), kStartTypeCount, type);
}

QString stakeModeCode(int mode)
{
    return codeText(kModeCodes.data(), kStakeModeCount, mode);
}

QString startTypeEditorText(int type)
{
    return tableText(kStartEditorTexts, type, true);
}

QString stakeModeEditorText(int mode)
{
    return tableText(kModeEditorTexts, mode, true);
}

LineOptions parseOptions(const QString& text)
{
    LineOptions options;
    const QStringList words = splitCollapsed(text, u'#');
    const QString start = trimBlanks(wordAt(words, 1));
    for (int t = 0; t < kStartTypeCount; ++t) {
        // The start code is matched as a prefix, so "EXCL:3" selects EXCL while N stays in the
        // same word; the first match wins.
        if (start.startsWith(QLatin1String(kStartCodes[static_cast<size_t>(t)]), Qt::CaseInsensitive)) {
            options.startType = static_cast<uint8_t>(t);
            break;
        }
    }
    bool ok = false;
    // toInt fails on an empty or non-numeric part, leaving ok false.
    const int32_t n = trimBlanks(wordAt(splitCollapsed(start, u':'), 2)).toInt(&ok);
    options.draws = ok ? n : 0;

    const QString mode = trimBlanks(wordAt(words, 2));
    for (int m = 0; m < kStakeModeCount; ++m) {
        // Unlike the start, the mode must match a code as a whole word, ignoring case.
        if (mode.compare(QLatin1String(kModeCodes[static_cast<size_t>(m)]), Qt::CaseInsensitive) == 0) {
            options.stakeMode = static_cast<uint8_t>(m);
            break;
        }
    }
    // Flag words are matched whole and in any order. A repeated flag is harmless, and an unknown
    // word changes nothing.
    for (qsizetype i = 2; i < words.size(); ++i) {
        const QString flag = trimBlanks(words[i]);
        if (flag.compare(u"CLR", Qt::CaseInsensitive) == 0)
            options.clearStakes = true;
        else if (flag.compare(u"NEX", Qt::CaseInsensitive) == 0)
            options.newOnly = true;
    }
    return options;
}

QString optionsText(const LineOptions& options)
{
    // N is written for every start type, so the editor keeps the draws even when FULL or CURR
    // ignores them.
    QString text = startTypeCode(options.startType) + u':' + QString::number(options.draws) + u'#'
                   + stakeModeCode(options.stakeMode);
    if (options.clearStakes)
        text += QStringLiteral("#CLR");
    if (options.newOnly)
        text += QStringLiteral("#NEX");
    return text;
}

QString optionsShortText(const LineOptions& options)
{
    // The short form leaves out N unless EXCL uses it, and it never writes CLR.
    QString text = startTypeCode(options.startType);
    if (options.startType == StartExcl)
        text += u':' + QString::number(options.draws);
    text += u'#' + stakeModeCode(options.stakeMode);
    if (options.newOnly)
        text += QStringLiteral("#NEX");
    return text;
}

QString optionsDisplay(const LineOptions& options)
{
    // One value outside its table spoils the whole cell: a half-readable
    // account of a step would mislead more than the error mark.
    if (options.startType >= kStartTypeCount || options.stakeMode >= kStakeModeCount)
        return QString::fromLatin1(kErrorText);
    // The tables are indexed only after the guard above, so tableText's own error mark never
    // appears here.
    QString text = tableText(kStartShortTexts, options.startType, true);
    if (options.startType == StartExcl)
        text = fmt(text, options.draws);
    text += QStringLiteral("; ") + tableText(kModeShortTexts, options.stakeMode, true);
    if (options.clearStakes)
        text += QStringLiteral("; ") + tr("Удалить ставки");
    // This last part is always present and names one of the two stake policies.
    text += QStringLiteral("; ") + (options.newOnly ? tr("Только новые ставки") : tr("Все создаваемые ставки"));
    return text;
}

}  // namespace zircon
