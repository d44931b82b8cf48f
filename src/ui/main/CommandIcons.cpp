#include "ui/main/CommandIcons.h"

namespace zircon {
namespace {

struct IconEntry {
    const char* command;
    const char* theme;  // freedesktop icon name, or "" when no theme icon fits
    const char* file;   // our drawing under ":/icons/"
};

// Filters, stakes and the stake check have no standard theme name: their
// pictures are always ours.
constexpr IconEntry kIcons[] = {
    {"CombsGen", "document-new", "new.png"},
    {"CombsOpen", "document-open", "open.png"},
    {"CombsSave", "document-save", "save.png"},
    {"CombsUndo", "edit-undo", "undo.png"},
    {"CombsCopy", "edit-copy", "copy.png"},
    {"CopyRows", "edit-copy", "copy.png"},
    {"CombsPaste", "edit-paste", "paste.png"},
    {"CombsDelSelected", "edit-delete", "delete.png"},
    {"CombsFindInDraws", "edit-find", "find.png"},
    {"DrawsDownload", "document-import", "download.png"},
    {"DrawsAdd", "list-add", "add.png"},
    {"DrawsDel", "list-remove", "remove.png"},
    {"DrawsStatCalc", "view-refresh", "refresh.png"},
    {"StatFilter_Include", "", "keep.png"},
    {"StatFilter_Exclude", "", "drop.png"},
    {"StakeAdd", "", "stake.png"},
    {"StakesCheckManual", "", "check.png"},
    {"EditConfig", "preferences-system", "settings.png"},
    {"GetHelp", "help-contents", "help.png"},
    {"About", "help-about", "about.png"},
    {"ExitProgram", "application-exit", "exit.png"},
};

const IconEntry* findIcon(const QString& commandName)
{
    for (const IconEntry& e : kIcons) {
        const QLatin1String name(e.command);
        // The list copy commands are "CopyRows" followed by the list's name.
        if (commandName == name || (name == QLatin1String("CopyRows") && commandName.startsWith(name)))
            return &e;
    }
    return nullptr;
}

}  // namespace

QString bundledIconPath(const QString& commandName)
{
    const IconEntry* e = findIcon(commandName);
    return e ? QStringLiteral(":/icons/") + QLatin1String(e->file) : QString();
}

QIcon commandIcon(const QString& commandName)
{
    const IconEntry* e = findIcon(commandName);
    if (!e)
        return {};
    const QIcon own(bundledIconPath(commandName));
    if (*e->theme == '\0')
        return own;
    return QIcon::fromTheme(QLatin1String(e->theme), own);
}

QIcon applicationIcon()
{
    return QIcon(QStringLiteral(":/icons/zircon.png"));
}

}  // namespace zircon
