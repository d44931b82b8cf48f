/*
 * Turns a catalogue entry into the text of one list cell, chosen by column index in the same order
 * as the captions. It also gives the captions of the list and of the ratings dialog.
 */
#include "shell/CatalogueColumns.h"

#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "online/ScriptCatalogue.h"

namespace zircon {
namespace {

QString localDate(const QDateTime& utc)
{
    // An invalid time gives an empty cell; a valid one is shown in local time.
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

}  // namespace

QStringList catalogueColumnCaptions()
{
    return {tr("Тип"),      tr("Название"),    tr("Автор"),    tr("Программа"), tr("Версия"),
            tr("Язык"),     tr("Создан"),      tr("Рейтинг"),  tr("Оценок"),    tr("Ваша оценка"),
            tr("Загрузок"), tr("Последняя"),   tr("Комментарии")};
}

QStringList catalogueRatingCaptions()
{
    return {tr("Имя"), tr("Оценка"), tr("Дата"), tr("Программа"), tr("Версия"), tr("Комментарии")};
}

QString catalogueCellText(const CatalogueEntry& e, int column)
{
    switch (column) {
    case 0:
        return e.mine ? tr("Мой") : tr("Общий");
    case 1:
        return e.title;
    case 2:
        return e.authorName;
    case 3:
        return e.universal ? tr("Универсальный") : e.program;
    case 4:
        return e.programVersion;
    case 5:
        return languageAbbreviation(e.language);
    case 6:
        return localDate(e.created);
    case 7:
        // Three decimals, so an average of 4.25 shows as 4.250.
        return fmt(QStringLiteral("%.3f"), e.ratingAverage);
    case 8:
        return QString::number(e.ratingCount);
    case 9:
        // -1 shows the hidden caption and a positive rating shows its number; zero or any other
        // negative value leaves the cell empty.
        return e.ownRating == -1 ? tr("Скрытый") : e.ownRating > 0 ? QString::number(e.ownRating) : QString();
    case 10:
        return QString::number(e.downloads);
    case 11:
        return localDate(e.lastDownload);
    case 12:
        return e.description;
    default:
        // Indexes outside 0..12 give an empty cell.
        return {};
    }
}

}  // namespace zircon
