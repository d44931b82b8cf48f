#pragma once
// The one table of the program's icons: each command with a picture names
// the desktop theme's icon for it and our own drawing (resource ":/icons/")
// that stands in where the theme has none, so the toolbar and the menus look
// native on a desktop with a theme and complete without one.
#include <QIcon>
#include <QString>

namespace zircon {

// The icon of a command by its name; a null icon for a command without one.
// The copy command of every list ("CopyRows" and the list's name) shares
// the copy icon.
QIcon commandIcon(const QString& commandName);

// Our own drawing for a command, without the theme (the toolbar's fallback);
// empty when the command has none.
QString bundledIconPath(const QString& commandName);

// The window's icon.
QIcon applicationIcon();

}  // namespace zircon
