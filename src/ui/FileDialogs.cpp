/*
 * Returns a file name for opening or saving, either from a QFileDialog run modally or, when an
 * answerer has been installed with setFileDialogAnswerer, from that function with no window at
 * all. The answerer lives in one function-local static that chooseFile reads on every call. An
 * empty result means no file was chosen. A save name without a suffix gets the default one in
 * either path, so "combs" with suffix "lcv" comes back as "combs.lcv".
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zircon {

namespace {

FileDialogAnswerer& answererSlot()
{
    static FileDialogAnswerer answerer;
    return answerer;
}

}  // namespace

void setFileDialogAnswerer(FileDialogAnswerer answerer)
{
    answererSlot() = std::move(answerer);
}

QString chooseFile(QWidget* parent, const FileDialogRequest& request)
{
    QString file;
    if (answererSlot()) {
        file = answererSlot()(request);
    } else {
        QFileDialog dialog(parent, request.title, request.directory, request.filter);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // Cancelling, or accepting with nothing selected, returns an empty name before the suffix
        // step runs.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        file = dialog.selectedFiles().constFirst();
    }
    // The suffix rule holds for a supplied name too.
    if (!file.isEmpty() && request.save && !request.defaultSuffix.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += u'.' + request.defaultSuffix;
    return file;
}

}  // namespace zircon
