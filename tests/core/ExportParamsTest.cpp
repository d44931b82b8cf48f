/*
 * Tests the export field list and the stored export parameters. Fields are built from column
 * captions, pixel widths and alignments; partitionExportFields keeps exported fields ahead of
 * unexported ones, and moveExportField returns where a field stands after that partition.
 * Parameters are written to an IniFile section and read back through serialize and parse for both
 * stores, and older or mismatched items are read without disturbing the other fields.
 */
#include <gtest/gtest.h>

#include "core/ExportParams.h"
#include "core/IniFile.h"

using namespace zircon;

namespace {

std::vector<ExportField> threeFields()
{
    // Three columns whose fields get ids 0, 1 and 2 in column order.
    return exportFieldsOf({QStringLiteral("Тираж"), QStringLiteral("Числа"), QStringLiteral("Дата")}, {64, 120, 80},
                          {AlignRight, AlignLeft, AlignCentre});
}

std::vector<int32_t> ids(const std::vector<ExportField>& fields)
{
    std::vector<int32_t> out;
    for (const auto& f : fields)
        out.push_back(f.id);
    return out;
}

}  // namespace

TEST(ExportParams, FieldsStartFromTheColumnsAndStayPartitioned)
{
    std::vector<ExportField> f = threeFields();
    // A width becomes text with two decimals, pixels divided by 8.
    EXPECT_EQ(f[1].width, QStringLiteral("15.00")) << "120 pixels / 8";
    EXPECT_EQ(f[2].alignment, AlignCentre);
    f[0].exported = false;
    // Unexporting the first field moves it behind the other two, which keep their order.
    partitionExportFields(f);
    EXPECT_EQ(ids(f), (std::vector<int32_t>{1, 2, 0}));
    // Moving the last exported field down meets the unexported one: the
    // partition puts it back, and the answer says where it stands.
    EXPECT_EQ(moveExportField(f, 1, +1), 1);
    EXPECT_EQ(ids(f), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(moveExportField(f, 1, -1), 0);
    EXPECT_EQ(ids(f), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(moveExportField(f, 0, -1), 0) << "the first field cannot go up";
    // A hidden column (no width) starts unexported.
    const auto hidden = exportFieldsOf({QStringLiteral("a"), QStringLiteral("b")}, {0, 40}, {});
    EXPECT_FALSE(hidden[0].exported);
    EXPECT_TRUE(hidden[1].exported);
}

TEST(ExportParams, WidthsAndSheetNamesAreMadeSafe)
{
    struct Width {
        const char* text;
        double expected;
    };
    // A comma reads as a decimal point and trailing text is dropped; text with no number gives 10,
    // and results are clamped to 0..255.
    const Width widths[] = {{"12,50", 12.5}, {"12.5 pt", 12.5}, {"abc", 10}, {"", 10}, {"-4", 0}, {"100000", 255}};
    for (const Width& w : widths)
        EXPECT_DOUBLE_EQ(readExportWidth(QString::fromUtf8(w.text)), w.expected) << w.text;
    // Quotes and the characters : * ? are dropped, brackets become parentheses, both kinds of
    // slash become hyphens and the ends are trimmed; longer names are cut to 31 characters.
    EXPECT_EQ(cleanSheetName(QStringLiteral(" \"Ставки\" [1/2]: a*b?c\\d ")), QStringLiteral("Ставки (1-2) abc-d"));
    EXPECT_EQ(cleanSheetName(QString(40, u'x')).size(), 31);
    // The section name is the prefix followed by both names upper-cased and joined by a dot.
    EXPECT_EQ(exportSection(QStringLiteral("FormMain"), QStringLiteral("sgCard")), QStringLiteral("EXPORT_EXCEL_FORMMAIN.SGCARD"));
}

TEST(ExportParams, StoredParametersRoundTripWithAwkwardCaptions)
{
    ExportParams p;
    p.sheet = {QStringLiteral("Отчет"), QStringLiteral("заметки"), false, QStringLiteral("Лист"), 2, 11, true};
    p.fields = threeFields();
    p.fields[0].caption = QStringLiteral("a;b\\c");  // a separator and the escape inside
    p.fields[1].caption = QString();                 // an empty heading
    p.fields[2].exported = false;
    p.fields[2].width = QStringLiteral("7.25");
    // The swap puts the empty caption first, so the stored order differs from the column order and
    // the round trip must keep it.
    std::swap(p.fields[0], p.fields[1]);
    for (ExportStore store : {ExportStore::Settings, ExportStore::File}) {
        // Each store gets its own IniFile; only the Settings store writes RestoreParameters.
        IniFile ini;
        ini.writeString(u"EXPORT_EXCEL_FORMMAIN.LVDRAWS", u"Item_9", QStringLiteral("stale"));
        storeExportParams(ini, QStringLiteral("EXPORT_EXCEL_FORMMAIN.LVDRAWS"), p, store);
        const IniFile back = IniFile::parse(ini.serialize());
        EXPECT_FALSE(back.hasKey(u"EXPORT_EXCEL_FORMMAIN.LVDRAWS", u"Item_9")) << "the section is erased first";
        EXPECT_EQ(back.hasKey(u"EXPORT_EXCEL_FORMMAIN.LVDRAWS", u"RestoreParameters"), store == ExportStore::Settings);
        ExportParams loaded;
        loaded.fields = threeFields();
        ASSERT_TRUE(loadExportParams(back, QStringLiteral("EXPORT_EXCEL_FORMMAIN.LVDRAWS"), loaded, store));
        EXPECT_EQ(loaded, p);
    }
}

TEST(ExportParams, OlderItemsAndStrangersAreReadAsBefore)
{
    IniFile ini;
    const QString section = QStringLiteral("EXPORT_EXCEL_FORMMAIN.LVDRAWS");
    // Written before the escapes: runs of ";" collapse, so the one with an
    // empty caption never read; the others name fields that are not there.
    ini.writeString(section, u"Item_0", QStringLiteral("2;Дата;;Date;;-1;;2;;9.00"));
    ini.writeString(section, u"Item_1", QStringLiteral("0;Дата;x;-1;0;5.00"));  // id and name disagree
    ini.writeString(section, u"Item_2", QStringLiteral("7;Тираж;x;-1;0;5.00"));  // no such id
    ini.writeBool(section, u"RestoreParameters", false);
    ini.writeString(section, u"Title", QStringLiteral("Из файла"));
    ExportParams p;
    p.fields = threeFields();
    p.sheet.title = QStringLiteral("kept");
    // Under the Settings store a false RestoreParameters refuses the load and clears remember; the
    // File store ignores that flag.
    EXPECT_FALSE(loadExportParams(ini, section, p, ExportStore::Settings)) << "the user chose not to restore";
    EXPECT_FALSE(p.sheet.remember);
    EXPECT_TRUE(loadExportParams(ini, section, p, ExportStore::File));
    // The one valid item moves field 2 to the front with its caption, width and alignment, and the
    // other fields keep their order.
    EXPECT_EQ(ids(p.fields), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(p.fields[0].caption, QStringLiteral("Date"));
    EXPECT_EQ(p.fields[0].width, QStringLiteral("9.00"));
    EXPECT_EQ(p.fields[0].alignment, AlignCentre);
    EXPECT_EQ(p.fields[1].caption, QStringLiteral("Тираж")) << "the disagreeing item changed nothing";
    EXPECT_EQ(p.sheet.title, QStringLiteral("Из файла")) << "a file's title replaces the current one";
}
