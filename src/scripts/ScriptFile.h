#pragma once
// The two kinds of script file, the working script "Zircon_5x69.lss" and the
// user's ".lsc" copies: one script line per text line in Windows-1251, each
// ended by CR LF (the last one too), an empty text line a separator. Reading
// takes CR LF, LF or CR; an empty file is an empty script.
#include <QString>
#include <QStringList>

#include <vector>

namespace zircon {

struct ScriptFileContent {
    QStringList lines;         // every line as it stands in the file
    std::vector<int> unsound;  // indexes of the lines that do not read back as written
};

// Reads a script file; throws Error with the system's reason when the file
// cannot be read, and refuses a file holding a zero byte (no text file).
// Lines that do not read back as written are loaded all the same, and listed
// so the user can be told.
ScriptFileContent readScriptFile(const QString& path);

// Writes the lines, replacing the file atomically; throws Error with the
// system's reason, the old file then untouched.
void writeScriptFile(const QString& path, const QStringList& lines);

// "Строки 3, 7 файла \"%s\" прочитаны не так, как записаны ..." for the
// unsound lines of a file (1-based in the text); "" when there are none.
QString unsoundLinesText(const QString& path, const std::vector<int>& unsound);

}  // namespace zircon
