#pragma once
// What the commands of zircon-cli share in reading their words.
#include <QString>
#include <QStringList>

#include <optional>

namespace zircon {

class Workspace;

// Reads "--name VALUE" as a whole number; absent gives `def`, a value that
// is not a whole number nullopt.
std::optional<int> intOption(const QStringList& words, const QString& name, int def);

// The draws offset must leave a current draw in the archive; an empty
// archive takes only 0. Says why on standard error when it does not.
bool offsetInArchive(Workspace& ws, int offset);

// The registry position of a method's code; -1, said on standard error,
// when there is none.
int methodIndex(const Workspace& ws, const QString& code);

}  // namespace zircon
