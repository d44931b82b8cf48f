/*
 * Runs the "systems" verbs from a raw command-line word list. systemsCommand checks words[1] and
 * sends the call to build, to play, or to catalogueVerb, which serves both list and get. Options
 * are found by scanning for the flag and taking the word after it. Build and the catalogue verbs
 * take hold of the data directory only after their arguments pass. Play loads engine settings, the
 * stakes file and the archive, opens a combination list into the workspace's combination set, and
 * then plans and makes the system stakes.
 */
#include "cli/SystemsCli.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <set>

#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Languages.h"
#include "core/Tr.h"
#include "online/CatalogueReply.h"
#include "online/SystemsCatalogue.h"
#include "shell/CatalogueAccess.h"
#include "shell/SystemStakes.h"
#include "shell/Workspace.h"
#include "systems/CoveringDesign.h"
#include "systems/SystemFolder.h"

namespace zircon {

// Printed by usage() on every argument error. It is declared extern in the header so other files
// can reach it.
const char* const kSystemsUsage =
    "  systems list          list the systems catalogue (a local copy that is out of date is fetched again)\n"
    "  systems get ID        download a system as the local system for its number count\n"
    "  systems build N --t T [--seconds S] [--seed X] [--numbers \"a;b;...\"]\n"
    "                        build a wheel for N numbers (6..69) guaranteeing T (2..4) and keep\n"
    "                        it as the local system for N numbers; with --numbers (N of them)\n"
    "                        the combinations over those numbers are listed too\n"
    "  systems play --from FILE.lcv [--filter] [--draws N]\n"
    "                        stake the local system for the list's numbers (with --filter only its\n"
    "                        combinations that are also in the list), as the window's system play\n"
    "  (list and get take [--service URL] [--ca-file FILE])";

namespace {

// Returns the word after the first occurrence of name. It returns empty when the flag is missing
// or is the last word, so {"systems","build","10","--seed"} gives "" for "--seed". The next word
// is taken as it is, so "--seconds --seed" gives "--seed" as the value.
QString option(const QStringList& words, const QString& name)
{
    const qsizetype at = words.indexOf(name);
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

// Prints the usage text to standard error and returns 2, the bad-arguments code, so a caller can
// end with "return usage();".
int usage()
{
    printErr(QString::fromUtf8(kSystemsUsage));
    return 2;
}

// "a;b;..." as distinct main numbers; nothing when a word is not one.
std::optional<std::vector<int>> numberList(const QString& text)
{
    std::vector<int> numbers;
    // A repeated number fails the insert. For "3;5;3" the second 3 returns nullopt.
    std::set<int> seen;
    // SkipEmptyParts lets "1;;2;" through as {1,2}. Text that is empty or has only separators
    // gives an empty list, not nullopt.
    for (const QString& word : text.split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = word.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > kWheelMaxNumbers || !seen.insert(n).second)
            return std::nullopt;
        numbers.push_back(n);
    }
    return numbers;
}

// N comes from words[2] and T from --t. Neither is range-checked here: both go to buildWheel as
// given, and its exceptions are caught below.
int buildCommand(Workspace& ws, const QStringList& words)
{
    bool ok = false;
    const int numbers = words.size() > 2 ? words[2].toInt(&ok) : 0;
    const std::optional<int> guarantee = intOption(words, QStringLiteral("--t"), -1);
    if (!ok || !guarantee)
        return usage();
    WheelRequest request;
    request.numbers = numbers;
    request.guarantee = *guarantee;
    // --seconds and --seed are checked only when a value is present. Without them, the request
    // keeps its own defaults. A negative time is rejected.
    if (const QString s = option(words, QStringLiteral("--seconds")); !s.isEmpty()) {
        request.seconds = s.toDouble(&ok);
        if (!ok || request.seconds < 0)
            return usage();
    }
    if (const QString s = option(words, QStringLiteral("--seed")); !s.isEmpty()) {
        request.seed = s.toULongLong(&ok);
        if (!ok)
            return usage();
    }
    std::vector<int> chosen;
    // The presence test uses contains(), not option(). A bare "--numbers" at the end therefore
    // still enters, parses "" into an empty list, and fails the size check. For example, N=8 with
    // "1;2;3" prints the message and returns 2.
    if (words.contains(QStringLiteral("--numbers"))) {
        const std::optional<std::vector<int>> list = numberList(option(words, QStringLiteral("--numbers")));
        if (!list || static_cast<int>(list->size()) != numbers) {
            printErr(fmt(tr("Укажите %d различных чисел от 1 до %d через \";\"!"), numbers, kWheelMaxNumbers));
            return 2;
        }
        chosen = *list;
    }
    // The directory is held only after every argument check, so bad arguments never take it. A
    // failed hold returns 1.
    if (!ws.holdDataDir())
        return 1;
    try {
        const Wheel wheel = buildWheel(request);
        const QString path = saveWheel(systemsDirectory(ws.paths().dir), wheel);
        printOut(fmt(tr("Комбинаций: %d"), static_cast<int>(wheel.blocks.size())));
        printOut(fmt(tr("Нижняя граница (Шёнхайм): %d"), static_cast<int>(wheel.bound)));
        printOut(fmt(tr("Файл: %s"), QDir::toNativeSeparators(path)));
        // Lines are printed only when --numbers was given. Each block entry is a 1-based position
        // in chosen. With chosen {7,3,12}, block {1,3} maps to 7 and 12. The result is sorted
        // because chosen keeps the user's order.
        for (const WheelBlock& block : wheel.blocks) {
            if (chosen.empty())
                break;
            std::vector<int> comb;
            for (int k : block)
                comb.push_back(chosen[static_cast<size_t>(k - 1)]);
            std::sort(comb.begin(), comb.end());
            QStringList cells;
            for (int n : comb)
                cells.append(QString::number(n));
            printOut(cells.join(u';'));
        }
        return 0;
    } catch (const std::exception& e) {
        // The template separates its parts with "\r\r". Turning those into newlines prints the
        // reason as a separate paragraph.
        printErr(fmt(tr("Ошибка построения системы!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
        return 1;
    }
}

// Turns tabs and newlines into spaces and drops carriage returns, so a title or author cannot
// split a tab-separated row.
QString cell(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\n', u' ').remove(u'\r');
}

// Downloads one listed system and keeps it as the local system of its count.
void fetchSystem(SystemsCatalogue& catalogue, const QString& dir, const SystemRecord& record)
{
    // Download or storage exceptions pass to the caller. list counts them per system, and get
    // reports the one failure.
    const QStringList lines = catalogue.download(record);
    storeSystemFile(dir, record, lines);
}

// Serves list and get. Both first fetch the whole catalogue, and get then looks up its ID in that
// list. Option overrides are applied before the directory is held and before any request.
int catalogueVerb(Workspace& ws, const QStringList& words)
{
    CatalogueAccess access(ws);
    access.setServiceOverride(option(words, QStringLiteral("--service")));
    if (const QString ca = option(words, QStringLiteral("--ca-file")); !ca.isEmpty())
        access.setCaFileOverride(QFileInfo(ca).absoluteFilePath());
    if (!ws.holdDataDir())
        return 1;
    SystemsCatalogue catalogue = access.systems(kBaseLanguage);
    const QString dir = systemsDirectory(ws.paths().dir);
    std::vector<SystemRecord> records;
    // If the list cannot be fetched, both verbs end with 1 before anything is printed.
    try {
        records = catalogue.list();
    } catch (const std::exception& e) {
        printErr(fmt(tr("Ошибка загрузки списка систем!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
        return 1;
    }
    // Only "list" and "get" reach here, so anything other than "list" is treated as get.
    if (words[1] == QStringLiteral("list")) {
        int failures = 0;
        printOut(QStringLiteral("ID\t") + tr("Название\tАвтор\tЧисла\tБлок\tКомбинаций\tДата создания\tСтатус"));
        for (const SystemRecord& r : records) {
            // A local copy of a system changed in the catalogue is replaced,
            // as the window does when it loads the list.
            if (systemDownloaded(dir, r) && !systemFileCurrent(dir, r)) {
                try {
                    fetchSystem(catalogue, dir, r);
                } catch (const std::exception& e) {
                    ++failures;
                    printErr(fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), r.id, errorText(e)).replace(u'\r', u'\n'));
                }
            }
            // The number count is padded to two digits, so 5 prints as "05". An invalid date gives
            // an empty cell. The status cell is checked after any refetch.
            printOut(QStringList{QString::number(r.id), cell(r.title), cell(r.author),
                                 QString::number(r.nums).rightJustified(2, u'0'), QString::number(r.block),
                                 QString::number(r.csize), r.created.isValid() ? catalogueDateText(r.created) : QString(),
                                 systemDownloaded(dir, r) ? tr("Загружена") : QString()}
                         .join(u'\t'));
        }
        // All rows are printed even when some refetches fail, but any failure makes the exit code
        // 1.
        return failures ? 1 : 0;
    }
    bool ok = false;
    // The ID is parsed only after the catalogue was fetched, so a bad ID still costs one list
    // request before usage() is shown.
    const int id = words.size() > 2 ? words[2].toInt(&ok) : 0;
    if (!ok || id <= 0)
        return usage();
    // The first record with a matching ID is taken. A missing ID is reported as a failure (1), not
    // as a bad argument.
    const auto it = std::find_if(records.begin(), records.end(), [id](const SystemRecord& r) { return r.id == id; });
    if (it == records.end()) {
        printErr(fmt(tr("Система #%d не найдена в каталоге."), id));
        return 1;
    }
    try {
        fetchSystem(catalogue, dir, *it);
        printOut(fmt(tr("Файл: %s"), QDir::toNativeSeparators(systemFilePath(dir, *it))));
        return 0;
    } catch (const std::exception& e) {
        printErr(fmt(tr("Ошибка загрузки системы #%d!\r\r%s"), id, errorText(e)).replace(u'\r', u'\n'));
        return 1;
    }
}

int playCommand(Workspace& ws, const CliHost& host, const QStringList& words)
{
    const QString from = option(words, QStringLiteral("--from"));
    // --draws defaults to 1 and must lie in 1..65535. A missing --from is also a usage error.
    const std::optional<int> draws = intOption(words, QStringLiteral("--draws"), 1);
    if (from.isEmpty() || !draws || *draws < 1 || *draws > 65535)
        return usage();
    ws.loadEngineSettings();
    // host.failed() is checked after the engine settings are loaded and before the stakes file and
    // archive are opened. Any of these stopping the command returns 1.
    if (host.failed() || !ws.openStakesFile() || !ws.loadArchive())
        return 1;
    // The combination set is reserved before the list file is read into it.
    ws.combs().reserveFullSet();
    if (!ws.combs().openFile(from))
        return 1;
    const SystemPlayMode mode =
        words.contains(QStringLiteral("--filter")) ? SystemPlayMode::Filter : SystemPlayMode::WholeSystem;
    const std::optional<SystemStakePlan> plan = prepareSystemStakes(ws, mode);
    if (!plan)
        return 1;
    // Only the draw count is changed, on a copy. The plan's own entry is kept, and its comment is
    // printed below.
    MultiStakeEntry entry = plan->entry;
    entry.draws = *draws;
    const SystemStakesMade made = makeSystemStakes(ws, *plan, entry);
    printOut(plan->entry.comment);
    printOut(fmt(tr("Сделано ставок: %d из %d"), made.made, made.total));
    // made.ok alone is not enough. A failure recorded on the host during staking also makes the
    // exit code 1.
    return made.ok && !host.failed() ? 0 : 1;
}

}  // namespace

// A missing or unknown verb gives usage and 2. Only play is given the host.
int systemsCommand(Workspace& ws, const CliHost& host, const QStringList& words)
{
    if (words.size() < 2)
        return usage();
    if (words[1] == QStringLiteral("build"))
        return buildCommand(ws, words);
    if (words[1] == QStringLiteral("play"))
        return playCommand(ws, host, words);
    if (words[1] == QStringLiteral("list") || words[1] == QStringLiteral("get"))
        return catalogueVerb(ws, words);
    return usage();
}

}  // namespace zircon
