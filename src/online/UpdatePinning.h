#pragma once
// What the publisher's signing tool writes into an update description before
// signing it, so that the signature covers the package and the update texts
// as well: for each program section that names a package ("DownloadUrl"),
// the package's "DownloadSize" and "ChecksumSHA256"; and the section
// "UpdDescrSHA256" with the SHA-256 of every update text of those versions
// found in the folder "UpdDescr" beside the description.
//
// The files are taken from the publisher's folder: the package by the last
// part of its address (a relative file path from the description's folder,
// an absolute one as it is). Every other line of the description stays as it
// was, and the result is read back by the description's own rules to prove
// it.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zircon {

class UpdatePinning {
public:
    // Whether the bytes are an update description that names a package.
    static bool namesPackage(const QByteArray& description);

    // The description with the keys written (older values replaced). Throws
    // Error when a named package is missing or the rewrite would change
    // another value. `written` gets one line per key written.
    static QByteArray pin(const QByteArray& description, const QString& folder, QStringList* written = nullptr);

    // Where the publisher keeps the package of `downloadUrl`.
    static QString localPackage(const QString& downloadUrl, const QString& folder);
};

}  // namespace zircon
