/*
 * Computes and places the "&" mnemonic marks on menu entries, buttons and buddy labels.
 * `withoutMnemonic` strips any existing mark and `mnemonicOf` reads one. `withMnemonic` picks a
 * free letter and records it in the caller's `taken` set. The `assignMnemonics` overloads share
 * one `taken` set per list or widget tree, so letters stay unique inside it. `barMnemonics`
 * collects the menu bar's letters so a window's buttons can avoid them.
 */
#include "ui/main/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>

namespace zircon {

QString withoutMnemonic(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // An escaped "&&" is copied as a pair so it still reads as a literal "&". A single "&"
            // is dropped, so "&Файл" becomes "Файл".
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                plain += QStringLiteral("&&");
                ++i;
            }
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

QChar mnemonicOf(const QString& caption)
{
    // The loop stops one short of the end, so a trailing lone "&" has no letter and yields a null
    // character.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // Skips both characters of "&&", so in "A && B" no mnemonic is found.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Lower case, so "&F" and "&f" count as the same letter in `taken`.
        return caption[i + 1].toLower();
    }
    return {};
}

QString withMnemonic(const QString& caption, QSet<QChar>& taken)
{
    const QString plain = withoutMnemonic(caption);
    // Only letters and digits are marked, so a literal "&&" stays whole.
    auto usable = [&](qsizetype i) { return plain[i].isLetterOrNumber() && !taken.contains(plain[i].toLower()); };
    auto mark = [&](qsizetype i) {
        taken.insert(plain[i].toLower());
        QString marked = plain;
        marked.insert(i, u'&');
        return marked;
    };
    // First pass: only letters that begin a word. For "Save as" with "s" taken, "S" is skipped and
    // "a" at index 5 starts a word, giving "Save &as".
    for (qsizetype i = 0; i < plain.size(); ++i)
        if ((i == 0 || !plain[i - 1].isLetterOrNumber()) && usable(i))
            return mark(i);
    for (qsizetype i = 0; i < plain.size(); ++i)
        if (usable(i))
            return mark(i);
    // When every letter is taken, the caption returns without a mark.
    return plain;
}

void assignMnemonics(const QList<QAction*>& entries)
{
    // A pop-up menu shows commands that already have their letters from the
    // main menu; those stay, the others take what is left.
    QSet<QChar> taken;
    // All existing letters are gathered before any entry is given one, so a marked entry later in
    // the list still keeps its letter.
    for (const QAction* a : entries)
        if (const QChar c = mnemonicOf(a->text()); !c.isNull())
            taken.insert(c);
    for (QAction* a : entries) {
        if (a->isSeparator())
            continue;
        if (mnemonicOf(a->text()).isNull())
            a->setText(withMnemonic(a->text(), taken));
        // Each submenu runs on a fresh `taken` set of its own.
        if (QMenu* sub = a->menu())
            assignMnemonics(sub->actions());
    }
}

void assignMnemonics(QMenu* menu)
{
    assignMnemonics(menu->actions());
}

void assignMnemonics(QMenuBar* bar)
{
    assignMnemonics(bar->actions());
}

QSet<QChar> barMnemonics(const QMenuBar* bar)
{
    QSet<QChar> letters;
    for (const QAction* a : bar->actions())
        if (const QChar c = mnemonicOf(a->text()); !c.isNull())
            letters.insert(c);
    return letters;
}

void assignMnemonics(QWidget* root, QSet<QChar> taken)
{
    // Tool buttons show their command's caption without a mark; the menu
    // gives that command its letter.
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        // Only these three kinds are given letters; tool buttons and other buttons keep their
        // text.
        if (qobject_cast<QPushButton*>(b) || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            b->setText(withMnemonic(b->text(), taken));
    }
    // Labels without a buddy are skipped, since their letter would have nothing to focus.
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->buddy())
            l->setText(withMnemonic(l->text(), taken));
}

}  // namespace zircon
