// Export parameter files (".exp", ini files of one section per table) as the
// export dialog loads them onto a table's columns: what is loaded keeps
// every column once, exported ones first, with alignments, orientation and
// font size in their ranges and widths that read within 0..255; saved to a
// file and loaded again onto the same table, the parameters are the same
// (where the file's code page holds their texts).
#include <algorithm>

#include "core/ExportParams.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"
#include "fuzz/FuzzCheck.h"

using namespace zircon;

namespace {

// A table whose headings hold the characters the stored items escape.
ExportParams tableParams()
{
    ExportParams params;
    params.sheet.title = QStringLiteral("Ставки");
    params.sheet.sheetName = QStringLiteral("Ставки");
    params.fields = exportFieldsOf({QStringLiteral("Комбинация"), QStringLiteral("Тираж"), QStringLiteral("a;b"),
                                    QStringLiteral("c\\d"), QStringLiteral(" Профит "), QStringLiteral("E2")},
                                   {80, 40, 0, 16, 24, 8}, {AlignLeft, AlignRight, AlignCentre});
    // As the dialog starts: exported columns first.
    partitionExportFields(params.fields);
    return params;
}

const QString& section()
{
    static const QString name = exportSection(QStringLiteral("Main"), QStringLiteral("Stakes"));
    return name;
}

// Whether the texts survive the code page every file is written in: a file
// read as UTF-8 may hold characters it lacks, and a byte it leaves undefined
// reads as U+FFFD; both are written as "?".
bool fitsCodePage(const ExportParams& params)
{
    const auto fits = [](const QString& text) {
        return !text.contains(QChar::ReplacementCharacter) && fromCp1251(toCp1251(text)) == text;
    };
    if (!fits(params.sheet.title) || !fits(params.sheet.notes) || !fits(params.sheet.sheetName))
        return false;
    return std::all_of(params.fields.begin(), params.fields.end(),
                       [&](const ExportField& f) { return fits(f.caption) && fits(f.width) && fits(f.physical); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile file = IniFile::parse(fuzz::bytesOf(data, size));
    const ExportParams initial = tableParams();
    ExportParams params = initial;
    const bool loaded = loadExportParams(file, section(), params, ExportStore::File);
    FUZZ_CHECK(loaded == file.hasSection(section()));
    if (!loaded)
        FUZZ_CHECK(params == initial);

    FUZZ_CHECK(params.fields.size() == initial.fields.size());
    for (const ExportField& f : initial.fields) {
        const auto same = [&](const ExportField& g) { return g.id == f.id && g.physical == f.physical; };
        FUZZ_CHECK(std::count_if(params.fields.begin(), params.fields.end(), same) == 1);
    }
    FUZZ_CHECK(std::is_partitioned(params.fields.begin(), params.fields.end(),
                                   [](const ExportField& f) { return f.exported; }));
    for (const ExportField& f : params.fields) {
        FUZZ_CHECK(f.alignment >= 0 && f.alignment < kExportAlignmentCount);
        const double width = readExportWidth(f.width);
        FUZZ_CHECK(width >= 0 && width <= 255);
    }
    FUZZ_CHECK(params.sheet.orientation >= 0 && params.sheet.orientation <= 2);
    FUZZ_CHECK(params.sheet.baseFontSize >= 1 && params.sheet.baseFontSize <= 100);

    IniFile saved;
    storeExportParams(saved, section(), params, ExportStore::File);
    ExportParams reloaded = initial;
    FUZZ_CHECK(loadExportParams(IniFile::parse(saved.serialize()), section(), reloaded, ExportStore::File));
    if (fitsCodePage(params))
        FUZZ_CHECK(reloaded == params);
    return 0;
}
