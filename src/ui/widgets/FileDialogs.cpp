/*
 * Opens and saves files through one function, chooseFile, which fills in the starting folder and
 * the offered name, then asks the process-wide answerer if one is set, else shows a QFileDialog.
 * Both paths then get the same suffix rule. Each non-empty answer records its folder, and later
 * requests without a folder of their own start there.
 */
#include "ui/widgets/FileDialogs.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

namespace zircon {

namespace {

FileDialogAnswerer& answererSlot()
{
    static FileDialogAnswerer answerer;
    return answerer;
}

QString& lastFolderSlot()
{
    static QString folder;
    return folder;
}

// A name the file systems take: the characters they refuse become spaces.
QString fileNameOf(const QString& text)
{
    // Example: "Table: 5/36" becomes "Table  5 36", and simplified() collapses it to "Table 5 36".
    QString name = text;
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u' ';
    return name.simplified();
}

}  // namespace

QString lastFileFolder()
{
    // The remembered folder is checked again because it may have been removed since; documents
    // come next, then home.
    if (!lastFolderSlot().isEmpty() && QFileInfo(lastFolderSlot()).isDir())
        return lastFolderSlot();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

FileDialogRequest saveFileRequest(const QString& title, const QString& filter, const QString& defaultSuffix,
                                  const QString& caption)
{
    // The empty text is the directory, so the dialog starts in the last folder; the caption is the
    // name offered.
    return {true, title, filter, defaultSuffix, QString(), caption};
}

void setFileDialogAnswerer(FileDialogAnswerer answerer)
{
    answererSlot() = std::move(answerer);
}

// Example of the suffix rule below: a save of "draws" with suffix csv returns "draws.csv", while
// "draws.txt" keeps its own suffix.
QString chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    QString file;
    FileDialogRequest asked = request;
    if (asked.directory.isEmpty())
        asked.directory = lastFileFolder();
    if (asked.save && asked.fileName.isEmpty() && parent)
        asked.fileName = parent->window()->windowTitle();
    // The offered name is cleaned whether it came from the request or from the window title.
    asked.fileName = fileNameOf(asked.fileName);
    if (answererSlot()) {
        file = answererSlot()(asked);
    } else {
        QFileDialog dialog(parent, asked.title, asked.directory, asked.filter);
        if (!asked.fileName.isEmpty())
            dialog.selectFile(asked.fileName);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        file = dialog.selectedFiles().constFirst();
    }
    // The suffix rule holds for a supplied name too.
    if (!file.isEmpty() && request.save && !request.defaultSuffix.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += u'.' + request.defaultSuffix;
    // An empty answer (a cancel) leaves the remembered folder as it was.
    if (!file.isEmpty())
        lastFolderSlot() = QFileInfo(file).absolutePath();
    return file;
}

}  // namespace zircon
