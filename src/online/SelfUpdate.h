#pragma once
// The program's self-update: the check of the published update description
// and, with the user's consent, the installation of its package into the
// program's folder.
//
// The update description must carry the maker's Ed25519 signature
// (UpdateSignature), and it names the package's size and SHA-256 and the
// digests of the update texts: so the package installed is the one signed for
// that version (an older signed package served in its place is refused), and
// an update text is shown only when the description vouches for it. Only a
// newer build than the running one is installed. Every download is bounded:
// the description and the texts by a fixed size, the package by the size the
// description names; the package is streamed to disk, and what is refused is
// deleted.
//
// Every file of the program's folder that the installation replaces or
// deletes is first moved aside into a backup folder, so a failing step puts
// all of them back as they were and removes what the installation added.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "online/UpdateDescription.h"

namespace zircon {

class BusyState;
class HttpClient;
class Host;
class Progress;

inline constexpr char kUpdateDescriptionFile[] = "SelfUpdates.inf";
inline constexpr char kUpdateDescriptionPath[] = "/files/autoupdates/Kalyx_AU.cfg";
inline constexpr char kStagingFolder[] = "SelfUpdate";
inline constexpr char kBackupFolder[] = "SelfUpdateBackup";
// The largest update description and update text taken.
inline constexpr qint64 kMaxUpdateDescriptionBytes = 64 * 1024;
inline constexpr qint64 kMaxUpdateTextBytes = 64 * 1024;

// Whether the program can replace its own files: its folder is writable. A
// program installed by the system's packages is updated by them instead.
bool selfUpdatePossible(const QString& programDir);
// The line of the about box that says how this copy of the program is updated.
QString selfUpdateNote(const QString& programDir);
QString selfUpdateNote(bool possible);
// The program's file version in four dotted parts (the build number last).
QString programFileVersion();
// The update description's address on an update host ("" when no host is set).
QString updateDescriptionUrl(const QString& updateService);

// Undoes an installation cut short in `programDir` (its backup journal left
// behind) and says so, whatever the mode: the program's files were half
// replaced. Returns whether there was one.
bool recoverInterruptedUpdate(Host& host, const QString& programDir);

struct UpdateOffer {
    QString currentVersion;  // the running file version
    QString newVersion;      // "VerId"
    QString text;            // the update text, or the text saying there is none
};

// What a search found (the CLI prints it; the check offers it).
struct UpdateFound {
    UpdateDescription description;
    bool available = false;  // a newer build with a package
    QString text;            // the update text when available
};

struct SelfUpdateSetup {
    QString programDir;                    // where the program's files are replaced
    QString programName;                   // the update description's section
    QString runningVersion;                // four parts
    int language = 0;                      // locale identifier of the update text; 0: none
    QByteArray publicKey;                  // empty: the key the program was built with
    int execTimeoutMs = 60000;             // each program the installation runs
    std::function<bool(const QString&)> writable;  // empty: selfUpdatePossible
    std::function<bool(const QString&)> removeFolder;  // with its contents; empty: QDir::removeRecursively
};

class SelfUpdate {
public:
    enum Result { NoUpdate = 0, Installed = 1, Failed = 2 };
    // Shows the offer and returns whether to install.
    using Offer = std::function<bool(const UpdateOffer&)>;

    SelfUpdate(Host& host, BusyState& busy, Progress& progress, HttpClient& http, SelfUpdateSetup setup,
               Offer offer);

    // The whole check with its messages: 0 no update or declined, 1 installed
    // (the caller restarts), 2 failed. Silent mode shows neither "no update"
    // nor a failed search.
    int check(const QString& source, bool silent);

    // The search alone, under the progress window; throws Error. The fetched
    // description is removed on every way out.
    UpdateFound find(const QString& source);
    // The installation with its messages; 1 or 2.
    int install(const UpdateDescription& d);

    bool possible() const;
    QString stagingDir() const;
    QString backupDir() const;

private:
    // Fetches at most `maxBytes` (more fails and leaves nothing at `target`).
    void fetch(const QString& source, const QString& target, qint64 maxBytes);
    void fetchVerified(const QString& source, const QString& target, const QString& what, qint64 maxBytes);
    QString loadUpdateText(const QString& source, const UpdateDescription& d);
    // Throws Error unless `d` may be installed over the running version.
    void requireInstallable(const UpdateDescription& d) const;
    void downloadPackage(const UpdateDescription& d, const QString& packageFile);
    void runProgram(const QString& file, bool checkExit);
    void runList(const QStringList& names);
    QByteArray publicKey() const;

    Host& m_host;
    BusyState& m_busy;
    Progress& m_progress;
    HttpClient& m_http;
    SelfUpdateSetup m_setup;
    Offer m_offer;
};

}  // namespace zircon
