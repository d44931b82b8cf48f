/*
 * Parses the zircon-cli command line and runs one command against a Workspace built on the chosen
 * data directory. runCli guards runCommand, which strips the data-directory option, prepares the
 * directory and routes the first word to a handler. Handlers read their options from the word
 * list, load only what they need (engine settings, registry, archive, stakes or tables file),
 * print tab-separated rows on standard output and print messages on standard error. Commands that
 * write inside the data directory take the workspace's hold first, while listings read without it.
 * Exit codes are 0 for success, 1 for a failure and 2 for rejected words, most of them with the
 * usage text.
 */
#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

#ifdef ZIRCON_CLI_CHARTS
#include "charts/ChartImage.h"
#endif

#include "cli/CatalogueCli.h"
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/CliViews.h"
#include "cli/SystemsCli.h"
#include "cli/UpdateCli.h"
#include "cli/ViewToolsCommands.h"
#include "core/AtomicFile.h"
#include "core/DataDir.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/MainFormKeys.h"
#include "core/NumberText.h"
#include "core/Tr.h"
#include "core/host/Progress.h"
#include "scripts/FilterVariants.h"
#include "scripts/ScriptColumns.h"
#include "scripts/ScriptFile.h"
#include "scripts/SurvivalChart.h"
#include "shell/CombsColumns.h"
#include "shell/DrawDownload.h"
#include "shell/DrawsColumns.h"
#include "shell/MethodHelp.h"
#include "shell/StakesColumns.h"
#include "shell/TableExport.h"
#include "shell/Workspace.h"
#include "stakes/RatingsCsv.h"
#include "stakes/StakeAdding.h"
#include "stats/Prefetch.h"
#include "stats/StatClassInfo.h"
#include "stats/StatTable.h"
#include "stats/TCustomStat.h"
#include "stats/TStatList.h"
#include "workbench/CombTexts.h"
#include "workbench/FilterCore.h"
#include "workbench/FilterItem.h"
#include "workbench/FilterItemCheck.h"
#include "workbench/FullSetPass.h"

namespace zircon {
namespace {

// The usage text: printed on standard error with exit code 2 whenever a command's words do not
// parse, and on standard output for help. Descriptions start at column 25 under their command
// form, and a form added here should keep that layout. It is one literal built from concatenated
// pieces and is decoded with fromUtf8 at each use.
const char* const kUsage =
    "usage: zircon-cli [--data-dir DIR] COMMAND\n"
    "commands:\n"
    "  draws                 list the archive, newest first, tab-separated\n"
    "  draws import FILE     append the draws of a CSV file\n"
    "  draws export FILE     write the archive as a CSV file\n"
    "  methods               list the statistic methods: code, group, flags, title\n"
    "  methods help DIR      write the methods' help pages into DIR\n"
    "  stat CODE [--window N] [--offset O] [--sorted] [--norms]\n"
    "                        the statistic table of a method, tab-separated\n"
    "  prefetch [CODE ...] [--all] [--recreate]\n"
    "                        build the prefetch files of the methods (all with a norm)\n"
    "  combs generate [--mode M] [--param P] --out FILE.lcv\n"
    "                        write a generated combination list\n"
    "  filter CODE --values \"V1;V2;...\" (--keep | --delete) [--window N] [--offset O]\n"
    "         [--sorted] --in FILE.lcv|full --out FILE.lcv\n"
    "                        keep or delete the combinations with those values of the table\n"
    "  filter check TEXT     the canonical text of a filter description and its variants,\n"
    "                        or the error the filter dialog shows\n"
    "  stakes add --from FILE.lcv [--draws N] [--comment TEXT]\n"
    "                        stake every combination of the file on the next draw (or N draws)\n"
    "  stakes list           list the stakes, tab-separated\n"
    "  stakes check          check the stakes against the archive\n"
    "  ratings [--sort COLUMN] [--desc]\n"
    "                        list the rating with every column, tab-separated; COLUMN is a\n"
    "                        column's number (from 0) or caption\n"
    "  ratings refresh       count the rating again from the checked stakes of the stakes file\n"
    "  ratings export FILE.csv\n"
    "                        write the rating as a CSV file\n"
    "  ratings to-script ROW... --script FILE.lsc\n"
    "                        append the script lines built from these rows (numbered from 1\n"
    "                        in the rating's order) to a script file\n"
    "  tables list           list the regulars (regular table stakes), tab-separated\n"
    "  tables add --comment TEXT [--step S] [--start N;N;N;N;N | --from FILE.lcv] [--last-draw]\n"
    "                        create a regular from the typed start (or from the newest draw),\n"
    "                        or one per combination of the file, named \"TEXT (k)\"\n"
    "  tables test K [ROW ...]\n"
    "                        replay the regulars (rows from 1; all without rows) over the K\n"
    "                        latest draws: their stakes, checked and rated\n"
    "  download [--service URL] [--ca-file FILE]\n"
    "                        download the new draws from the operator's service\n"
    "  export (draws | combs FILE.lcv | stat CODE [--window N] [--offset O] [--sorted] | stakes)\n"
    "         --out FILE.xlsx [--params FILE.exp]\n"
    "                        write the table as a spreadsheet workbook\n"
    "  script show FILE.lsc  list the lines of a script file, its nine columns tab-separated\n"
    "  script run FILE.lsc [--offset O] [--seed S] [--sorted] [--log FILE]\n"
    "                        run a forecast of the script and list the stakes it made\n"
    "  script test K FILE.lsc [--seed S] [--sorted] [--log FILE] [--train T] [--level L] [--format tsv|json]\n"
    "                        [--chart FILE.png]\n"
    "                        replay the script over the K latest draws: stakes, matches, survival\n"
    "                        with verdicts (Holm-adjusted at level L, default the window's 0.05);\n"
    "                        --train T chooses the best variant on the T older passes and judges\n"
    "                        it on the newer ones; --format prints the survival report alone\n"
    "  view week [--window N] [--offset O]\n"
    "                        the week view: each number's draws per day of the week, a line per day\n"
    "  view graph CODE [--window N] [--offset O] [--sorted]\n"
    "                        the draw graph of a method: draw, value, average, most frequent value\n"
    "  repeats [--length N] [--depth D]\n"
    "                        draws sharing k numbers with each of the N newest within D draws back\n"
    "  sums-distribution     sums of all combinations and of the draws, with the densest bands\n"
    "  catalogue (user | list | get | put | rate | delete) ...\n"
    "                        the online script catalogue; `catalogue` alone lists the forms\n"
    "  systems (list | get | build | play) ...\n                        the wheels of system play; `systems` alone lists the forms\n"
    "  update check [--source URL|FILE]\n"
    "                        what the self-update would install, or why not; `update` alone lists the options\n"
    "  view card [--rows N] [--no-channels] [--no-sequences]\n"
    "                        the card of all draws, newest first: number, 69 cells (\".\" or\n"
    "                        the number and its colour class), extra number\n"
    "  view layout --window N [--offset O] [--compare \"L1;L2;L3;L4;L5\"]\n"
    "                        the layout of number drops and the five comparison lists\n"
    "  info DRAW | info --comb \"a;b;c;d;e\" [--offset O] [--sorted]\n"
    "                        the details of a draw or a combination: number, date and\n"
    "                        the value of every graph statistic";

// The arguments after the program name with the data-directory option taken out.
QStringList commandWords(const QStringList& arguments)
{
    // Starts at 1 to skip the program name. "--data-dir DIR" drops both words and "--data-dir=DIR"
    // drops one, wherever the option stands, even after the command. Example: zircon-cli stat A1
    // --data-dir /d --sorted gives [stat, A1, --sorted]. prepareDataDir still receives the full
    // arguments, so the directory is read there, not from this list.
    QStringList words;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // The ++i skips the directory value; if --data-dir is the last word, i passes the end and
        // the loop simply ends.
        if (a == QStringLiteral("--data-dir")) {
            ++i;
            continue;
        }
        if (a.startsWith(QStringLiteral("--data-dir=")))
            continue;
        words.append(a);
    }
    return words;
}

int listDraws(Workspace& ws)
{
    // A caption row first, then one line per archive row in the archive's row order, each of the
    // DrawsColumnCount cells joined with tabs; only a loaded archive is needed, which runCommand
    // ensures.
    printOut(drawsColumnCaptions().join(u'\t'));
    const DrawArchive& archive = ws.archive();
    for (int row = 0; row < archive.count(); ++row) {
        QStringList cells;
        for (int c = 0; c < DrawsColumnCount; ++c)
            cells.append(drawsCellText(archive.drawAtRow(row), c, false));
        printOut(cells.join(u'\t'));
    }
    return 0;
}

int listMethods(Workspace& ws)
{
    // Needs the registry rebuilt, which runCommand does first. Each line holds the method code,
    // its class's group code, its flag letters and its display title; StatClass is dereferenced,
    // so every listed item is taken to have a class.
    const TStatList& list = ws.statList();
    for (int i = 0; i < list.Count(); ++i) {
        const StatClassInfo& cls = *list.Items(i).StatClass;
        printOut(QStringList{list.ItemCode(i), statGroupCode(cls.group), statFlagLetters(list.ItemFlags(i)),
                             list.DisplayTitle(i)}
                     .join(u'\t'));
    }
    return 0;
}

// Whether a file the command writes lies in the data directory, whose
// writers take its hold.
bool insideDataDir(const Workspace& ws, const QString& file)
{
    // Both sides are canonical paths, so links and ".." parts resolve before comparing.
    // canonicalFilePath is empty for a path that does not exist, so a missing data directory, or a
    // missing parent directory of the file, gives false.
    const QString dir = QFileInfo(ws.paths().dir).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    // The trailing slash keeps a sibling such as /data2 from matching /data. Example: dir
    // /home/u/zd and file sub/x.lcv, run from /home/u/zd, give parent /home/u/zd/sub, which starts
    // with /home/u/zd/, so the result is true.
    return !dir.isEmpty() && (parent == dir || parent.startsWith(dir + u'/'));
}

int printStat(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // words[1] is the method code; a missing one, or an option in its place, is a usage error with
    // exit 2.
    if (words.size() < 2 || words[1].startsWith(u'-')) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // Defaults are a window of 1000 draws and offset 0. An empty optional from intOption counts as
    // an unreadable value, as do a window under 1 and a negative offset; these get their own
    // message rather than the usage text.
    const std::optional<int> window = intOption(words, QStringLiteral("--window"), 1000);
    const std::optional<int> offset = intOption(words, QStringLiteral("--offset"), 0);
    if (!window || !offset || *window < 1 || *offset < 0) {
        printErr(tr("Некорректное значение параметра --window или --offset"));
        return 2;
    }
    // methodIndex and offsetInArchive report on their own; a miss here just ends the command with
    // 1.
    const int index = methodIndex(ws, words[1]);
    if (index < 0 || !offsetInArchive(ws, *offset))
        return 1;
    std::optional<PrefetchSource> norms;
    if (words.contains(QStringLiteral("--norms"))) {
        // Reading a current file is a read; building one writes the data
        // directory, and so takes its hold.
        norms = currentPrefetchFile(ws.statList(), index, ws.paths().prefetchFile(ws.statList().ItemCode(index)));
        // currentPrefetchFile gives a value only for a file that can be used as it is; otherwise
        // the hold is taken and openPrefetch builds the file. The assignment inside the condition
        // fills norms, so past this line norms is set or the command has returned 1.
        if (!norms && (!ws.holdDataDir() || !(norms = ws.openPrefetch(index))))
            return 1;
    }
    // Checked after the prefetch step so that a failure reported through the host while building
    // stops the command before the table is computed.
    if (host.failed())
        return 1;
    StatTable table;
    // --sorted and the norms, null when --norms is absent, go to computeStatTable; whatever it
    // throws ends the command with its text and exit 1.
    try {
        table = computeStatTable(ws.statList(), index, *window, *offset, words.contains(QStringLiteral("--sorted")),
                                 norms ? &*norms : nullptr);
    } catch (const std::exception& e) {
        printErr(errorText(e));
        return 1;
    }
    // Output is one caption row of StatTable::kColumnCount cells, then one tab-separated line per
    // table row.
    QStringList captions;
    for (int c = 0; c < StatTable::kColumnCount; ++c)
        captions.append(StatTable::columnCaption(c));
    printOut(captions.join(u'\t'));
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < StatTable::kColumnCount; ++c)
            cells.append(table.cell(row, c));
        printOut(cells.join(u'\t'));
    }
    return 0;
}

int buildPrefetch(Workspace& ws, const QStringList& words)
{
    // Every word after the command that does not start with '-' is taken as a method code, so no
    // option here takes a value; --all is needed only when no code is given and is ignored
    // otherwise.
    const bool recreate = words.contains(QStringLiteral("--recreate"));
    QStringList codes;
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!words[i].startsWith(u'-'))
            codes.append(words[i]);
    if (codes.isEmpty() && !words.contains(QStringLiteral("--all"))) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // Building writes prefetch files into the data directory, so the hold is taken before any of
    // them, even when every file turns out current.
    if (!ws.holdDataDir())
        return 1;
    if (codes.isEmpty()) {
        // Every method with a norm; the groups of all of them when recreating.
        const PrefetchFilesReport r = ws.createPrefetchFiles(true, recreate ? 0xFFFFu : 0u);
        printOut(tr("Создано файлов: %1, оставлено без изменений: %2").arg(r.created).arg(r.kept));
        // Exit 1 when any file reported an error or the run was stopped, though the counts are
        // printed all the same.
        return r.errors.isEmpty() && !r.stopped ? 0 : 1;
    }
    // With named codes, the first unknown method, method without a norm or failed build ends the
    // command with 1; files built before it remain, and the counts are not printed.
    int created = 0;
    int kept = 0;
    for (const QString& code : codes) {
        const int index = methodIndex(ws, code);
        if (index < 0)
            return 1;
        if (!ws.statList().HasNorm(index)) {
            printErr(tr("Для метода \"%1\" нет сравнения с полным набором комбинаций").arg(code));
            return 1;
        }
        const QString path = ws.paths().prefetchFile(ws.statList().ItemCode(index));
        // Without --recreate a file that currentPrefetchFile accepts is counted as kept and left
        // alone.
        if (!recreate && currentPrefetchFile(ws.statList(), index, path)) {
            ++kept;
            continue;
        }
        // The file is removed before openPrefetch so that the recreate case does not meet the old
        // file; QFile::remove of a missing file only returns false, which is ignored here.
        QFile::remove(path);
        if (!ws.openPrefetch(index))
            return 1;
        ++created;
    }
    printOut(tr("Создано файлов: %1, оставлено без изменений: %2").arg(created).arg(kept));
    return 0;
}

QString textOption(const QStringList& words, const QString& name)
{
    // The word after the first occurrence of name, or an empty string when name is absent or is
    // the last word; callers that must tell those two apart also check words.contains. Example:
    // [filter, A1, --out, x.lcv] with --out gives x.lcv.
    const qsizetype at = words.indexOf(name);
    return at >= 0 && at + 1 < words.size() ? words[at + 1] : QString();
}

int generateCombs(Workspace& ws, const QStringList& words)
{
    // The mode must read as 0 to 4 (default 0) and --out must have a value; --param is passed on
    // as text, empty when absent, for generate to interpret.
    const std::optional<int> mode = intOption(words, QStringLiteral("--mode"), 0);
    const QString out = textOption(words, QStringLiteral("--out"));
    if (!mode || *mode < 0 || *mode > 4 || out.isEmpty()) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // The hold is taken only when the output file lands inside the data directory; a file
    // elsewhere is written without it.
    if (insideDataDir(ws, out) && !ws.holdDataDir())
        return 1;
    // reserveFullSet comes before generate, as before every generate or openFile of the list in
    // this file; the count printed is the list's size after saving.
    ws.combs().reserveFullSet();
    if (!ws.combs().generate(static_cast<uint8_t>(*mode), textOption(words, QStringLiteral("--param")))
        || !ws.combs().saveFile(out))
        return 1;
    printOut(tr("Комбинаций: %1").arg(ws.combs().list().count()));
    return 0;
}

// The full set goes straight from its enumeration to the file, block by
// block: no list, no undo copy (a command-line step is never undone) and no
// whole text are held, and the file is still replaced at once. The messages
// and the file are those of the step over the list.
int filterFullSetToFile(Workspace& ws, int index, const StatTable& table, const std::vector<int>& rows, bool remove,
                        bool sorted, const QString& out)
{
    // The caller's rows become the selection that the pass compares each combination's value
    // against; pass.end bounds the draws by the archive count and its offset.
    const TStatDrawArray selection = table.selectedItems(rows);
    ValueFilterPass pass;
    pass.end = filterWindowEnd(ws.archive().count(), ws.archive().drawsOffset());
    pass.sorted = sorted;
    pass.deleteMode = remove;
    // Maps the pass's counts to a percentage for the progress window, and a total of 0 shows 100.
    // Example: done 250 of total 1000 sets 25. Returning false once a stop is requested makes the
    // pass end with completed false.
    pass.progress = [&ws](size_t done, size_t total) {
        ws.progress().setPosition(total ? static_cast<int>(done * 100 / total) : 100);
        return !ws.progress().stopRequested();
    };
    // writing decides which message an exception gets: while true it is reported as a failure to
    // write the output file, while false as its plain text. It starts true so that a failure to
    // open the writer is a write error, stays false while the statistic runs, and is set around
    // each append and the commit.
    bool writing = true;
    try {
        AtomicFileWriter writer(out);
        writing = false;
        FullSetPassResult r;
        {
            // The progress window lives only in this inner block, so it closes before the commit
            // and the count line.
            ProgressScope window(ws.progress(), tr("Фильтрация комбинаций..."), 100);
            const std::unique_ptr<TCustomStat> stat = ws.statList().CreateStat(index);
            // Each block of text the pass produces is appended to the writer as it comes, so the
            // whole list is never held in memory.
            r = filterFullSetAsText(*stat, selection, pass, [&](const QByteArray& piece) {
                writing = true;
                writer.append(piece);
                writing = false;
            });
        }
        // A stopped or incomplete pass returns 1 without a commit, so the writer is dropped
        // uncommitted.
        if (!r.completed)
            return 1;
        writing = true;
        // The commit puts the written text in place as out, so an error in it is reported as a
        // write error.
        writer.commit();
        printOut(tr("Комбинаций: %1").arg(r.kept));
    } catch (const std::exception& e) {
        printErr(writing ? combsWriteErrorText(out, errorText(e)) : errorText(e));
        return 1;
    }
    return 0;
}

int filterCombs(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // Exactly one of --keep and --delete must be given: keep == remove rejects both and neither.
    const bool keep = words.contains(QStringLiteral("--keep"));
    const bool remove = words.contains(QStringLiteral("--delete"));
    const QString in = textOption(words, QStringLiteral("--in"));
    const QString out = textOption(words, QStringLiteral("--out"));
    const std::optional<int> window = intOption(words, QStringLiteral("--window"), 1000);
    const std::optional<int> offset = intOption(words, QStringLiteral("--offset"), 0);
    // Every option error here, including a bad window or offset, gives the usage text and exit 2;
    // --values must be present even though its parsed list is checked separately.
    if (words.size() < 2 || keep == remove || in.isEmpty() || out.isEmpty() || !window || !offset || *window < 1
        || *offset < 0 || !words.contains(QStringLiteral("--values"))) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    QStringList wanted;
    // Values are split at ';', trimmed, and empty pieces are dropped. Example: "3; 5;;7 " gives 3,
    // 5 and 7. Matching is by exact text against each row's valueText.
    for (const QString& v : textOption(words, QStringLiteral("--values")).split(u';', Qt::SkipEmptyParts))
        if (!v.trimmed().isEmpty())
            wanted.append(v.trimmed());
    if (wanted.isEmpty()) {
        printErr(tr("Не задано ни одного значения для фильтрации (--values)"));
        return 2;
    }
    const int index = methodIndex(ws, words[1]);
    if (index < 0 || !offsetInArchive(ws, *offset))
        return 1;
    // The hold is taken before the table is computed, so a refused hold ends the command before
    // any work is done.
    if (insideDataDir(ws, out) && !ws.holdDataDir())
        return 1;
    const bool sorted = words.contains(QStringLiteral("--sorted"));
    StatTable table;
    try {
        // The table is computed without norms, using the same window, offset and --sorted that the
        // filter pass then uses.
        table = computeStatTable(ws.statList(), index, *window, *offset, sorted, nullptr);
    } catch (const std::exception& e) {
        printErr(errorText(e));
        return 1;
    }
    // Every value must name a row: a mistyped one would otherwise select
    // nothing, and a deletion by nothing keeps the whole list.
    std::vector<int> rows;
    QStringList unmatched = wanted;
    // A row is chosen when its value text is one of the wanted ones; removeAll drops every copy of
    // a matched value, so a value typed twice is satisfied by one row.
    for (int row = 0; row < table.rowCount(); ++row) {
        if (wanted.contains(table.valueText(row))) {
            rows.push_back(row);
            unmatched.removeAll(table.valueText(row));
        }
    }
    if (!unmatched.isEmpty()) {
        printErr(tr("В таблице метода \"%1\" нет значений: %2").arg(words[1], unmatched.join(QStringLiteral("; "))));
        return 1;
    }
    // The literal input "full" means the whole combination set, which is enumerated and written
    // straight to the file instead of being opened as a list.
    if (in == QStringLiteral("full"))
        return filterFullSetToFile(ws, index, table, rows, remove, sorted, out);
    ws.combs().reserveFullSet();
    if (!ws.combs().openFile(in))
        return 1;
    // An empty input list is refused with exit 1 rather than written out as an empty result.
    if (ws.combs().list().empty()) {
        printErr(tr("Список комбинаций \"%1\" пуст: фильтровать нечего").arg(in));
        return 1;
    }
    if (!ws.combs().filterByTableRows(index, table, rows, remove, sorted))
        return 1;
    // host.failed() is checked before saving, so a failure reported during filtering ends the
    // command before out is written.
    if (host.failed() || !ws.combs().saveFile(out))
        return 1;
    printOut(tr("Комбинаций: %1").arg(ws.combs().list().count()));
    return 0;
}

// The stakes commands work on the stakes file held like the window holds
// it: a second holder is refused with the exclusive-access message.
int stakesCommand(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // Only add, list and check are valid forms; anything else, including no subcommand, is a usage
    // error.
    const QString sub = words.size() >= 2 ? words[1] : QString();
    if (sub != QStringLiteral("add") && sub != QStringLiteral("list") && sub != QStringLiteral("check")) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // --draws defaults to 1 and must lie in 1..65535 for add; it and --from are read for every
    // form but checked only for add.
    const std::optional<int> draws = intOption(words, QStringLiteral("--draws"), 1);
    const QString from = textOption(words, QStringLiteral("--from"));
    if (sub == QStringLiteral("add") && (from.isEmpty() || !draws || *draws < 1 || *draws > 65535)) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // Engine settings are loaded before the stakes file is opened, as in every other command here
    // that touches stakes.
    ws.loadEngineSettings();
    const bool listing = sub == QStringLiteral("list");
    // list opens the file for reading only; check and add open it as the stakes file proper, under
    // the exclusive access the comment above describes.
    if (host.failed() || !(listing ? ws.openStakesForReading() : ws.openStakesFile()))
        return 1;
    StakeCommands& stakes = ws.stakes();
    if (listing) {
        // The listing uses seven of the stakes columns, in this order, both for the caption row
        // and for each record's cells.
        printOut(QStringList{stakesColumnCaptions()[StakeColKind], stakesColumnCaptions()[StakeColDraw],
                             stakesColumnCaptions()[StakeColNumbers], stakesColumnCaptions()[StakeColMatches],
                             stakesColumnCaptions()[StakeColMatched], stakesColumnCaptions()[StakeColProfit],
                             stakesColumnCaptions()[StakeColComment]}
                     .join(u'\t'));
        const int count = stakes.count();
        for (int i = 0; i < count; ++i) {
            // A damaged record is told and passed over; the rest still list.
            StakeRecord r;
            try {
                r = stakes.file()->read(i);
            } catch (const std::exception& e) {
                printErr(errorText(e));
                continue;
            }
            // Separator records are not stakes and are left out of the listing.
            if (r.isSeparator())
                continue;
            QStringList cells;
            for (int column : {StakeColKind, StakeColDraw, StakeColNumbers, StakeColMatches, StakeColMatched,
                               StakeColProfit, StakeColComment})
                cells.append(stakesCellText(r, column));
            printOut(cells.join(u'\t'));
        }
        return 0;
    }
    // Only check and add need the archive, so it is loaded after the listing has returned.
    if (!ws.loadArchive())
        return 1;
    if (sub == QStringLiteral("check")) {
        // An empty result means the check failed and has been reported, so the command exits with
        // 1.
        const std::optional<StakeCheckResult> result = stakes.check();
        if (!result || host.failed())
            return 1;
        // The rating counted the checked stakes; it is kept as the window keeps it.
        if (result->checked > 0 && !ws.sortRatings(ws.ratingsSortColumn(), ws.ratingsDescending()))
            return 1;
        printOut(tr("Проверено ставок: %1").arg(result->checked));
        return 0;
    }
    // add stakes every combination of the --from file through one multi-stake entry whose draw
    // count is --draws.
    ws.combs().reserveFullSet();
    if (!ws.combs().openFile(from))
        return 1;
    MultiStakeEntry entry = stakes.prepareMulti();
    entry.draws = *draws;
    // Without --comment the entry keeps the comment prepareMulti gave it; textOption alone could
    // not tell an absent option from one without a value.
    if (words.contains(QStringLiteral("--comment")))
        entry.comment = textOption(words, QStringLiteral("--comment"));
    const CombList& list = ws.combs().list();
    // addCombs receives the list's raw array and its count, and the printed number is the count it
    // reports as added.
    const std::optional<StakeAddResult> added = stakes.addCombs(list.data(), list.count(), entry);
    if (!added || host.failed())
        return 1;
    printOut(tr("Добавлено ставок: %1").arg(added->added));
    return 0;
}

// Rows of the rating, numbered from 1 in the file's order, as script lines
// appended to a script file; a row that gives no line is told and left out.
int ratingsToScript(Workspace& ws, const CliHost& host, const QStringList& words)
{
    std::vector<int> rows;
    QString scriptPath;
    // Words after "ratings to-script": --script takes the next word as the path, and the last one
    // given wins; every other word must be a whole number of at least 1 and is stored zero-based.
    // Example: 1 3 --script a.lsc gives rows 0 and 2.
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words[i] == QStringLiteral("--script") && i + 1 < words.size()) {
            scriptPath = words[++i];
            continue;
        }
        bool isNumber = false;
        const int row = words[i].toInt(&isNumber);
        if (!isNumber || row < 1) {
            printErr(QString::fromUtf8(kUsage));
            return 2;
        }
        rows.push_back(row - 1);
    }
    if (rows.empty() || scriptPath.isEmpty()) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    ws.loadEngineSettings();
    ws.rebuildRegistry();
    if (host.failed())
        return 1;
    try {
        // The rating is loaded into the workspace's own ratings, which ratingScriptLines reads by
        // row; a load error ends the command with 1.
        ws.ratings().load(ws.paths().ratings);
    } catch (const std::exception& e) {
        // The message texts use \r as their line break, and it is turned into \n for the terminal;
        // the other messages in this file do the same.
        printErr(fmt(tr("Ошибка чтения файла рейтинга!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
        return 1;
    }
    // Every row is checked against the rating's size before any line is made; a row past the end
    // gives exit 2 and leaves the script file untouched.
    for (int row : rows) {
        if (row >= ws.ratings().count()) {
            printErr(tr("Нет строки рейтинга %1").arg(row + 1));
            return 2;
        }
    }
    const QStringList made = ws.ratingScriptLines(rows);
    QStringList lines;
    // An existing script file is read in full and the new lines go after its lines, and the whole
    // file is then written back; a missing file is created by the write.
    if (QFileInfo::exists(scriptPath)) {
        try {
            lines = readScriptFile(scriptPath).lines;
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка чтения файла \"%s\"!\r\r%s"), scriptPath, errorText(e)).replace(u'\r', u'\n'));
            return 1;
        }
    }
    lines += made;
    // If no row gave a line nothing is written, yet the count 0 is still printed.
    if (!made.isEmpty()) {
        try {
            writeScriptFile(scriptPath, lines);
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка записи в файл \"%s\"!\r\r%s"), scriptPath, errorText(e)).replace(u'\r', u'\n'));
            return 1;
        }
    }
    printOut(tr("Добавлено строк: %1").arg(made.size()));
    // Exit 1 when any row gave no line, even though the lines of the other rows were written.
    return made.size() == qsizetype(rows.size()) && !host.failed() ? 0 : 1;
}

// Reading the rating takes no hold and writes nothing; counting it again
// rewrites the file under the hold, like the window.

// The level of the verdicts as the window keeps it ("SignificanceLevel").
double storedSignificanceLevel(Workspace& ws)
{
    return MainFormKeys::read(ws.formState()).significanceLevel;
}

int ratingsCommand(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // refresh needs exactly two words; host.failed() is checked again after recomputeRatings so
    // that a failure reported through the host during it gives exit 1.
    if (words.size() == 2 && words[1] == QStringLiteral("refresh")) {
        ws.loadEngineSettings();
        if (host.failed() || !ws.openStakesFile() || !ws.recomputeRatings(false) || host.failed())
            return 1;
        printOut(tr("Строк рейтинга: %1").arg(ws.ratings().count()));
        return 0;
    }
    // export FILE loads a local Ratings and writes it as CSV with the stored significance level; a
    // load or write error gives exit 1 with its message.
    if (words.size() == 3 && words[1] == QStringLiteral("export")) {
        Ratings ratings;
        try {
            ratings.load(ws.paths().ratings);
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка чтения файла рейтинга!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
            return 1;
        }
        try {
            exportRatingsCsv(ratings, words[2], storedSignificanceLevel(ws));
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка экспорта рейтинга в файл \"%s\"!\r\r%s"), words[2], errorText(e))
                         .replace(u'\r', u'\n'));
            return 1;
        }
        printOut(tr("Строк рейтинга: %1").arg(ratings.count()));
        return 0;
    }
    if (words.size() >= 2 && words[1] == QStringLiteral("to-script"))
        return ratingsToScript(ws, host, words);
    const QStringList captions = ratingColumnCaptions();
    int column = -1;
    bool descending = false;
    // Only --desc and --sort COLUMN are accepted after ratings; any other word, or --sort as the
    // last word, is a usage error, and a later --sort overrides an earlier one.
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i] == QStringLiteral("--desc")) {
            descending = true;
            continue;
        }
        if (words[i] != QStringLiteral("--sort") || i + 1 >= words.size()) {
            printErr(QString::fromUtf8(kUsage));
            return 2;
        }
        const QString name = words[++i];
        bool isNumber = false;
        const int n = name.toInt(&isNumber);
        // A number is taken as a column index, anything else as a caption looked up in
        // ratingColumnCaptions. Example: --sort 2 gives column 2; an unknown caption gives -1 and
        // is refused like an out-of-range number.
        column = isNumber ? n : static_cast<int>(captions.indexOf(name));
        if (column < 0 || column >= kRatingColumns) {
            printErr(tr("Нет столбца рейтинга \"%1\"").arg(name));
            return 2;
        }
    }
    Ratings ratings;
    int exitCode = 0;
    try {
        ratings.load(ws.paths().ratings);
    } catch (const std::exception& e) {
        // The rows read before the damage still list.
        printErr(fmt(tr("Ошибка чтения файла рейтинга!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
        exitCode = 1;
    }
    // The rows are sorted before the adjusted values are computed, so adjusted[i] belongs to the
    // i-th row as printed.
    if (column >= 0)
        ratings.sort(column, descending, ws.ratingsEffMode());
    printOut(captions.join(u'\t'));
    // ratingAdjustedP3 gives one value per row, and each cell receives that value together with
    // the stored level.
    const std::vector<double> adjusted = ratingAdjustedP3(ratings.rows());
    const double level = storedSignificanceLevel(ws);
    for (size_t i = 0; i < ratings.rows().size(); ++i) {
        QStringList cells;
        for (int c = 0; c < kRatingColumns; ++c)
            cells.append(ratingCellText(ratings.rows()[i], c, ws.ratingsEffMode(), {adjusted[i], level}));
        printOut(cells.join(u'\t'));
    }
    return exitCode;
}

void printRegulars(const Regulars& regulars)
{
    // A caption row, then each regular's kRegularColumns cells, tab-separated.
    printOut(regularColumnCaptions().join(u'\t'));
    for (const RegularRecord& r : regulars.rows()) {
        QStringList cells;
        for (int c = 0; c < kRegularColumns; ++c)
            cells.append(regularCellText(r, c));
        printOut(cells.join(u'\t'));
    }
}

// "tables add": what the creation dialog settles, from the options. The
// combinations of a file are the selection of the list, by their positions.
int addRegulars(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // --start and --from exclude each other and --from needs a value; --step defaults to 1.
    const QString comment = textOption(words, QStringLiteral("--comment"));
    const std::optional<int> step = intOption(words, QStringLiteral("--step"), 1);
    const bool hasStart = words.contains(QStringLiteral("--start"));
    const bool hasFrom = words.contains(QStringLiteral("--from"));
    if (!step || (hasStart && hasFrom) || (hasFrom && textOption(words, QStringLiteral("--from")).isEmpty())) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // The step must lie within plus or minus kRegularStepMax; anything else is a usage error.
    if (*step < -kRegularStepMax || *step > kRegularStepMax) {
        printErr(tr("Шаг должен быть от -69 до 69"));
        return 2;
    }
    // The hold comes before the regulars are loaded, since create writes the tables file.
    if (!ws.holdDataDir() || !ws.regularCommands().load())
        return 1;
    std::vector<ListedComb> selected;
    if (hasFrom) {
        ws.combs().reserveFullSet();
        if (!ws.combs().openFile(textOption(words, QStringLiteral("--from"))))
            return 1;
        const CombList& list = ws.combs().list();
        // Every combination of the file is selected with its 1-based position; prepareRegularDraft
        // starts the draft from this selection, and the options below override its fields.
        for (size_t i = 0; i < list.count(); ++i)
            selected.push_back({i + 1, list[i]});
    }
    RegularDraft draft = prepareRegularDraft(selected);
    draft.comment = comment;
    draft.step = *step;
    draft.baseFromDraw = words.contains(QStringLiteral("--last-draw"));
    if (hasStart) {
        // The typed start must parse as a combination, and only its first kMainCount numbers are
        // copied into the draft's start.
        const std::optional<TShema> start = parseStakeNumbers(textOption(words, QStringLiteral("--start")));
        if (!start) {
            printErr(tr("Введена некорректная комбинация!"));
            return 2;
        }
        std::copy_n(start->nums.begin(), kMainCount, draft.start.n.begin());
    }
    // The dialog's checks: the start of a constant regular, the comment.
    if (!draft.baseFromDraw && selected.size() <= 1 && !isRegularComb(draft.start)) {
        printErr(tr("Введена некорректная комбинация!"));
        return 2;
    }
    if (comment.trimmed().isEmpty()) {
        printErr(tr("Необходимо ввести комментарий!"));
        return 2;
    }
    // A duplicate comment is refused with exit 1 rather than 2, as it depends on the stored
    // regulars rather than on the words.
    if (ws.regulars().hasComment(draft.comment)) {
        printErr(tr("Запись с таким комментарией уже присутствует в списке!\rВыберите другой комментарий.")
                     .replace(u'\r', u'\n'));
        return 1;
    }
    // The number printed is the growth of the list, so it counts what create actually added.
    const int before = ws.regulars().count();
    if (!ws.regularCommands().create(draft, selected) || host.failed())
        return 1;
    printOut(fmt(tr("Создано регуляров: %d"), ws.regulars().count() - before));
    return 0;
}

// "tables test": the replay as the window runs it, on the list the stored
// generation settings make (its length goes with every stake).
int testRegulars(Workspace& ws, const CliHost& host, const QStringList& words)
{
    bool countRead = false;
    // words[2] must be the count K; the rows after it are 1-based and stored zero-based. Reading
    // stops at the first word that is not a number, which makes the whole command a usage error.
    // Example: tables test 20 1 3 gives K 20 and rows 0 and 2.
    const int k = words.size() > 2 ? words[2].toInt(&countRead) : 0;
    std::vector<int> rows;
    bool rowsRead = countRead;
    for (qsizetype i = 3; i < words.size() && rowsRead; ++i)
        rows.push_back(words[i].toInt(&rowsRead) - 1);
    if (!rowsRead) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    ws.loadEngineSettings();
    // The stakes file, the archive and the regulars are all needed, since the replay appends
    // stakes and they are checked against the draws.
    if (host.failed() || !ws.openStakesFile() || !ws.loadArchive() || !ws.regularCommands().load())
        return 1;
    const int count = ws.regulars().count();
    // No rows given means every regular, in list order.
    if (rows.empty())
        for (int i = 0; i < count; ++i)
            rows.push_back(i);
    // The row range is checked only after loading, since the count comes from the tables file.
    for (int r : rows) {
        if (r < 0 || r >= count) {
            printErr(fmt(tr("Нет регуляра в строке %d (всего %d)"), r + 1, count));
            return 2;
        }
    }
    ws.combs().reserveFullSet();
    // The combination list comes from the stored generation mode and parameters, not from a file.
    if (!ws.combs().generate(ws.statList().GenerateMode, ws.statList().GenerateParams))
        return 1;
    StakeCommands& stakes = ws.stakes();
    // The stakes the test appends lie between first and the new count; only they are printed and
    // counted.
    const int first = stakes.count();
    const std::optional<RegularTestResult> result = ws.regularCommands().test(rows, k);
    if (!result)
        return 1;
    const QStringList captions = stakesColumnCaptions();
    printOut(QStringList{captions[StakeColDraw], captions[StakeColNumbers], captions[StakeColMatches],
                         captions[StakeColComment]}
                 .join(u'\t'));
    // byMatches counts checked stakes by their matches, 0 to kMainCount; a stake with a value
    // outside that range is printed but not counted.
    std::array<int, kMainCount + 1> byMatches{};
    const int last = stakes.count();
    for (int i = first; i < last; ++i) {
        const StakeRecord r = stakes.record(i);
        if (r.isSeparator())
            continue;
        printOut(QStringList{stakesCellText(r, StakeColDraw), stakesCellText(r, StakeColNumbers),
                             r.checked ? QString::number(r.matches()) : QStringLiteral("-"),
                             stakesCellText(r, StakeColComment)}
                     .join(u'\t'));
        if (r.checked && r.matches() >= 0 && r.matches() <= kMainCount)
            ++byMatches[static_cast<size_t>(r.matches())];
    }
    printOut(fmt(tr("Ставок: %d"), result->stakes));
    for (int m = 0; m <= kMainCount; ++m)
        printOut(fmt(tr("Совпадений %d: %d"), m, byMatches[static_cast<size_t>(m)]));
    // The regulars table is printed after the replay, so it shows their state as the test left it.
    printRegulars(ws.regulars());
    // result->failed gives exit 1 even though everything above has been printed.
    return result->failed || host.failed() ? 1 : 0;
}

// Listing reads the tables file without the hold; the others write it under
// the hold, like the window. The window's tab setting does not apply: the
// command names the regulars itself.
int tablesCommand(Workspace& ws, const CliHost& host, const QStringList& words)
{
    const QString sub = words.size() >= 2 ? words[1] : QString();
    // list must stand alone; a local Regulars is loaded straight from the tables file, so no
    // workspace state is touched.
    if (sub == QStringLiteral("list") && words.size() == 2) {
        Regulars regulars;
        int exitCode = 0;
        try {
            regulars.load(ws.paths().tables);
        } catch (const std::exception& e) {
            // The regulars read before the damage still list.
            printErr(fmt(tr("Ошибка чтения файла регулярных ставок!\r\r%s"), errorText(e)).replace(u'\r', u'\n'));
            exitCode = 1;
        }
        printRegulars(regulars);
        return exitCode;
    }
    if (sub == QStringLiteral("add"))
        return addRegulars(ws, host, words);
    // test needs at least K after it; add checks its own options.
    if (sub == QStringLiteral("test") && words.size() >= 3)
        return testRegulars(ws, host, words);
    printErr(QString::fromUtf8(kUsage));
    return 2;
}

// The download without questions: a failure ends it with a non-zero exit, the
// draws added before it stay.
int downloadDraws(Workspace& ws, const CliHost& host, const QStringList& words)
{
    QString service;
    QString caFile;
    // The words after download come in option-value pairs; anything else, or an option without a
    // value, is a usage error, and a repeated option keeps its last value. Example: download
    // --service URL --ca-file ca.pem.
    for (qsizetype i = 1; i < words.size(); i += 2) {
        if (i + 1 >= words.size()
            || (words[i] != QStringLiteral("--service") && words[i] != QStringLiteral("--ca-file"))) {
            printErr(QString::fromUtf8(kUsage));
            return 2;
        }
        (words[i] == QStringLiteral("--service") ? service : caFile) = words[i + 1];
    }
    // The data files are this process's alone while the archive grows; the
    // stakes are checked against the new draws (their prizes are settings).
    ws.loadEngineSettings();
    if (host.failed() || !ws.openStakesFile() || !ws.loadArchive())
        return 1;
    DrawDownload download(ws);
    // No retry question is asked, so a failure simply ends the run with its report.
    download.setAskToRetry(false);
    // The download calls this to check and refresh the workspace's stakes against the new draws.
    download.setStakesCheck([&ws] { ws.stakes().checkAndRefresh(); });
    // Proxy settings are loaded before the overrides are set; the service override is set even
    // when empty, and the CA file is made absolute before it is handed over.
    download.LoadProxySettings();
    download.setServiceOverride(service);
    if (!caFile.isEmpty())
        download.setCaFileOverride(QFileInfo(caFile).absoluteFilePath());
    const DownloadReport report = download.runCommand();
    printOut(tr("Добавлено тиражей: %1").arg(report.added));
    // Exit 1 when the run failed or was stopped; the added count is printed in every case.
    return report.failed || report.stopped || host.failed() ? 1 : 0;
}

// A script file listed as the script list shows it: the captions, then one
// line per script line (a separator is nine empty cells). It only reads, so
// it takes no hold. Lines that do not read back as written are listed all the
// same and named on standard error.
int showScript(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // Only the exact form "script show FILE" passes; run and test are routed elsewhere by
    // runCommand, so any other words give the usage text.
    if (words.size() != 3 || words[1] != QStringLiteral("show")) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    // The filter columns show each filter's canonical text, read against the
    // registry of the user's settings.
    ws.loadEngineSettings();
    ws.rebuildRegistry();
    if (host.failed())
        return 1;
    // shown is the absolute path with native separators, used only in messages.
    const QString shown = QDir::toNativeSeparators(QFileInfo(words[2]).absoluteFilePath());
    ScriptFileContent content;
    try {
        content = readScriptFile(words[2]);
    } catch (const std::exception& e) {
        printErr(fmt(tr("Ошибка чтения файла \"%s\"!\r\r%s"), shown, errorText(e)));
        return 1;
    }
    // Unsound lines are named on standard error and then listed with the rest, and the exit code
    // stays 0.
    if (!content.unsound.empty())
        printErr(unsoundLinesText(shown, content.unsound));
    printOut(scriptColumnCaptions().join(u'\t'));
    for (const QString& line : content.lines) {
        QStringList cells;
        for (int c = 0; c < ScriptColumnCount; ++c)
            cells.append(scriptCellText(line, c, ws.statList()));
        printOut(cells.join(u'\t'));
    }
    return 0;
}

// Reads "--seed S" as an unsigned 64-bit number; absent gives nullopt in
// `seed` and true.
bool seedOption(const QStringList& words, std::optional<uint64_t>& seed)
{
    // Without --seed the optional is left unchanged and true is returned. --seed as the last word,
    // or with a value toULongLong cannot read, gives false, which the caller treats as a usage
    // error. Example: --seed 42 sets 42.
    const qsizetype at = words.indexOf(QStringLiteral("--seed"));
    if (at < 0)
        return true;
    bool ok = false;
    const uint64_t v = at + 1 < words.size() ? words[at + 1].toULongLong(&ok) : 0;
    if (!ok)
        return false;
    seed = v;
    return true;
}

// The survival report's chart as a picture, drawn by the window's own chart
// widget on the offscreen platform the CLI starts when it is asked for one.
bool writeSurvivalChart(const SurvivalReport& report, const QString& path)
{
#ifdef ZIRCON_CLI_CHARTS
    // An empty report has no passes to draw, so it is refused with a message and false, and the
    // caller exits with 1.
    if (report.empty()) {
        printErr(tr("Нет ни одного прохода: графика нет."));
        return false;
    }
    try {
        // survivalChart builds the chart from the report and writeChartImage renders it to path; a
        // throw from either becomes a message and false.
        writeChartImage(survivalChart(report), path);
        return true;
    } catch (const std::exception& e) {
        printErr(errorText(e));
        return false;
    }
#else
    // Without chart support this only returns false; runScript refuses --chart in such a build
    // before it gets here.
    Q_UNUSED(report);
    Q_UNUSED(path);
    return false;
#endif
}

// A forecast or a test of a script file, as the window runs one: the stakes
// file is taken as the window takes it, the combination list starts from
// the stored generation settings, and the draws offset is the user's again
// afterwards.
int runScript(Workspace& ws, const CliHost& host, const QStringList& words)
{
    // words[1] is run or test, as runCommand checks. A test has K at words[2] and the file at
    // words[3], while a run has the file at words[2]. countRead starts true so that a run, having
    // no K, passes that check.
    const bool test = words[1] == QStringLiteral("test");
    const qsizetype fileAt = test ? 3 : 2;
    int k = 0;
    bool countRead = true;
    if (test)
        k = words.size() > 2 ? words[2].toInt(&countRead) : 0;
    std::optional<uint64_t> seed;
    const std::optional<int> offset = intOption(words, QStringLiteral("--offset"), 0);
    // A test's report: the walk-forward's training passes, the level of its
    // verdicts, and the report alone in a machine-readable form.
    const std::optional<int> train = intOption(words, QStringLiteral("--train"), 0);
    // level stays empty when --level is absent, unreadable or rejected by validSignificanceLevel;
    // an empty level with --level present is a usage error below.
    std::optional<double> level;
    if (words.contains(QStringLiteral("--level"))) {
        bool read = false;
        const double v = textOption(words, QStringLiteral("--level")).toDouble(&read);
        if (read && validSignificanceLevel(v))
            level = v;
    }
    const QString format = textOption(words, QStringLiteral("--format"));
    const QString chartPath = textOption(words, QStringLiteral("--chart"));
    // --train, --level, --format and --chart are for a test only. With any of them the train count
    // must read and lie in 0..K-1, so at least one pass is judged. Example: K 10 with --train 3
    // passes and --train 10 is refused; with K 0 even --level alone is refused.
    const bool reportOptions = words.contains(QStringLiteral("--train")) || words.contains(QStringLiteral("--level"))
                               || words.contains(QStringLiteral("--format")) || words.contains(QStringLiteral("--chart"));
    if (reportOptions
        && (!test || !train || *train < 0 || *train >= k || (words.contains(QStringLiteral("--level")) && !level)
            || (words.contains(QStringLiteral("--format")) && format != QStringLiteral("tsv")
                && format != QStringLiteral("json"))
            || (words.contains(QStringLiteral("--chart")) && (chartPath.isEmpty() || chartPath.startsWith(u'-'))))) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
#ifndef ZIRCON_CLI_CHARTS
    if (!chartPath.isEmpty()) {
        printErr(tr("Эта сборка программы собрана без окна и не рисует графики."));
        return 2;
    }
#endif
    // The file word must exist and not be an option, K must read for a test, --offset is allowed
    // only for a run, --seed must read if given, and --log needs a value.
    if (words.size() <= fileAt || words[fileAt].startsWith(QStringLiteral("--")) || !countRead || !offset
        || (test && words.contains(QStringLiteral("--offset"))) || !seedOption(words, seed)
        || (words.contains(QStringLiteral("--log")) && textOption(words, QStringLiteral("--log")).isEmpty())) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    const QString shown = QDir::toNativeSeparators(QFileInfo(words[fileAt]).absoluteFilePath());
    ScriptFileContent content;
    try {
        // The script is read before any data file is opened, so an unreadable script fails without
        // taking the stakes file.
        content = readScriptFile(words[fileAt]);
    } catch (const std::exception& e) {
        printErr(fmt(tr("Ошибка чтения файла \"%s\"!\r\r%s"), shown, errorText(e)));
        return 1;
    }
    if (!content.unsound.empty())
        printErr(unsoundLinesText(shown, content.unsound));
    ws.loadEngineSettings();
    ws.rebuildRegistry();
    // The stakes file is opened as the window opens it, and the archive supplies the draws the
    // script stakes on.
    if (host.failed() || !ws.openStakesFile() || !ws.loadArchive())
        return 1;
    // A run checks its offset against the archive; a test takes no --offset.
    if (!test && !offsetInArchive(ws, *offset))
        return 1;
    ws.combs().reserveFullSet();
    if (!ws.combs().generate(ws.statList().GenerateMode, ws.statList().GenerateParams))
        return 1;

    ScriptRunOptions options;
    options.seed = seed;
    options.sorted = words.contains(QStringLiteral("--sorted"));
    options.openLog = false;
    // The level starts as the one the window stores and is replaced by --level when given; the log
    // path is made absolute.
    options.significanceLevel = storedSignificanceLevel(ws);
    if (words.contains(QStringLiteral("--level")))
        options.significanceLevel = level.value_or(options.significanceLevel);
    options.trainPasses = train.value_or(0);
    if (words.contains(QStringLiteral("--log"))) {
        options.logEnabled = true;
        options.logPath = QFileInfo(textOption(words, QStringLiteral("--log"))).absoluteFilePath();
    }
    // The script is built from the file's lines, unsound ones included; the engine runs a test
    // over K passes, or a forecast, with the same options.
    const Script script(content.lines);
    ScriptEngine& engine = ws.scriptEngine();
    const ScriptRunResult result = test ? engine.runTest(script, k, options) : engine.runForecast(script, options);
    // The chart is written before any other output; a failure there ends the command with 1 and
    // nothing else printed.
    if (!chartPath.isEmpty() && !writeSurvivalChart(result.survival, chartPath))
        return 1;
    // With --format only the survival report is printed, either JSON trimmed or TSV, and the
    // stakes table is skipped.
    if (!format.isEmpty()) {
        printOut(format == QStringLiteral("json") ? result.survival.json().trimmed() : result.survival.tsv());
        return result.failed || host.failed() ? 1 : 0;
    }

    const QStringList captions = stakesColumnCaptions();
    // The columns are draw, numbers, matches (for a test only) and comment.
    QStringList header{captions[StakeColDraw], captions[StakeColNumbers]};
    if (test)
        header << captions[StakeColMatches];
    header << captions[StakeColComment];
    printOut(header.join(u'\t'));
    std::array<int, kMainCount + 1> byMatches{};
    TCurrency profit = 0;
    // Stakes are listed pass by pass: passes are numbered from 1 and each one scans all stakes for
    // its own, so a stake whose pass has no offset is not listed. Example: offsets {5, 4} print
    // headers for passes 1 and 2 with the draw numbers that follow those offsets.
    for (size_t p = 0; p < result.offsets.size(); ++p) {
        const int pass = static_cast<int>(p) + 1;
        if (test)
            printOut(fmt(tr("=== Проход %d: смещение %d, тираж %d ==="), pass, result.offsets[p],
                         ws.archive().NextDrawNumber(result.offsets[p])));
        for (const ScriptStakeMade& made : result.stakes) {
            if (made.pass != pass)
                continue;
            QStringList cells{QString::number(made.drawNumber), CombText(made.numbers)};
            if (test)
                cells << (made.checked ? QString::number(made.matches) : QStringLiteral("-"));
            cells << made.comment;
            printOut(cells.join(u'\t'));
            // Only checked stakes with 0 to kMainCount matches enter the histogram; profit sums
            // every listed stake and is printed for a test only.
            if (made.checked && made.matches >= 0 && made.matches <= kMainCount)
                ++byMatches[static_cast<size_t>(made.matches)];
            profit += made.profit;
        }
    }
    // The stake count is result.stakesMade as the engine reports it, not the number of rows
    // listed.
    printOut(fmt(tr("Ставок: %d"), result.stakesMade));
    if (test) {
        for (int m = 0; m <= kMainCount; ++m)
            printOut(fmt(tr("Совпадений %d: %d"), m, byMatches[static_cast<size_t>(m)]));
        printOut(fmt(tr("Прибыль: %s"), stakeProfitText(profit)));
        // A non-empty survival report follows the counts after an empty line, in its text form.
        if (!result.survival.empty()) {
            printOut(QString());
            printOut(result.survival.text());
        }
    }
    // The log path is named only when the engine reports one.
    if (!result.logPath.isEmpty())
        printOut(fmt(tr("Журнал: %s"), QDir::toNativeSeparators(result.logPath)));
    return result.failed || host.failed() ? 1 : 0;
}

// A table as the window exports it, with the parameters the settings file
// remembers for it (or those of an ".exp" file).
int exportTable(Workspace& ws, const CliHost& host, const QStringList& words)
{
    const QString out = textOption(words, QStringLiteral("--out"));
    const QString kind = words.value(1);
    // out is required, --params needs a value when given, the kind must be one of the four, and
    // combs and stat need their file or code in words[2].
    if (out.isEmpty() || (words.contains(QStringLiteral("--params")) && textOption(words, QStringLiteral("--params")).isEmpty())
        || !QStringList{QStringLiteral("draws"), QStringLiteral("combs"), QStringLiteral("stat"), QStringLiteral("stakes")}
                .contains(kind)
        || ((kind == QStringLiteral("combs") || kind == QStringLiteral("stat"))
            && (words.size() < 3 || words[2].startsWith(QStringLiteral("--"))))) {
        printErr(QString::fromUtf8(kUsage));
        return 2;
    }
    ws.loadEngineSettings();
    ws.rebuildRegistry();
    // Every kind loads the archive; the hold is taken only when the workbook lands in the data
    // directory.
    if (host.failed() || (insideDataDir(ws, out) && !ws.holdDataDir()) || !ws.loadArchive())
        return 1;
    // stat and stakes are declared outside the branches because the cell lambdas capture them by
    // reference; they, archive and list must outlive exportTableToXlsx.
    ExportTable table;
    StatTable stat;
    std::vector<StakeRecord> stakes;
    if (kind == QStringLiteral("draws")) {
        const DrawArchive& archive = ws.archive();
        // Each kind fills the same ExportTable: a name, a caption, headings, a row count and a
        // cell function giving the text by row and column.
        table.name = QStringLiteral("lvDraws");
        table.caption = tr("Архив тиражей");
        table.headings = drawsColumnCaptions();
        table.rows = static_cast<size_t>(archive.count());
        table.cell = [&archive](size_t row, int column) {
            return drawsCellText(archive.drawAtRow(static_cast<int>(row)), column, false);
        };
    } else if (kind == QStringLiteral("combs")) {
        ws.combs().reserveFullSet();
        if (!ws.combs().openFile(words[2]))
            return 1;
        const CombList& list = ws.combs().list();
        table.name = QStringLiteral("lvCombs");
        table.caption = tr("Комбинации");
        table.headings = combsColumnCaptions();
        table.rows = list.count();
        // combsCellText receives the row index along with the combination.
        table.cell = [&list](size_t row, int column) { return combsCellText(list[row], row, column); };
    } else if (kind == QStringLiteral("stat")) {
        // stat checks the window and offset as the stat command does, with the same message and
        // exit 2.
        const std::optional<int> window = intOption(words, QStringLiteral("--window"), 1000);
        const std::optional<int> offset = intOption(words, QStringLiteral("--offset"), 0);
        if (!window || !offset || *window < 1 || *offset < 0) {
            printErr(tr("Некорректное значение параметра --window или --offset"));
            return 2;
        }
        const int index = methodIndex(ws, words[2]);
        if (index < 0 || !offsetInArchive(ws, *offset))
            return 1;
        try {
            stat = computeStatTable(ws.statList(), index, *window, *offset, words.contains(QStringLiteral("--sorted")),
                                    nullptr);
        } catch (const std::exception& e) {
            printErr(errorText(e));
            return 1;
        }
        table.name = QStringLiteral("lvDrawsStat");
        table.caption = tr("Статистика");
        for (int c = 0; c < StatTable::kColumnCount; ++c)
            table.headings.append(StatTable::columnCaption(c));
        table.rows = static_cast<size_t>(stat.rowCount());
        table.cell = [&stat](size_t row, int column) { return stat.cell(static_cast<int>(row), column); };
    } else {
        // stakes is a read-only open, and every record, separators included, is copied into the
        // local vector first.
        if (!ws.openStakesForReading())
            return 1;
        for (int i = 0; i < ws.stakes().count(); ++i)
            stakes.push_back(ws.stakes().record(i));
        table.name = QStringLiteral("sgStakes");
        table.caption = tr("Ставки");
        table.headings = stakesColumnCaptions();
        table.rows = stakes.size();
        table.cell = [&stakes](size_t row, int column) { return stakesCellText(stakes[row], column); };
    }
    try {
        // The parameters start from what initialExportParams gives for the table from the
        // settings, and a --params file is loaded over them; any throw from these or from writing
        // the workbook ends the command with its text and 1.
        ExportParams params = initialExportParams(table, ws.settings());
        if (words.contains(QStringLiteral("--params")))
            loadExportParamsFile(textOption(words, QStringLiteral("--params")), table, params);
        exportTableToXlsx(table, params, out);
    } catch (const std::exception& e) {
        printErr(errorText(e));
        return 1;
    }
    printOut(tr("Записано строк: %1").arg(table.rows));
    return 0;
}

// The filter dialog's checks on a description, then its variants.
int checkFilter(Workspace& ws, const QString& text)
{
    // At most this many variants are listed; the count line always gives the full number.
    constexpr uint64_t kShownVariants = 1000;
    const TStatList& list = ws.statList();
    const TFilterItem item = ParseFilterItem(text, list);
    // An item that parses as inactive is reported as an empty description.
    if (!item.active) {
        printErr(tr("Пустое описание фильтра"));
        return 1;
    }
    if (item.method < 0) {
        printErr(fmt(tr("Неизвестный метод расчета статистики: \"%s\""), item.methodText));
        return 1;
    }
    // checkFilterItem runs the dialog's checks; its message uses \r for line breaks, turned into
    // \n.
    if (const std::optional<FilterCheckFailure> failure = checkFilterItem(item, list)) {
        printErr(QString(failure->message).replace(u'\r', u'\n'));
        return 1;
    }
    // The variants are enumerated from the single item; the canonical text is printed first, then
    // the count.
    const FilterVariants variants({item}, list);
    printOut(FilterItemText(item, list));
    printOut(fmt(tr("Вариантов: %d"), static_cast<int64_t>(variants.count())));
    // Example: 1500 variants list the first 1000, followed by a line for the other 500.
    for (uint64_t i = 0; i < variants.count() && i < kShownVariants; ++i)
        printOut(VariantText(variants.at(i), list));
    if (variants.count() > kShownVariants)
        printOut(fmt(tr("... и еще %d"), static_cast<int64_t>(variants.count() - kShownVariants)));
    return 0;
}

int runCommand(const QStringList& arguments)
{
    const QStringList words = commandWords(arguments);
    // No words prints the usage and exits 2, while help or --help prints it and exits 0; both go
    // to standard output.
    if (words.isEmpty() || words[0] == QStringLiteral("--help") || words[0] == QStringLiteral("help")) {
        printOut(QString::fromUtf8(kUsage));
        return words.isEmpty() ? 2 : 0;
    }
    QString dataDir;
    try {
        // prepareDataDir sees every argument after the program name, the data-directory option
        // included; an Error from it ends the command with its text and 1.
        dataDir = prepareDataDir(arguments.mid(1));
    } catch (const Error& e) {
        printErr(e.text());
        return 1;
    }
    // One host and one workspace serve the whole command, and host.failed() is how later steps
    // learn of a failure reported through the host.
    CliHost host;
    Workspace ws(dataDir, host);
    // methods, stat and prefetch all need the settings and the registry. The method list and the
    // help pages need nothing more, prefetch loads no archive, and stat loads it; any other
    // methods form falls through to the usage text at the end.
    if (words[0] == QStringLiteral("methods") || words[0] == QStringLiteral("stat")
        || words[0] == QStringLiteral("prefetch")) {
        ws.loadEngineSettings();
        ws.rebuildRegistry();
        if (host.failed())
            return 1;
        if (words[0] == QStringLiteral("methods") && words.size() == 1)
            return listMethods(ws);
        if (words[0] == QStringLiteral("methods") && words.size() == 3 && words[1] == QStringLiteral("help")) {
            printOut(fmt(tr("Записано страниц: %d"), writeMethodHelpPages(ws.statList(), words[2])));
            return 0;
        }
        if (words[0] == QStringLiteral("prefetch"))
            return buildPrefetch(ws, words);
        if (!ws.loadArchive())
            return 1;
        if (words[0] == QStringLiteral("stat"))
            return printStat(ws, host, words);
    }
    // week and graph are tested before the general view branch: week needs only the archive, graph
    // the registry as well. All other view forms, and info, take the settings, the registry and
    // the archive.
    if (words[0] == QStringLiteral("view") && words.size() >= 2
        && (words[1] == QStringLiteral("week") || words[1] == QStringLiteral("graph"))) {
        if (words[1] == QStringLiteral("graph")) {
            ws.loadEngineSettings();
            ws.rebuildRegistry();
            if (host.failed())
                return 1;
        }
        if (!ws.loadArchive())
            return 1;
        return words[1] == QStringLiteral("week") ? printWeekView(ws, words) : printDrawGraph(ws, words);
    }
    // repeats and sums-distribution need only the archive.
    if (words[0] == QStringLiteral("repeats") || words[0] == QStringLiteral("sums-distribution")) {
        if (!ws.loadArchive())
            return 1;
        return words[0] == QStringLiteral("repeats") ? printRepeats(ws, words) : printSumsDistribution(ws, words);
    }
    if (words[0] == QStringLiteral("view") || words[0] == QStringLiteral("info")) {
        ws.loadEngineSettings();
        ws.rebuildRegistry();
        if (host.failed() || !ws.loadArchive())
            return 1;
        return words[0] == QStringLiteral("view") ? viewCommand(ws, words) : infoCommand(ws, words);
    }
    // combs generate loads no settings; other combs forms reach the usage text.
    if (words[0] == QStringLiteral("combs") && words.size() >= 2 && words[1] == QStringLiteral("generate"))
        return generateCombs(ws, words);
    if (words[0] == QStringLiteral("filter")) {
        ws.loadEngineSettings();
        ws.rebuildRegistry();
        if (host.failed())
            return 1;
        // filter check needs only the registry, while the filtering itself also needs the archive.
        if (words.size() == 3 && words[1] == QStringLiteral("check"))
            return checkFilter(ws, words[2]);
        if (!ws.loadArchive())
            return 1;
        return filterCombs(ws, host, words);
    }
    if (words[0] == QStringLiteral("stakes"))
        return stakesCommand(ws, host, words);
    if (words[0] == QStringLiteral("ratings"))
        return ratingsCommand(ws, host, words);
    if (words[0] == QStringLiteral("tables"))
        return tablesCommand(ws, host, words);
    if (words[0] == QStringLiteral("download"))
        return downloadDraws(ws, host, words);
    if (words[0] == QStringLiteral("catalogue"))
        return catalogueCommand(ws, host, words);
    if (words[0] == QStringLiteral("systems"))
        return systemsCommand(ws, host, words);
    if (words[0] == QStringLiteral("update"))
        return updateCommand(ws, host, words);
    if (words[0] == QStringLiteral("export"))
        return exportTable(ws, host, words);
    if (words[0] == QStringLiteral("script")) {
        if (words.size() >= 2 && (words[1] == QStringLiteral("run") || words[1] == QStringLiteral("test")))
            return runScript(ws, host, words);
        return showScript(ws, host, words);
    }
    if (words[0] == QStringLiteral("draws")) {
        // The import reads the archive under the hold, so that no other
        // writer replaces it between the read and the save.
        const bool importing = words.size() == 3 && words[1] == QStringLiteral("import");
        // An export into the data directory takes the hold, an export elsewhere does not. The
        // archive is loaded for every draws form before the form is recognised, so an unknown form
        // still reads it before the usage text.
        const bool exportingHere =
            words.size() == 3 && words[1] == QStringLiteral("export") && insideDataDir(ws, words[2]);
        if (((importing || exportingHere) && !ws.holdDataDir()) || !ws.loadArchive())
            return 1;
        if (words.size() == 1)
            return listDraws(ws);
        if (importing) {
            auto result = ws.importDrawsCsv(words[2], false);
            // A host failure after the import also gives exit 1, and the counts are then not
            // printed.
            if (!result || host.failed())
                return 1;
            printOut(tr("Добавлено тиражей: %1, пропущено строк: %2").arg(result->added).arg(result->skipped));
            return 0;
        }
        if (words.size() == 3 && words[1] == QStringLiteral("export")) {
            auto written = ws.exportDrawsCsv(words[2]);
            // exportDrawsCsv gives the number of draws written, or no value on failure.
            if (!written)
                return 1;
            printOut(tr("Записано тиражей: %1").arg(*written));
            return 0;
        }
    }
    // Anything not matched above, including a known command with an unknown form, gets the usage
    // text on standard error and exit 2.
    printErr(QString::fromUtf8(kUsage));
    return 2;
}

}  // namespace

int runCli(const QStringList& arguments)
{
    // The last line of defence: whatever a damaged file makes a reader
    // throw past its command ends the command with its text, never the
    // process with an abort.
    try {
        return runCommand(arguments);
    } catch (const std::exception& e) {
        printErr(errorText(e));
        return 1;
    }
}

}  // namespace zircon
