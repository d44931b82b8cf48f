// The workbook read back without the program's code: the zip members
// unpacked with zlib, the sheet, styles and workbook XML read as XML.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>

#include "core/Error.h"
#include "core/Languages.h"
#include "core/XlsxWorkbook.h"
#include "support/TempDir.h"
#include "support/ZipReader.h"

using namespace zircon;
using zircon::test::TempDir;

namespace {

// One cell as found in the sheet XML. The style is the index from its s attribute, or 0 when the
// attribute is absent.
struct Cell {
    QString type;   // "n" for a number (the attribute is absent), "inlineStr", ...
    QString value;  // the number or the text
    int style = 0;
};

// What readBook collects from one workbook: enough for the tests to check texts, number types,
// fonts, alignments, widths, the sheet name and the orientation.
struct Book {
    std::map<QString, Cell> cells;  // by reference ("A1")
    std::map<int, double> widths;   // by column from 1
    QString sheetName;
    QString orientation;
    std::vector<std::pair<int, QString>> xfs;  // font id and horizontal alignment of each style
    std::vector<std::tuple<double, bool, bool>> fonts;  // size, bold, italic
};

// Reads the three XML members in turn. In the sheet, each c element opens a cell under its
// reference, and the v or t text that follows is stored on it, so number cells and inline strings
// both get a value. In the styles, xf entries are counted only inside cellXfs, the list a cell's s
// attribute indexes. Fonts are recorded in order, so an xf's fontId indexes them.
Book readBook(const QString& path)
{
    Book b;
    const auto zip = zircon::test::readZip(path);
    {
        QXmlStreamReader x(zip.at(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            if (x.name() == u"c") {
                ref = a.value(QStringLiteral("r")).toString();
                Cell c;
                // A cell without a t attribute holds a number in this format, so "n" is filled in
                // to keep the type check uniform.
                c.type = a.hasAttribute(QStringLiteral("t")) ? a.value(QStringLiteral("t")).toString() : QStringLiteral("n");
                c.style = a.value(QStringLiteral("s")).toInt();
                b.cells[ref] = c;
            } else if (x.name() == u"v" || x.name() == u"t") {
                // ref still holds the last cell opened, which is the one this value belongs to.
                b.cells[ref].value = x.readElementText();
            } else if (x.name() == u"col") {
                // A col element can span several columns, and each column in min..max gets the
                // same width.
                for (int i = a.value(QStringLiteral("min")).toInt(); i <= a.value(QStringLiteral("max")).toInt(); ++i)
                    b.widths[i] = a.value(QStringLiteral("width")).toDouble();
            } else if (x.name() == u"pageSetup") {
                b.orientation = a.value(QStringLiteral("orientation")).toString();
            }
        }
    }
    {
        QXmlStreamReader x(zip.at(QStringLiteral("xl/workbook.xml")));
        // Only one sheet is written, so the last sheet element's name is the sheet's name.
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                b.sheetName = x.attributes().value(QStringLiteral("name")).toString();
    }
    {
        QXmlStreamReader x(zip.at(QStringLiteral("xl/styles.xml")));
        bool inXfs = false, inFonts = false;
        while (!x.atEnd()) {
            x.readNext();
            // End tags are checked before the start-tag test below skips them, so leaving cellXfs
            // or fonts stops the collection.
            if (x.isEndElement() && x.name() == u"cellXfs")
                inXfs = false;
            if (x.isEndElement() && x.name() == u"fonts")
                inFonts = false;
            if (!x.isStartElement())
                continue;
            if (x.name() == u"cellXfs")
                inXfs = true;
            else if (x.name() == u"fonts")
                inFonts = true;
            else if (inXfs && x.name() == u"xf")
                b.xfs.emplace_back(x.attributes().value(QStringLiteral("fontId")).toInt(), QString());
            else if (inXfs && x.name() == u"alignment" && !b.xfs.empty())
                b.xfs.back().second = x.attributes().value(QStringLiteral("horizontal")).toString();
            else if (inFonts && x.name() == u"font")
                b.fonts.emplace_back(0.0, false, false);
            else if (inFonts && x.name() == u"sz" && !b.fonts.empty())
                std::get<0>(b.fonts.back()) = x.attributes().value(QStringLiteral("val")).toDouble();
            else if (inFonts && x.name() == u"b" && !b.fonts.empty())
                std::get<1>(b.fonts.back()) = true;
            else if (inFonts && x.name() == u"i" && !b.fonts.empty())
                std::get<2>(b.fonts.back()) = true;
        }
    }
    return b;
}

// Three rows of four source columns. Column 2 holds formula-like texts, and column 3 a negative
// number, a decimal and an exponent form. The third row starts with a leading-zero number and an
// empty text: the cases the type rules must tell apart.
const std::vector<std::vector<QString>> kRows{
    {QStringLiteral("1241"), QStringLiteral("3;16;29;61;69"), QStringLiteral("=SUM(A1)"), QStringLiteral("-2")},
    {QStringLiteral("1240"), QStringLiteral("8;23;25;40;53"), QStringLiteral("+3"), QStringLiteral("0.25")},
    {QStringLiteral("07"), QString(), QStringLiteral("@x"), QStringLiteral("1e5")},
};

XlsxExport sample()
{
    XlsxExport e;
    // The fourth text is the sheet name; the first test expects it to come back with its colon
    // dropped.
    e.params.sheet = {QStringLiteral("Архив тиражей"), QStringLiteral("для проверки"), true,
                      QStringLiteral("Архив: тиражи"), 2, 10, true};
    // Widths are in pixels; 4000 is wider than a sheet column may be.
    e.params.fields = exportFieldsOf({QStringLiteral("Тираж"), QStringLiteral("Числа"), QStringLiteral("Текст"),
                                      QStringLiteral("Отклонение")},
                                     {80, 160, 40, 4000}, {AlignRight, AlignLeft, AlignCentre, AlignRight});
    e.params.fields[1].caption = QStringLiteral("Числа тиража");
    e.params.fields[2].exported = false;  // left out: the sheet gets columns 0, 1, 3
    e.topLine = QStringLiteral("верхняя строка");
    e.created = QDateTime(QDate(2026, 12, 13), QTime(8, 30));
    e.rows = kRows.size();
    // The callback is indexed by source column, so with column 2 left out, columns 0, 1 and 3 are
    // asked for and written as A, B and C.
    e.cell = [](size_t r, int c) { return kRows[r][static_cast<size_t>(c)]; };
    return e;
}

}  // namespace

TEST(XlsxWorkbook, TheSheetHoldsWhatTheParametersSay)
{
    TempDir dir;
    XlsxExport e = sample();
    const QString path = dir.file(QStringLiteral("out.xlsx"));
    // The file is then read only through the zip and XML reading above.
    writeXlsxWorkbook(path, e);
    const Book b = readBook(path);
    EXPECT_EQ(b.sheetName, QStringLiteral("Архив тиражи"));
    EXPECT_EQ(b.orientation, QStringLiteral("landscape"));
    // Top line, title, notes and time in rows 1, 3, 4, 5; the heading in 7.
    ASSERT_EQ(xlsxFirstDataRow(e), 7u);
    EXPECT_EQ(b.cells.at(QStringLiteral("A1")).value, QStringLiteral("верхняя строка"));
    EXPECT_EQ(b.cells.at(QStringLiteral("A3")).value, QStringLiteral("Архив тиражей"));
    EXPECT_EQ(b.cells.at(QStringLiteral("A4")).value, QStringLiteral("для проверки"));
    // The time cell holds exactly the text exportCreatedText returns for the creation time.
    EXPECT_EQ(b.cells.at(QStringLiteral("A5")).value, exportCreatedText(e.created));
    EXPECT_TRUE(b.cells.at(QStringLiteral("A5")).value.startsWith(QStringLiteral("Отчет построен: ")));
    EXPECT_EQ(b.cells.at(QStringLiteral("A7")).value, QStringLiteral("Тираж"));
    EXPECT_EQ(b.cells.at(QStringLiteral("B7")).value, QStringLiteral("Числа тиража"));
    EXPECT_EQ(b.cells.at(QStringLiteral("C7")).value, QStringLiteral("Отклонение"));
    // Source column 3 is written as C, so D has no heading.
    EXPECT_EQ(b.cells.count(QStringLiteral("D7")), 0u) << "the unexported column takes no place";
    // Fonts: the title four points above the base and bold, the top line
    // two below and italic.
    auto font = [&](const char* ref) { return b.fonts.at(size_t(b.xfs.at(size_t(b.cells.at(QString::fromUtf8(ref)).style)).first)); };
    EXPECT_EQ(font("A3"), std::make_tuple(14.0, true, false));
    EXPECT_EQ(font("A1"), std::make_tuple(8.0, false, true));
    EXPECT_EQ(font("B8"), std::make_tuple(10.0, false, false));
    // Cells: plain decimals are numbers, the rest strings, never formulas.
    struct Expect {
        const char* ref;
        bool number;
        const char* value;
    };
    // C8 holds "-2" from source column 3 of the first row; "07" stays a text because of its
    // leading zero.
    const Expect cells[] = {{"A8", true, "1241"}, {"B8", false, "3;16;29;61;69"}, {"C8", true, "-2"},
                            {"C9", true, "0.25"}, {"A10", false, "07"}};
    for (const Expect& c : cells) {
        const Cell& cell = b.cells.at(QString::fromUtf8(c.ref));
        EXPECT_EQ(cell.type == QStringLiteral("n"), c.number) << c.ref;
        EXPECT_EQ(cell.value, QString::fromUtf8(c.value)) << c.ref;
    }
    EXPECT_EQ(b.cells.count(QStringLiteral("B10")), 0u) << "an empty text writes no cell";
    // Alignments and widths of the exported columns (the library adds its
    // padding to a width, so it is compared from below).
    EXPECT_EQ(b.xfs.at(size_t(b.cells.at(QStringLiteral("A8")).style)).second, QStringLiteral("right"));
    EXPECT_EQ(b.xfs.at(size_t(b.cells.at(QStringLiteral("B8")).style)).second, QStringLiteral("left"));
    // A7 is a heading, and it is centred although column A's data is right-aligned.
    EXPECT_EQ(b.xfs.at(size_t(b.cells.at(QStringLiteral("A7")).style)).second, QStringLiteral("center"));
    // 80 and 160 pixels come back within 1 of 10 and 20.
    EXPECT_NEAR(b.widths.at(1), 10.0, 1.0);
    EXPECT_NEAR(b.widths.at(2), 20.0, 1.0);
    EXPECT_NEAR(b.widths.at(3), 255.0, 1.0) << "4000 pixels are clamped to the widest column";
}

// The top line is two points below the base, but never below one point.
// The report's date speaks the interface language, whatever locale the
// process was started under.
TEST(XlsxWorkbook, TheReportDateIsInTheInterfaceLanguage)
{
    // The default locale and the current language are saved so that both can be put back before
    // any check runs.
    const QLocale before;
    const int language = currentLanguage();
    // A US English default locale shows that the date text does not follow the process locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 30));
    setCurrentLanguage(kBaseLanguage);
    // kBaseLanguage must give exactly QLocale's Russian short form of the time, after the prefix
    // and followed by a full stop.
    const QString russian = exportCreatedText(when);
    setCurrentLanguage(1033);
    // 1033 must give the month-first short form with a two-digit year.
    const QString english = exportCreatedText(when);
    // Restoring before the checks means a failed expectation leaves no changed locale or language
    // for later tests.
    setCurrentLanguage(language);
    QLocale::setDefault(before);
    EXPECT_EQ(russian, QStringLiteral("Отчет построен: ") + QLocale(QLocale::Russian, QLocale::Russia).toString(when, QLocale::ShortFormat) + u'.');
    EXPECT_TRUE(russian.contains(QStringLiteral("14.12.2026"))) << russian.toStdString();
    EXPECT_FALSE(russian.contains(QStringLiteral("Dec"))) << russian.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("12/14/26"))) << english.toStdString();
}

TEST(XlsxWorkbook, TheTopLineKeepsAFontOfAtLeastOnePoint)
{
    TempDir dir;
    XlsxExport e = sample();
    // The top line would be 2 - 2 = 0 points, so it is raised to 1.
    e.params.sheet.baseFontSize = 2;
    const QString path = dir.file(QStringLiteral("out.xlsx"));
    writeXlsxWorkbook(path, e);
    const Book b = readBook(path);
    const auto& font = b.fonts.at(size_t(b.xfs.at(size_t(b.cells.at(QStringLiteral("A1")).style)).first));
    EXPECT_EQ(std::get<0>(font), 1.0);
    EXPECT_EQ(b.orientation, QStringLiteral("landscape"));
}

TEST(XlsxWorkbook, FormulaLikeTextsStayTexts)
{
    TempDir dir;
    XlsxExport e = sample();
    // Exporting column 2 again puts the formula-like texts in C and moves the values of source
    // column 3 to D.
    e.params.fields[2].exported = true;
    const QString path = dir.file(QStringLiteral("out.xlsx"));
    writeXlsxWorkbook(path, e);
    const Book b = readBook(path);
    // "=SUM(A1)", "+3" and "@x" are all written as inline strings, never as formulas or numbers.
    for (const char* ref : {"C8", "C9", "C10"}) {
        EXPECT_EQ(b.cells.at(QString::fromUtf8(ref)).type, QStringLiteral("inlineStr")) << ref;
    }
    EXPECT_EQ(b.cells.at(QStringLiteral("C8")).value, QStringLiteral("=SUM(A1)"));
    // D10 holds "1e5", which is not a plain decimal.
    EXPECT_EQ(b.cells.at(QStringLiteral("D10")).type, QStringLiteral("inlineStr")) << "no exponent form";
}

TEST(XlsxWorkbook, RefusalsLeaveNoFile)
{
    TempDir dir;
    // One path serves every case, so each refusal must leave it free of any file.
    const QString path = dir.file(QStringLiteral("out.xlsx"));
    struct Case {
        const char* why;
        std::function<void(XlsxExport&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"too many rows", [](XlsxExport& e) { e.rows = kSheetMaxRows; }, "не более 1048576 строк"},
        {"no column", [](XlsxExport& e) { for (auto& f : e.params.fields) f.exported = false; },
         "Не выбрано ни одного столбца"},
        {"stopped", [](XlsxExport& e) { e.progress = [](size_t, size_t) { return false; }; }, "прерван"},
        // A cell holds 32,767 characters; the user's own text longer than
        // that is refused in the program's language, naming the cell.
        {"long cell",
         [](XlsxExport& e) {
             // Row 1, column 1 is cell B9, since the data starts at row 8.
             e.cell = [](size_t r, int c) {
                 return r == 1 && c == 1 ? QString(40000, u'ж') : kRows[r][static_cast<size_t>(c)];
             };
         },
         "Ячейка B9: Текст длиннее 32767 символов"},
        {"long title", [](XlsxExport& e) { e.params.sheet.title = QString(32768, u'x'); },
         "Ячейка A3: Текст длиннее 32767 символов"},
    };
    // Each case starts from a fresh sample with a single change, so only that change can cause the
    // refusal.
    for (const Case& c : cases) {
        XlsxExport e = sample();
        c.change(e);
        try {
            writeXlsxWorkbook(path, e);
            ADD_FAILURE() << c.why << ": written";
        } catch (const Error& err) {
            // Only part of the message is matched, in the program's language.
            EXPECT_TRUE(err.text().contains(QString::fromUtf8(c.message))) << c.why << ": " << err.text().toStdString();
            // A run of two lowercase Latin letters would mean a library or English text got into
            // the message.
            EXPECT_FALSE(err.text().contains(QRegularExpression(QStringLiteral("[a-z]{2,}"))))
                << c.why << ": no English words: " << err.text().toStdString();
        }
        // A refused export must leave no file at the path, not even a partial one.
        EXPECT_FALSE(QFile::exists(path)) << c.why;
    }
    // Hidden entries are listed too, so a temporary folder left by the writer would be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "no temporary folder is left";
}

TEST(XlsxWorkbook, EveryErrorOfTheLibraryHasARussianText)
{
    // The library's codes run from 1 to a little under 30; past them the
    // code is named.
    for (int code = 1; code <= 40; ++code) {
        // Each code's text must hold a Cyrillic word of three or more letters and no run of two
        // Latin letters.
        const QString text = xlsxErrorText(code);
        SCOPED_TRACE(code);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]{3,}")))) << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << text.toStdString();
    }
    // A code beyond the known ones is named by its number in the text.
    EXPECT_TRUE(xlsxErrorText(1000).contains(QStringLiteral("1000")));
}

TEST(XlsxWorkbook, OnlyPlainDecimalsAreNumbers)
{
    struct Case {
        const char* text;
        bool number;
    };
    // A plain decimal is an optional minus and digits with no leading zero unless the integer part
    // is 0. It may add a point with digits on both sides. Plus signs, exponents, commas, spaces,
    // colons, a second point or a leading equals sign all make it a text, and the 16-digit integer
    // is refused as well.
    const Case cases[] = {{"0", true},     {"12", true},     {"-3", true},   {"0.25", true},  {"-0.5", true},
                          {"07", false},   {"+3", false},    {"1e5", false}, {"1.", false},   {".5", false},
                          {"-", false},    {"", false},      {"1,5", false}, {"2:3", false},  {"=1", false},
                          {"1 ", false},   {"--1", false},   {"1.2.3", false}, {"1234567890123456", false}};
    for (const Case& c : cases) {
        // v starts at -1, so a number that was never filled in would show.
        double v = -1;
        EXPECT_EQ(exportCellIsNumber(QString::fromUtf8(c.text), &v), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, QString::fromUtf8(c.text).toDouble()) << c.text;
        }
    }
}
