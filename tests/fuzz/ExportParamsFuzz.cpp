// Export parameter files (".exp", ini files of one section per table) as the
// export dialog loads them onto a table's columns: what is loaded keeps
// every column once, exported ones first, with alignments, orientation and
// font size in their ranges and widths that read within 0..255; saved to a
// file and loaded again onto the same table, the parameters are the same.
#include <algorithm>

#include "core/ExportParams.h"
#include "core/IniFile.h"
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

bool holdsReplacement(const ExportParams& params)
{
    const auto replaced = [](const QString& text) { return text.contains(QChar::ReplacementCharacter); };
    if (replaced(params.sheet.title) || replaced(params.sheet.notes) || replaced(params.sheet.sheetName))
        return true;
    return std::any_of(params.fields.begin(), params.fields.end(), [&](const ExportField& f) {
        return replaced(f.caption) || replaced(f.width) || replaced(f.physical);
    });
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
    // A byte the code page leaves undefined reads as U+FFFD, which it cannot
    // write back; such parameters are compared no further.
    if (!holdsReplacement(params))
        FUZZ_CHECK(reloaded == params);
    return 0;
}
