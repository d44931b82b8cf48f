// Script lines and their options, as the engine, the line editor and the
// script list read them. The input is one line; split at its zero bytes it
// is also the nine field texts the line editor composes a line from.
//  - Reading: every field is trimmed and holds no "|"; a separator has none;
//    the line reads back as written exactly when each piece between single
//    "|" is the field of its place and no text (but blanks) follows the ninth.
//  - Composing refuses, with a message, options that are blank and any
//    field holding "|", CR or LF; a line it writes is one text line that
//    reads back to the fields given, trimmed. A line read and composed again
//    reads the same.
//  - Options read into their tables, and the editor's text of the options
//    read reads back to the same options; the log's short text to the same
//    but for what it leaves out. The list's cells agree with the fields.
#include <QStringList>

#include <array>

#include "core/Error.h"
#include "fuzz/FuzzCheck.h"
#include "scripts/LineOptions.h"
#include "scripts/ScriptColumns.h"
#include "scripts/ScriptLine.h"
#include "scripts/ScriptText.h"
#include "support/DefaultRegistry.h"

using namespace zircon;

namespace {

constexpr int kFields = 9;

void checkOptions(const QString& text)
{
    const LineOptions options = parseOptions(text);
    FUZZ_CHECK(options.startType < kStartTypeCount);
    FUZZ_CHECK(options.stakeMode < kStakeModeCount);
    FUZZ_CHECK(parseOptions(optionsText(options)) == options);
    LineOptions shortForm = options;
    shortForm.clearStakes = false;
    if (options.startType != StartExcl)
        shortForm.draws = 0;
    FUZZ_CHECK(parseOptions(optionsShortText(options)) == shortForm);
    FUZZ_CHECK(optionsDisplay(options) != QStringLiteral("# ERROR #"));
}

// Fields as `readScriptLine` gives them, from the pieces between single "|".
ScriptLineFields piecewise(const QString& line)
{
    const QStringList pieces = line.split(u'|');
    ScriptLineFields fields;
    fields.options = trimBlanks(wordAt(pieces, kFieldOptions));
    for (int i = 1; i <= kScriptFilterCount; ++i)
        fields.filters[static_cast<size_t>(i - 1)] = trimBlanks(wordAt(pieces, filterField(i)));
    fields.comment = trimBlanks(wordAt(pieces, kFieldComment));
    return fields;
}

void checkRead(const QString& line)
{
    const ScriptLineFields fields = readScriptLine(line);
    std::array<QString, kFields> all;
    all[0] = fields.options;
    for (int i = 0; i < kScriptFilterCount; ++i)
        all[static_cast<size_t>(i + 1)] = fields.filters[static_cast<size_t>(i)];
    all[kFields - 1] = fields.comment;
    for (int k = 1; k <= kFields; ++k) {
        const QString& field = all[static_cast<size_t>(k - 1)];
        FUZZ_CHECK(trimBlanks(field) == field);
        FUZZ_CHECK(!field.contains(u'|'));
        FUZZ_CHECK(scriptLineField(line, k) == field);
        FUZZ_CHECK(!isSeparatorLine(line) || field.isEmpty());
    }
    const bool separator = isSeparatorLine(line);
    const QStringList pieces = line.split(u'|');
    bool nothingBeyond = true;
    for (qsizetype i = kFields; i < pieces.size(); ++i)
        nothingBeyond = nothingBeyond && trimBlanks(pieces[i]).isEmpty();
    const bool sound = separator || (nothingBeyond && piecewise(line) == fields);
    FUZZ_CHECK(readsBackAsWritten(line) == sound);

    // Fields read from a line holding a line break (no line of a file does)
    // may hold it too.
    bool refused = fields.options.isEmpty();
    for (const QString& field : all)
        refused = refused || field.contains(u'\r') || field.contains(u'\n');
    try {
        const QString composed = composeScriptLine(fields.options, fields.filters, fields.comment);
        FUZZ_CHECK(!refused);
        FUZZ_CHECK(readScriptLine(composed) == fields);
        FUZZ_CHECK(readsBackAsWritten(composed));
    } catch (const Error& e) {
        FUZZ_CHECK(refused);
        FUZZ_CHECK(!e.text().isEmpty());
    }
    checkOptions(fields.options);

    const TStatList& list = test::defaultRegistry();
    for (int c = 0; c < ScriptColumnCount; ++c) {
        const QString cell = scriptCellText(line, c, list);
        if (separator)
            FUZZ_CHECK(cell.isEmpty());
        else if (c == ScriptColComment)
            FUZZ_CHECK(cell == fields.comment);
        else if (c == ScriptColOptions)
            FUZZ_CHECK(cell == optionsDisplay(parseOptions(fields.options)));
    }
}

bool breaksField(const QString& text)
{
    return text.contains(u'|') || text.contains(u'\r') || text.contains(u'\n');
}

void checkCompose(const QString& text)
{
    const QStringList given = text.split(QChar(0));
    const QString options = wordAt(given, 1);
    std::array<QString, kScriptFilterCount> filters;
    for (int i = 1; i <= kScriptFilterCount; ++i)
        filters[static_cast<size_t>(i - 1)] = wordAt(given, filterField(i));
    const QString comment = wordAt(given, kFieldComment);
    bool refused = trimBlanks(options).isEmpty() || breaksField(options) || breaksField(comment);
    for (const QString& f : filters)
        refused = refused || breaksField(f);
    QString line;
    try {
        line = composeScriptLine(options, filters, comment);
    } catch (const Error& e) {
        FUZZ_CHECK(refused);
        FUZZ_CHECK(!e.text().isEmpty());
        return;
    }
    FUZZ_CHECK(!refused);
    FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    FUZZ_CHECK(readsBackAsWritten(line));
    const ScriptLineFields fields = readScriptLine(line);
    FUZZ_CHECK(fields.options == trimBlanks(options));
    for (size_t i = 0; i < filters.size(); ++i)
        FUZZ_CHECK(fields.filters[i] == trimBlanks(filters[i]));
    FUZZ_CHECK(fields.comment == trimBlanks(comment));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    checkRead(text);
    checkCompose(text);
    return 0;
}
