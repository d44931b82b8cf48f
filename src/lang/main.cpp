// zircon-lang: keeps the English language module's catalogue in step with
// the program's texts.
//   zircon-lang update SOURCE_ROOT  re-extracts the texts and rewrites
//                                   data/lang/Zircon_5x69_ENU.ts, keeping every
//                                   translation it already has
//   zircon-lang check SOURCE_ROOT   lists the texts without a translation
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>

#include "lang/TsCatalogue.h"

using namespace zircon::lang;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"update" && args[1] != u"check")) {
        std::fprintf(stderr, "usage: zircon-lang update|check SOURCE_ROOT\n");
        return 2;
    }
    const QDir root(args[2]);
    const QString catalogue = root.filePath(QStringLiteral("data/lang/Zircon_5x69_ENU.ts"));
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    QString error;
    std::vector<TsMessage> sources;
    std::vector<TsMessage> known;
    if (!extractSourceTexts(lupdate, root.path(), &sources, &error)
        || (QFile::exists(catalogue) && !readTsFile(catalogue, &known, &error))) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (args[1] == u"update") {
        const std::vector<TsMessage> merged = mergeTranslations(sources, known);
        if (!writeTsFile(catalogue, merged, QStringLiteral("en_US"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    const QStringList problems = incompleteTranslations(sources, known);
    for (const QString& p : problems)
        std::printf("%s\n", qPrintable(p));
    std::printf("%zu texts, %lld to translate\n", sources.size(), static_cast<long long>(problems.size()));
    return args[1] == u"check" && !problems.isEmpty() ? 1 : 0;
}
