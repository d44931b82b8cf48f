#pragma once
// The file open and save dialogs of the commands, with one seam through which
// a test supplies the file name instead of a user.
#include <QString>

#include <functional>

class QWidget;

namespace zircon {

struct FileDialogRequest {
    bool save = false;       // a save dialog (else an open dialog)
    QString title;           // the dialog's caption
    QString filter;          // "Файлы тиражей (*.csv)"
    QString defaultSuffix;   // "csv": added when the name has none
    QString directory = {};  // where the dialog starts; "" for the last folder used (see below)
    QString fileName = {};   // the name the dialog offers, without a folder
};

// A save dialog's request: it starts in the last folder used and offers the
// caption of what is saved (a table's or a window's) as the file's name.
FileDialogRequest saveFileRequest(const QString& title, const QString& filter, const QString& defaultSuffix,
                                  const QString& caption);

// The folder a dialog without its own starts in: the last folder a file was
// chosen in during this run, else the user's documents folder.
QString lastFileFolder();

// Gets the request and returns the chosen file, or an empty text for Cancel.
using FileDialogAnswerer = std::function<QString(const FileDialogRequest& request)>;

// Replaces the dialogs for the whole process (an empty answerer restores them).
void setFileDialogAnswerer(FileDialogAnswerer answerer);

// Asks for a file; an empty text when the user cancelled. A save request
// without a name of its own offers the caption of `parent`'s window.
QString chooseFile(QWidget* parent, const FileDialogRequest& request);

}  // namespace zircon
