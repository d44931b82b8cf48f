/*
 * Moves translation catalogues between .ts XML and TsMessage vectors and checks them. readTsFile
 * and writeTsFile convert, with readText and writeText mapping control characters to <byte>
 * elements both ways; extractSourceTexts runs lupdate into a temporary .ts and reads it back
 * through readTsFile. mergeTranslations and incompleteTranslations match messages by source text
 * alone, ignoring context, and textMarks gives the comparison that incompleteTranslations uses.
 */
#include "lang/TsCatalogue.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace zircon::lang {

namespace {

// The text of the element just started: lupdate writes a control character
// (the "\r" of a message box text) as an empty <byte value="xd"/> element.
QString readText(QXmlStreamReader& xml)
{
    // Gathers character data until the first end element, which ends the element started before
    // the call because each <byte> child is consumed whole below.
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == u"byte") {
            const QString value = xml.attributes().value(QStringLiteral("value")).toString();
            bool ok = false;
            // A value with a leading "x" is hexadecimal, otherwise decimal: "xd" gives 13; a value
            // that does not parse adds nothing.
            const uint code = value.startsWith(u'x') ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok, 10);
            if (ok)
                text += QChar(code);
            // Consumes the <byte> element's own end, so the break below sees only the enclosing
            // element's end.
            xml.skipCurrentElement();
        } else if (xml.isEndElement()) {
            break;
        }
    }
    return text;
}

// Writes text the way lupdate does: control characters as <byte> elements,
// which survive any XML reader unchanged.
void writeText(QXmlStreamWriter& xml, const QString& text)
{
    QString run;
    for (const QChar c : text) {
        // Tab stays literal; any other character below 0x20 breaks the run, e.g. "\r" is written
        // as <byte value="xd"/>, which readText reads back as 13.
        if (c.unicode() < 0x20 && c != u'\t') {
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(QStringLiteral("byte"));
            xml.writeAttribute(QStringLiteral("value"), QStringLiteral("x%1").arg(c.unicode(), 0, 16));
        } else {
            run += c;
        }
    }
    xml.writeCharacters(run);
}

}  // namespace

bool readTsFile(const QString& path, std::vector<TsMessage>* messages, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // Cleared only once the file is open, so an open failure leaves the caller's vector as it was;
    // a parse error leaves the messages read up to that point.
    messages->clear();
    QXmlStreamReader xml(&file);
    TsMessage current;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"message") {
                current = TsMessage{};
                inMessage = true;
            } else if (inMessage && name == u"source") {
                current.source = readText(xml);
            } else if (inMessage && name == u"translation") {
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                current.translation = readText(xml);
                // Any type attribute, "unfinished" or another, or an empty translation makes the
                // message unfinished.
                current.finished = type.isEmpty() && !current.translation.isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            // A message is kept when its end tag is reached; a missing source or translation stays
            // empty.
            messages->push_back(current);
            inMessage = false;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

bool extractSourceTexts(const QString& lupdate, const QString& sourceRoot, std::vector<TsMessage>* texts,
                        QString* error)
{
    // Only the folders directly inside "src" are handed to lupdate, so files lying in "src" itself
    // are not scanned.
    const QDir src(QDir(sourceRoot).filePath(QStringLiteral("src")));
    QStringList folders;
    for (const QString& name : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name != u"server" && name != u"lang")
            folders << src.filePath(name);
    if (folders.isEmpty()) {
        *error = QStringLiteral("no sources under ") + src.path();
        return false;
    }
    // The temporary folder and sources.ts inside it are removed when `work` goes out of scope.
    QTemporaryDir work;
    if (!work.isValid()) {
        *error = work.errorString();
        return false;
    }
    const QString ts = work.filePath(QStringLiteral("sources.ts"));
    // ZT marks a text where it is written and translates it where it is
    // shown; for lupdate it is a plain marker.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lupdate, QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                       QStringLiteral("-tr-function-alias"), QStringLiteral("QT_TR_NOOP+=ZT"),
                                       QStringLiteral("-extensions"), QStringLiteral("cpp,h")}
                               + folders + QStringList{QStringLiteral("-ts"), ts});
    // Waits at most 300000 ms; a timeout, a crash or a nonzero exit code all fail, with lupdate's
    // merged output appended to the reason.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = lupdate + QStringLiteral(" failed: ") + process.errorString() + u'\n'
                 + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    std::vector<TsMessage> all;
    if (!readTsFile(ts, &all, error))
        return false;
    texts->clear();
    QSet<QString> seen;
    // The first occurrence of a source text wins; repeats from other contexts are dropped and
    // every translation lupdate wrote is discarded.
    for (const TsMessage& m : all) {
        if (seen.contains(m.source))
            continue;
        seen.insert(m.source);
        texts->push_back(TsMessage{m.source, {}, false});
    }
    return true;
}

std::vector<TsMessage> mergeTranslations(const std::vector<TsMessage>& sources, const std::vector<TsMessage>& known)
{
    // For duplicate source texts in `known` the first entry is kept unless a later finished one
    // replaces an unfinished one; e.g. unfinished "A" then finished "A" keeps the finished.
    QHash<QString, const TsMessage*> bySource;
    for (const TsMessage& m : known)
        if (!bySource.contains(m.source) || (m.finished && !bySource.value(m.source)->finished))
            bySource.insert(m.source, &m);
    std::vector<TsMessage> merged;
    merged.reserve(sources.size());
    for (const TsMessage& s : sources) {
        // A source text with no known entry gets an empty, unfinished translation.
        TsMessage m{s.source, {}, false};
        if (const TsMessage* k = bySource.value(s.source, nullptr)) {
            m.translation = k->translation;
            m.finished = k->finished;
        }
        merged.push_back(m);
    }
    return merged;
}

bool writeTsFile(const QString& path, const std::vector<TsMessage>& messages, const QString& language,
                 QString* error)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves the old catalogue in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language);
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("ru_RU"));
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Zircon"));
    for (const TsMessage& m : messages) {
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeStartElement(QStringLiteral("source"));
        writeText(xml, m.source);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("translation"));
        // readTsFile turns this attribute back into finished == false, so a round trip keeps the
        // flag.
        if (!m.finished)
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
        writeText(xml, m.translation);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

QStringList textMarks(const QString& text)
{
    // Matches "%" with a positional number, or a printf-style mark with flags, width, precision
    // and conversion ("%%" included), or a literal CR, LF or tab.
    static const QRegularExpression marks(QStringLiteral(R"(%(\d+|[-+ #0]*\d*(\.\d+)?[sdifuxXc%])|[\r\n\t])"));
    QStringList found;
    for (auto it = marks.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    // Sorting makes the order of marks irrelevant while their counts still matter; e.g. "%s of
    // %d\n" gives "\n", "%d", "%s".
    std::sort(found.begin(), found.end());
    return found;
}

QStringList incompleteTranslations(const std::vector<TsMessage>& sources, const std::vector<TsMessage>& catalogue)
{
    QHash<QString, const TsMessage*> bySource;
    // Only finished entries count; among duplicates the last finished one is kept, since insert
    // overwrites.
    for (const TsMessage& m : catalogue)
        if (m.finished)
            bySource.insert(m.source, &m);
    QStringList problems;
    for (const TsMessage& s : sources) {
        const TsMessage* t = bySource.value(s.source, nullptr);
        // Each source text yields at most one problem: no finished translation, or differing
        // marks.
        if (!t)
            problems << QStringLiteral("no translation: \"%1\"").arg(s.source);
        else if (textMarks(t->translation) != textMarks(s.source))
            problems << QStringLiteral("marks differ: \"%1\" -> \"%2\"").arg(s.source, t->translation);
    }
    return problems;
}

}  // namespace zircon::lang
