#pragma once
// The lines of a system: each five 1-based indexes into the numbers the
// system is played with. The one reader of a system line (a local file, a
// downloaded list, the system dialog's list, a built wheel's file) and the
// one writer: two-digit indexes separated by single blanks, CR LF after each
// line, Windows-1251.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace zircon {

// The five indexes of one line: words separated by any of
// * + , - . / : ; = \ _ | ~ and a blank, each word trimmed; nothing unless
// there are exactly five integer words.
std::optional<std::array<int, 5>> systemLineIndexes(const QString& line);

// The lines of a system file's bytes (Windows-1251; CR LF, LF or CR).
QStringList systemFileLines(const QByteArray& bytes);

struct SystemEntry {
    int lineNumber;  // 1-based among the lines read
    std::array<int, 5> indexes;
};

// The entries of a system's lines, in order. Blank lines are passed over;
// every other line must hold five distinct indexes of 1..`numbers`, and no
// two lines the same five (in any order). Throws Error naming the first line
// that fails, by its number and its text; `source` says whose line it is
// ("файла системы \"5-06-0_0001.dat\"", "списка комбинаций").
std::vector<SystemEntry> readSystemEntries(const QStringList& lines, int numbers, const QString& source);

// The indexes of a system file's text, read as readSystemEntries reads them
// with any index of 1..69 allowed.
std::vector<std::array<int, 5>> parseSystemLines(const QByteArray& bytes);

// One index as a line writes it: two digits ("07").
QString systemIndexText(int index);
// One line as written: "01 02 03 04 05".
QString systemLineText(const std::array<int, 5>& indexes);
// A system file's bytes: each line followed by CR LF.
QByteArray systemFileText(const QStringList& lines);

// What the system dialog makes of its combination list when the editor
// loses focus: each line of five numbers rewritten as systemLineText writes
// it, every other line removed; N the largest index used (an index below 1
// is kept for the check on OK to name), the count the number of lines.
struct NormalisedSystem {
    QStringList lines;
    int nums = 0;
    int csize = 0;
};
NormalisedSystem normaliseSystemList(const QString& text);

// The lines of a received or edited list, normalised: each five distinct
// indexes of 1..nums, no two lines the same five, exactly `csize` of them
// (blank lines passed over); throws Error naming the first fault, a line by
// its number and text.
QStringList validatedSystemLines(const QStringList& lines, int nums, int csize);

}  // namespace zircon
