// A system's combination list as the catalogue server reads it when the
// system is published: either refused with a message naming the line, or
// exactly csize lines of clen distinct two-digit numbers within 1..nums, no
// two lines the same combination, and reading that again gives it back.
#include "fuzz/FuzzCheck.h"
#include "server/FieldReader.h"
#include "server/SystemCatalogue.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <set>
#include <string>

using namespace zircon::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three leading bytes: the combination length, the numbers, the count
    // (0: as many as the text has line breaks, plus one).
    if (size < 3)
        return 0;
    const std::int64_t clen = 1 + data[0] % 10;
    const std::int64_t nums = 6 + data[1] % 94;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::int64_t csize = data[2] != 0 ? data[2] : static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n')) + 1;

    std::string list;
    try {
        list = SystemCatalogue::normalisedList(text, clen, nums, csize);
    } catch (const RequestError& e) {
        FUZZ_CHECK(*e.what() != '\0');
        return 0;
    }
    const QStringList lines = QString::fromStdString(list).split(QStringLiteral("\r\n"));
    FUZZ_CHECK(lines.size() == csize);
    std::set<std::set<int>> combinations;
    for (const QString& line : lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        FUZZ_CHECK(words.size() == clen);
        std::set<int> numbers;
        for (const QString& w : words) {
            FUZZ_CHECK(w.size() == 2);
            bool ok = false;
            const int n = w.toInt(&ok);
            FUZZ_CHECK(ok && n >= 1 && n <= nums);
            numbers.insert(n);
        }
        FUZZ_CHECK(static_cast<std::int64_t>(numbers.size()) == clen);
        FUZZ_CHECK(combinations.insert(numbers).second);
    }
    FUZZ_CHECK(SystemCatalogue::normalisedList(list, clen, nums, csize) == list);
    return 0;
}
