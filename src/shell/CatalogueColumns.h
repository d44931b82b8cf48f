#pragma once
// The catalogue list's thirteen columns ("Тип" .. "Комментарии") as the
// window's list and the command line show them.
#include <QString>
#include <QStringList>

namespace zircon {

struct CatalogueEntry;

inline constexpr int kCatalogueColumns = 13;
QStringList catalogueColumnCaptions();
QString catalogueCellText(const CatalogueEntry& entry, int column);

// The ratings dialog's columns "Имя" .. "Комментарии".
QStringList catalogueRatingCaptions();

}  // namespace zircon
