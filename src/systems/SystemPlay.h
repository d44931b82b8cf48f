#pragma once
// System play: the script engine's and the window's way of staking a system
// over the numbers of the working list. The numbers are those the list names
// first; the system is the local file for that many numbers.
#include <QString>

#include <cstddef>
#include <vector>

#include "core/Types.h"

namespace zircon {

// The distinct main numbers of the combinations in order of first appearance
// (combinations in list order, each one's numbers in stored order), at most
// 69: the numbers a system is played with.
std::vector<int> systemChosenNumbers(const TComb* combs, size_t count);

struct SystemPlay {
    bool ok = false;
    QString path;           // the system file that was read ("" when none was found)
    QString name;           // its name without folder and extension, e.g. "5-06-0_0001"
    TCombsArray combs;      // the system's combinations over the chosen numbers, each sorted ascending
    QString error;          // the failure as the log names it (below), "" on success
    QString message;        // the failure as the error box shows it, "" on success
};

// Finds the newest file (by modification time, then name order) in
// `systemsDir` for the count of chosen numbers, reads it and maps every
// entry's indexes k onto chosen[k - 1]. Without a file: error "Система для %d
// чисел не найдена или не загружена на компьютер!" and message that text
// followed by "\r\rПеред системной игрой необходимо предварительно загрузить
// системы на Ваш компьютер через меню \"Системы\" - \"Загрузить\"." A file
// that cannot be read, holds no entry, or has a line readSystemEntries
// refuses (for indexes of 1..count) fails with error the reason and message
// "Ошибка загрузки комбинаций системы!\r\r" + the reason. A chosen-number
// list that is empty or longer than 69 finds no file.
SystemPlay loadSystemPlay(const QString& systemsDir, const std::vector<int>& chosen);

}  // namespace zircon
