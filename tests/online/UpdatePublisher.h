#pragma once
// What a publisher puts into an update folder for the tests: the update description
// "Kalyx_AU.cfg", the package (a small shell script that writes the new files
// into its working folder), the update texts, and the detached signatures
// made with a test key pair. The description is pinned as the signing tool
// pins it (the package's size and SHA-256, the texts' digests) whenever the
// package lies in the folder.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "online/UpdatePinning.h"
#include "online/UpdateSignature.h"

namespace zircon::test {

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The files of a folder (not its sub-folders) by name, with their bytes;
// links are listed by their target so a replaced link shows.
inline QMap<QString, QByteArray> folderFiles(const QString& dir)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        files.insert(fi.fileName(), fi.isSymLink() ? "link:" + fi.symLinkTarget().toUtf8() : readBytes(fi.filePath()));
    return files;
}

struct UpdatePublisher {
    QString folder;
    UpdateKeyPair key = UpdateSignature::generateKeyPair();

    QString path(const QString& name) const { return QDir(folder).filePath(name); }

    void sign(const QString& name, const UpdateKeyPair& with) const
    {
        writeBytes(path(name) + QStringLiteral(".sig"),
                   UpdateSignature::toText(UpdateSignature::sign(readBytes(path(name)), with.privateKey)));
    }
    // A file and its signature by the publisher's key.
    void publish(const QString& name, const QByteArray& bytes) const
    {
        writeBytes(path(name), bytes);
        sign(name, key);
    }
    // The update description with the program's section (and GlobalOptions when
    // given), CR LF lines.
    void describe(const QString& own, const QString& global = {}) const
    {
        const QByteArray text = descriptionText(own, global);
        QByteArray pinned = text;
        try {
            pinned = UpdatePinning::pin(text, folder);
        } catch (const Error&) {
            // A package served from elsewhere: the test names its digest.
        }
        publish(QStringLiteral("Kalyx_AU.cfg"), pinned);
    }
    // The description exactly as given, signed.
    void describeUnpinned(const QString& own, const QString& global = {}) const
    {
        publish(QStringLiteral("Kalyx_AU.cfg"), descriptionText(own, global));
    }
    static QByteArray descriptionText(const QString& own, const QString& global)
    {
        QString text = QStringLiteral("[Zircon_5x69]\r\n") + own;
        if (!global.isEmpty())
            text += QStringLiteral("[GlobalOptions]\r\n") + global;
        return text.toUtf8();
    }
    // A package: a shell script run in the staging folder.
    void package(const QString& name, const QByteArray& script) const
    {
        publish(name, "#!/bin/sh\n" + script);
    }
};

}  // namespace zircon::test
