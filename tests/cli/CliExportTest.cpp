/*
 * Runs the export command against a directory holding the shipped archive, then opens the produced
 * .xlsx as a zip to inspect sheet1.xml and workbook.xml. One test builds an .exp parameter file
 * with IniFile and checks the title, the renamed heading with its escaped semicolon, the newest
 * draw in row 4, the dropped date column and the sheet name. The other checks that a combination
 * list too long for a sheet is refused, with no file left. It also checks that three incomplete
 * export commands end with code 2, and a stat export naming an unknown method ends with 1.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "core/IniFile.h"
#include "support/CliRun.h"
#include "support/TempDir.h"
#include "support/ZipReader.h"

using zircon::test::CliRun;
using zircon::test::runCli;
using zircon::test::TempDir;
using zircon::test::testDataPath;

namespace {

void archiveIn(const TempDir& dir)
{
    const QString to = dir.copyArchive();
}

// Returns an empty string when the book has no sheet1.xml, so the caller's emptiness assertion
// catches a missing sheet.
QString sheetXml(const QString& book)
{
    const auto zip = zircon::test::readZip(book);
    const auto it = zip.find(QStringLiteral("xl/worksheets/sheet1.xml"));
    return it == zip.end() ? QString() : QString::fromUtf8(it->second);
}

}  // namespace

// The draws with the parameters of an ".exp" file: the number column under
// another heading, the date column left out, the sheet named by the file.
TEST(CliExport, DrawsWithAParameterFile)
{
    TempDir dir;
    archiveIn(dir);
    // Parameter files are settings files, in Windows-1251 like the others.
    zircon::IniFile exp;
    const QString section = QStringLiteral("EXPORT_EXCEL_FORMMAIN.LVDRAWS");
    exp.writeString(section, u"Title", QStringLiteral("Мои тиражи"));
    exp.writeString(section, u"SheetName", QStringLiteral("Лист;1"));
    exp.writeBool(section, u"ShowCreateTime", false);
    // The backslash escapes the semicolon inside the heading, so cell A3 shows "Номер;тиража".
    exp.writeString(section, u"Item_0", QStringLiteral("0;Тираж;Номер\\;тиража;-1;1;12.00"));
    exp.writeString(section, u"Item_1", QStringLiteral("8;Дата тиража;Дата тиража;0;0;12.00"));
    dir.write(QStringLiteral("mine.exp"), exp.serialize());
    const QString book = dir.file(QStringLiteral("draws.xlsx"));
    const CliRun r = runCli(dir, {QStringLiteral("export"), QStringLiteral("draws"), QStringLiteral("--out"), book,
                                  QStringLiteral("--params"), dir.file(QStringLiteral("mine.exp"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 1241 rows are written, and A4 holds 1241, the newest draw.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("Записано строк: 1241"));
    const QString sheet = sheetXml(book);
    ASSERT_FALSE(sheet.isEmpty());
    // Title in row 1, the heading in row 3 (no notes, no time line), the
    // newest draw first in row 4.
    auto cell = [&](const char* ref) {
        // Captures the content of the first cell with that reference, for example A1; the
        // non-greedy match stops at the cell's own end tag.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*>(.*?)</c>").arg(QString::fromUtf8(ref)));
        return re.match(sheet).captured(1);
    };
    EXPECT_TRUE(cell("A1").contains(QStringLiteral("<t>Мои тиражи</t>")));
    EXPECT_TRUE(cell("A3").contains(QStringLiteral("<t>Номер;тиража</t>")));
    EXPECT_EQ(cell("A4"), QStringLiteral("<v>1241</v>"));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<t>Дата тиража</t>"))) << "the date column is left out";
    const auto zip = zircon::test::readZip(book);
    // The sheet name keeps its semicolon in workbook.xml.
    EXPECT_TRUE(QString::fromUtf8(zip.at(QStringLiteral("xl/workbook.xml"))).contains(QStringLiteral("name=\"Лист;1\"")));
}

TEST(CliExport, WhatASheetCannotHoldAndBadCommandsAreRefused)
{
    TempDir dir;
    archiveIn(dir);
    const QString book = dir.file(QStringLiteral("out.xlsx"));
    // Generates the full set of combinations. Exporting it must fail with code 1, name the
    // 1048576-row limit, point to CSV and leave no book behind.
    const CliRun gen = runCli(dir, {QStringLiteral("combs"), QStringLiteral("generate"), QStringLiteral("--out"),
                                    dir.file(QStringLiteral("full.lcv"))});
    ASSERT_EQ(gen.exitCode, 0) << gen.err.toStdString();
    const CliRun full = runCli(dir, {QStringLiteral("export"), QStringLiteral("combs"), dir.file(QStringLiteral("full.lcv")),
                                     QStringLiteral("--out"), book});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(QStringLiteral("не более 1048576 строк"))) << full.err.toStdString();
    EXPECT_TRUE(full.err.contains(QStringLiteral("CSV")));
    EXPECT_FALSE(QFile::exists(book));
    // Each of these ends with code 2, unlike the unknown method below, which ends with 1.
    for (const QStringList& args : {QStringList{QStringLiteral("export"), QStringLiteral("draws")},
                                    QStringList{QStringLiteral("export"), QStringLiteral("ratings"), QStringLiteral("--out"), book},
                                    QStringList{QStringLiteral("export"), QStringLiteral("stat"), QStringLiteral("--out"), book}}) {
        const CliRun r = runCli(dir, args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
    }
    const CliRun unknown = runCli(dir, {QStringLiteral("export"), QStringLiteral("stat"), QStringLiteral("NOSUCH"),
                                        QStringLiteral("--out"), book});
    EXPECT_EQ(unknown.exitCode, 1);
}
