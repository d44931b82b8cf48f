// The rating of the filter sets. Reading it takes no hold and writes
// nothing (a journal a killed run left is counted in memory); counting it again rewrites the file under the hold, like the
// window.
#include <QFileInfo>

#include "cli/CliHost.h"
#include "cli/CommandArguments.h"
#include "cli/CommandGroups.h"
#include "cli/CommandSupport.h"
#include "core/Error.h"
#include "core/Format.h"
#include "core/Tr.h"
#include "scripts/ScriptFile.h"
#include "shell/Workspace.h"
#include "stakes/RatingsCsv.h"

namespace zircon {
namespace {

using namespace Qt::StringLiterals;

// The translated message uses "\r" as its line break; these become "\n" on the terminal.
QString ratingsReadError(const std::exception& e)
{
    return fmt(tr("Ошибка чтения файла рейтинга!\r\r%s"), errorText(e)).replace(u'\r', u'\n');
}

class RatingsList : public Command {
public:
    RatingsList()
    {
        name = u"ratings"_s;
        summary = u"list the rating with every column, tab-separated"_s;
        options = {{u"sort"_s, u"COLUMN"_s, u"sort by a column: its number (from 0) or its caption"_s},
                   {u"desc"_s, {}, u"sort in descending order"_s}};
    }

    int execute(CommandContext& c) const override
    {
        Workspace& ws = c.ws;
        const QStringList captions = ratingColumnCaptions();
        int column = -1;
        // --sort takes a number or a caption. "3" gives column 3; a caption gives its index; an
        // unknown caption gives -1. Both that and a number outside 0..kRatingColumns-1 are
        // refused. A number is tried first, so a caption made only of digits is read as a number.
        if (c.args.isSet(u"sort"_s)) {
            const QString sortName = c.args.value(u"sort"_s);
            bool isNumber = false;
            const int n = sortName.toInt(&isNumber);
            column = isNumber ? n : static_cast<int>(captions.indexOf(sortName));
            if (column < 0 || column >= kRatingColumns)
                return c.args.refuse(tr("Нет столбца рейтинга \"%1\"").arg(sortName));
        }
        Ratings ratings;
        int exitCode = kExitDone;
        try {
            // A read that fails partway keeps the rows read before the damage. These are still
            // listed, but the exit code is a failure.
            ws.readCountedRatings(ratings);
        } catch (const std::exception& e) {
            // The rows read before the damage still list.
            printErr(ratingsReadError(e));
            exitCode = kExitFailed;
        }
        // The sort runs on the rows that were read, in the workspace's efficiency mode.
        if (column >= 0)
            ratings.sort(column, c.args.isSet(u"desc"_s), ws.ratingsEffMode());
        printOut(captions.join(u'\t'));
        // The adjusted values are computed after the sort, one per row, so adjusted[i] belongs to
        // row i as it is printed.
        const std::vector<double> adjusted = ratingAdjustedP3(ratings.rows());
        // The level is read once from the stored window state and used for every row.
        const double level = storedSignificanceLevel(ws);
        for (size_t i = 0; i < ratings.rows().size(); ++i) {
            QStringList cells;
            for (int col = 0; col < kRatingColumns; ++col)
                cells.append(ratingCellText(ratings.rows()[i], col, ws.ratingsEffMode(), {adjusted[i], level}));
            printOut(cells.join(u'\t'));
        }
        return exitCode;
    }
};

class RatingsRefresh : public Command {
public:
    RatingsRefresh()
    {
        name = u"ratings refresh"_s;
        summary = u"count the rating again from the checked stakes of the stakes file"_s;
        needs = NeedSettings | NeedStakesFile;
    }

    int execute(CommandContext& c) const override
    {
        // A false result and any error already reported through the host both give a failure.
        if (!c.ws.recomputeRatings(false) || c.host.failed())
            return kExitFailed;
        printOut(tr("Строк рейтинга: %1").arg(c.ws.ratings().count()));
        return kExitDone;
    }
};

class RatingsExport : public Command {
public:
    RatingsExport()
    {
        name = u"ratings export"_s;
        summary = u"write the rating as a CSV file"_s;
        arguments = {{u"FILE.csv"_s, u"the CSV file written"_s}};
    }

    int execute(CommandContext& c) const override
    {
        const QString file = c.args.positional(0);
        Ratings ratings;
        // Unlike the listing, a failed read ends the command, so no CSV is written from a partial
        // rating.
        try {
            c.ws.readCountedRatings(ratings);
        } catch (const std::exception& e) {
            printErr(ratingsReadError(e));
            return kExitFailed;
        }
        try {
            exportRatingsCsv(ratings, file, storedSignificanceLevel(c.ws));
        } catch (const std::exception& e) {
            printErr(fmt(tr("Ошибка экспорта рейтинга в файл \"%s\"!\r\r%s"), file, errorText(e)).replace(u'\r', u'\n'));
            return kExitFailed;
        }
        printOut(tr("Строк рейтинга: %1").arg(ratings.count()));
        return kExitDone;
    }
};

// Rows of the rating, numbered from 1 in the file's order, as script lines
// appended to a script file; a row that gives no line is told and left out.
class RatingsToScript : public Command {
public:
    RatingsToScript()
    {
        name = u"ratings to-script"_s;
        summary = u"append the script lines built from these rows to a script file"_s;
        arguments = {{u"ROW"_s, u"a row of the rating, numbered from 1 in the rating's order"_s, CommandArgument::Arity::OneOrMore, ValueKind::Integer}};
        options = {{u"script"_s, u"FILE.lsc"_s, u"the script file the lines are appended to"_s, ValueKind::Text, true}};
        needs = NeedRegistry;
    }

    int execute(CommandContext& c) const override
    {
        Workspace& ws = c.ws;
        std::vector<int> rows;
        // Every row is parsed and checked against 1 before the rating is read. Rows are stored
        // from zero: "3" becomes index 2.
        for (qsizetype i = 0; i < c.args.positionalCount(); ++i) {
            int row = 0;
            if (!c.args.readPositionalInt(i, row))
                return kExitBadArguments;
            if (row < 1)
                return c.args.refuse(tr("Нет строки рейтинга %1").arg(row));
            rows.push_back(row - 1);
        }
        // --script is checked before the rating is read, so a missing file name costs no read.
        const QString scriptPath = c.args.value(u"script"_s);
        if (scriptPath.isEmpty())
            return c.args.refuse(tr("Не указан файл --script"));
        try {
            // The rating is read into the workspace's own ratings, because ratingScriptLines takes
            // its rows from there.
            ws.readCountedRatings(ws.ratings());
        } catch (const std::exception& e) {
            printErr(ratingsReadError(e));
            return kExitFailed;
        }
        // The upper bound is known only once the rating is read; the message gives the row number
        // back counted from 1.
        for (int row : rows) {
            if (row >= ws.ratings().count()) {
                printErr(tr("Нет строки рейтинга %1").arg(row + 1));
                return kExitBadArguments;
            }
        }
        const QStringList made = ws.ratingScriptLines(rows);
        QStringList lines;
        // An existing script keeps its lines and the new ones are appended; a missing file starts
        // empty.
        if (QFileInfo::exists(scriptPath)) {
            try {
                lines = readScriptFile(scriptPath).lines;
            } catch (const std::exception& e) {
                printErr(fmt(tr("Ошибка чтения файла \"%s\"!\r\r%s"), scriptPath, errorText(e)).replace(u'\r', u'\n'));
                return kExitFailed;
            }
        }
        lines += made;
        // When no line was made, nothing is written, so a missing script file is not created
        // empty.
        if (!made.isEmpty()) {
            try {
                writeScriptFile(scriptPath, lines);
            } catch (const std::exception& e) {
                printErr(fmt(tr("Ошибка записи в файл \"%s\"!\r\r%s"), scriptPath, errorText(e)).replace(u'\r', u'\n'));
                return kExitFailed;
            }
        }
        printOut(tr("Добавлено строк: %1").arg(made.size()));
        // Success needs a line for every row: three rows giving two lines prints 2 and exits with
        // a failure.
        return made.size() == qsizetype(rows.size()) && !c.host.failed() ? kExitDone : kExitFailed;
    }
};

}  // namespace

// The rating commands are listed in this order.
void addRatingsCommands(CommandList& list)
{
    list.push_back(std::make_unique<RatingsList>());
    list.push_back(std::make_unique<RatingsRefresh>());
    list.push_back(std::make_unique<RatingsExport>());
    list.push_back(std::make_unique<RatingsToScript>());
}

}  // namespace zircon
