#pragma once
// Every rewrite of a data file goes through here: the new content is written
// to a temporary file in the same directory, flushed to disk and renamed over
// the old file, so a crash or a full disk leaves either the old file or the new
// one, never a mix.
#include <QByteArray>
#include <QString>

#include <functional>

namespace zircon {

// Throws Error with the system's reason when any step fails; the
// old file is then untouched and the temporary file removed.
//
// The temporary file is named "<file>.zircon-tmp-XXXXXX" and locked by the
// writer until it has been renamed, so a file of that name that nobody holds
// is what a killed write left behind. Stale ones of the same file are removed
// before each write.
void writeFileAtomically(const QString& path, const QByteArray& content);

// The same rewrite written piece by piece, for content too large to hold
// whole: the temporary file is made when the writer is, takes each append,
// and replaces the file on commit. A writer destroyed without a commit (an
// error, a stop) removes its temporary file and leaves the old file as it
// was. Every failure throws Error as writeFileAtomically does.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void append(const char* data, size_t size);
    void append(const QByteArray& bytes) { append(bytes.constData(), static_cast<size_t>(bytes.size())); }
    void commit();

    // Test seam: called with the name of each step of the commit before it is
    // taken ("sync", "rename", "close", "sync-folder"), so a test can look at
    // the files and the lock between the steps, or throw to stop the commit
    // there as a crash or a failing disk would.
    void setStepProbe(std::function<void(const char* step)> probe) { m_probe = std::move(probe); }

private:
    [[noreturn]] void abandon(const char* what);
    void step(const char* name) const
    {
        if (m_probe)
            m_probe(name);
    }

    QString m_path;
    QByteArray m_target;
    QByteArray m_temp;
    int m_fd = -1;
    std::function<void(const char*)> m_probe;
};

// Removes the temporary files of this program's killed writes in `dir` (of
// the file `fileName` only, when given): those that no live writer holds.
// Another process's file under way is never touched. Returns how many went.
int removeStaleTempFiles(const QString& dir, const QString& fileName = {});

// The part of a temporary file's name after the name of its file.
inline constexpr char kTempFileMark[] = ".zircon-tmp-";

// Reads a whole file; throws zircon::Error with the system's reason.
QByteArray readWholeFile(const QString& path);

}  // namespace zircon
