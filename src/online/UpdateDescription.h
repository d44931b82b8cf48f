#pragma once
// The update description: the section named after the program's file name and
// the section "GlobalOptions" shared by every program of the family. Names
// that the installation deletes or runs must stay inside the program's or the
// staging folder, so each is a plain file name; "VerId" becomes part of file
// names too, so it holds only digits and dots.
#include <QString>
#include <QStringList>

namespace zircon {

class IniFile;

inline constexpr char kGlobalOptionsSection[] = "GlobalOptions";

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
    UpdateLists global;        // "GlobalOptions", done first
    UpdateLists own;           // the program's own section

    // Reads both sections; "VerId" defaults to the running version. Throws
    // Error when a value is unsafe: "VerId" with other than digits and dots,
    // a list name or "OriginalFileName" that is not a plain file name.
    static UpdateDescription read(const IniFile& ini, const QString& programName, const QString& runningVersion);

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

}  // namespace zircon
