#pragma once
// The downloaded systems (wheels) on this computer, as the script engine's
// system play reads them: the folder "Systems" of the data directory holds at
// most one file per number count, named "5-NN-B_IIII.dat" (combination length
// 5, the count of numbers in two digits, the block size and the catalogue id
// in four digits). Each line holds five 1-based indexes into the numbers the
// system is played with.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/Types.h"

namespace zircon {

// "<dataDir>/Systems".
QString systemsDirectory(const QString& dataDir);
// "%d-%.2d-%d_%.4d.dat" with 5, nums, block and id: 5-12-3_0042.dat.
QString systemFileName(int nums, int block, int id);

// The distinct main numbers of the combinations in order of first appearance
// (combinations in list order, each one's numbers in stored order), at most
// 69: the numbers a system is played with.
std::vector<int> systemChosenNumbers(const TComb* combs, size_t count);

// The five indexes of one line of a system, the one reader of a system
// line (a local file, a downloaded list, the system dialog's list): words
// separated by any of  * + , - . / : ; = \ _ | ~ and a blank, each word
// trimmed; nothing unless there are exactly five integer words.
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

struct SystemPlay {
    bool ok = false;
    QString path;           // the system file that was read ("" when none was found)
    QString name;           // its name without folder and extension, e.g. "5-06-0_0001"
    TCombsArray combs;      // the system's combinations over the chosen numbers, each sorted ascending
    QString error;          // the failure as the log names it (below), "" on success
    QString message;        // the failure as the error box shows it, "" on success
};

// Finds the newest file (by modification time, then name order) in
// `systemsDir` matching "5-" + the count in two digits + "-*_*.dat", reads it and maps every entry's indexes
// k onto chosen[k - 1]. Without a file: error "Система для %d чисел не
// найдена или не загружена на компьютер!" and message that text followed by
// "\r\rПеред системной игрой необходимо предварительно загрузить системы на
// Ваш компьютер через меню \"Системы\" - \"Загрузить\"." A file that cannot
// be read, holds no entry, or has a line readSystemEntries refuses (for
// indexes of 1..count) fails with error the reason and message "Ошибка
// загрузки комбинаций системы!\r\r" + the reason. A chosen-number list that is empty or longer than 69 finds no file.
SystemPlay loadSystemPlay(const QString& systemsDir, const std::vector<int>& chosen);

}  // namespace zircon
