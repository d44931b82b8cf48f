#pragma once
// The update description: the section named after the program's file name and
// the section "GlobalOptions" shared by every program of the family. Names
// that the installation deletes or runs must stay inside the program's or the
// staging folder, so each is a plain file name; "VerId" becomes part of file
// names too, so it holds only digits and dots.
//
// The description is signed, the package and the update texts are not: the
// description names the package's size and SHA-256 ("DownloadSize",
// "ChecksumSHA256") and, in the section "UpdDescrSHA256", the SHA-256 of each
// update text by its file name, and nothing else is taken. The publisher's
// signing tool writes these keys (UpdatePinning).
#include <QMap>
#include <QString>
#include <QStringList>

namespace zircon {

class IniFile;

inline constexpr char kGlobalOptionsSection[] = "GlobalOptions";
inline constexpr char kTextDigestsSection[] = "UpdDescrSHA256";

struct UpdateLists {
    QStringList deleteBefore;
    QStringList deleteAfter;
    QStringList execBefore;
    QStringList execAfter;
};

struct UpdateDescription {
    QString verId;             // dotted, four parts
    QString description;       // shown in the success message
    QString downloadUrl;       // the package: a URL or a file path; empty: no update
    QString originalFileName;  // the package's name in the staging folder before it runs
    QString checksumCrc32;     // eight hexadecimal digits; empty: not checked
    QString sha256;            // "ChecksumSHA256": 64 lower-case hexadecimal digits; empty: none
    qint64 downloadSize = 0;   // "DownloadSize": the package's bytes; 0: none
    // "UpdDescrSHA256": the update texts the description vouches for, by
    // file name, with their SHA-256 in lower case.
    QMap<QString, QString> textDigests;
    UpdateLists global;        // "GlobalOptions", done first
    UpdateLists own;           // the program's own section

    // Reads both sections; "VerId" defaults to the running version. Throws
    // Error when a value is unsafe: "VerId" with other than digits and dots,
    // a list name or "OriginalFileName" that is not a plain file name, a
    // checksum or a size that is not one. A text entry that is not a plain
    // name with a digest vouches for nothing and is left out.
    static UpdateDescription read(const IniFile& ini, const QString& programName, const QString& runningVersion);

    // Whether the package is named by size and digest; an update without
    // both is never installed.
    bool packagePinned() const { return downloadSize > 0 && !sha256.isEmpty(); }

    // Global names first, then the program's own.
    QStringList deleteBefore() const { return global.deleteBefore + own.deleteBefore; }
    QStringList deleteAfter() const { return global.deleteAfter + own.deleteAfter; }
    QStringList execBefore() const { return global.execBefore + own.execBefore; }
    QStringList execAfter() const { return global.execAfter + own.execAfter; }
};

// The fourth part of a version whose parts are separated by any of ",-._",
// as an integer; 0 when absent or not a number.
long long buildNumber(const QString& version);
// A newer build is published and there is a package to fetch.
bool updateAvailable(const QString& runningVersion, const UpdateDescription& d);
// A name without "/", "\\", a drive or "..": it stays inside its folder.
bool plainFileName(const QString& name);
// ";"-separated names, each trimmed, empty ones dropped.
QStringList splitNameList(const QString& text);
// Whether a text is a SHA-256 in hexadecimal (64 digits, either case).
bool sha256Text(const QString& text);
// The SHA-256 in lower-case hexadecimal of bytes, or of a file read piece by
// piece (throws Error with the system's reason).
QString sha256Of(const QByteArray& bytes);
QString sha256OfFile(const QString& path);

}  // namespace zircon
