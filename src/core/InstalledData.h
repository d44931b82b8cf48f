#pragma once
// The read-only files an installation ships with its programs: the language
// modules, the help pages and the sample draw archive. A program installed in
// <prefix>/bin finds them in <prefix>/share/zircon-5x69, found from the
// program's own folder so that an installation may be moved as a whole; they
// are only read there, never written (the data directory takes what the
// program writes).
#include <QString>

namespace zircon {

// "<programDir>/../share/zircon-5x69", cleaned; the folder need not exist.
QString installedDataDir(const QString& programDir);

// Whether the program in `programDir` is an installation's: its data folder
// is there. Such a program's folder belongs to the system's packages, even
// to a user (root) who may write it: no data file and no self-update go there.
bool isInstalledProgram(const QString& programDir);

// The source tree's data folder ("data": help, language modules, the sample
// archive) for a program run inside the build tree; "" for any other program,
// so an installed program never reaches into a build tree that may not exist
// on this machine, or belong to someone else.
QString sourceDataDir(const QString& programDir);

// The sample draw archive of the installation ("Zircon_5x69.ldr" in the
// installed data folder), else, for a program run from the build tree, the
// one of the source tree; "" when there is none.
QString sampleArchivePath(const QString& programDir);

// Copies `sample` to `archive` when the data directory has no archive yet;
// true when it did. An archive already there is never replaced. Throws Error
// when the copy fails.
bool seedSampleArchive(const QString& archive, const QString& sample);

}  // namespace zircon
