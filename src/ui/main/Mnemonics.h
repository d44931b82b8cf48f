#pragma once
// Menu and button mnemonics (the letter after "&" that Alt or an open menu
// takes), given in one place when the window is assembled: the source texts
// carry none, the displayed captions get one each. Within one menu, one menu
// bar or one window's buttons no letter repeats; a caption prefers the first
// letter of a word, then any letter, and keeps none when every letter of it
// is taken.
#include <QList>
#include <QSet>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace zircon {

// The caption without its mnemonic mark ("&&" stays a literal "&").
QString withoutMnemonic(const QString& caption);
// The mnemonic letter of a caption, lower case; a null character for none.
QChar mnemonicOf(const QString& caption);
// The caption with a mnemonic on a letter not in `taken`, which gets it.
QString withMnemonic(const QString& caption, QSet<QChar>& taken);

// Every entry without a letter gets one that no other entry of the list has
// (entries that have one keep it); each submenu's entries on their own
// letters. A bar's list is its menus' titles.
void assignMnemonics(const QList<QAction*>& entries);
void assignMnemonics(QMenu* menu);
void assignMnemonics(QMenuBar* bar);
// The push buttons, check boxes and labels with a buddy under `root`, whose
// letters act with Alt: the letters in `taken` (the menu bar's) stay free.
void assignMnemonics(QWidget* root, QSet<QChar> taken);

// The letters the bar's titles use.
QSet<QChar> barMnemonics(const QMenuBar* bar);

}  // namespace zircon
