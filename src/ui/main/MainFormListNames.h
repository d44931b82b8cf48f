#pragma once
// The names under which the main window stores its lists' columns in the
// form-state file: read at start, written at shutdown.
#include <QString>

namespace zircon {

inline const QString kDrawsListName = QStringLiteral("lvDraws");
inline const QString kDrawsStatListName = QStringLiteral("lvDrawsStat");
inline const QString kScriptListName = QStringLiteral("lvScript");
inline const QString kRatingsListName = QStringLiteral("lvRatings");
inline const QString kRegularsListName = QStringLiteral("lvTables");

}  // namespace zircon
