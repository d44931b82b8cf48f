#pragma once
// The catalogue of the program's texts for its language modules: the Russian
// source texts as Qt's lupdate finds them in the sources, and a translation
// file (.ts) holding one translation per distinct source text in a single
// context, the one the program looks its texts up in.
#include <QString>
#include <QStringList>

#include <vector>

namespace zircon::lang {

struct TsMessage {
    QString source;
    QString translation;
    bool finished = false;  // translated and not marked unfinished
};

// Every message of a .ts file in file order, whatever its context; false
// with the reason when the file cannot be read or parsed.
bool readTsFile(const QString& path, std::vector<TsMessage>* messages, QString* error);

// Runs `lupdate` over the program's sources under `sourceRoot` (every folder
// of "src" but the catalogue server, which is not part of the program) and
// returns each distinct source text once, in the order lupdate lists them.
bool extractSourceTexts(const QString& lupdate, const QString& sourceRoot, std::vector<TsMessage>* texts,
                        QString* error);

// The source texts with the translations `known` gives them (looked up by
// source text); texts the program no longer has are dropped.
std::vector<TsMessage> mergeTranslations(const std::vector<TsMessage>& sources, const std::vector<TsMessage>& known);

// Writes the messages as one context "Zircon" for the language (e.g.
// "en_US"), atomically; false with the reason on failure.
bool writeTsFile(const QString& path, const std::vector<TsMessage>& messages, const QString& language,
                 QString* error);

// What a translation must keep of its source: every format mark ("%s",
// "%d", "%1", "%.2f", "%%") and line break or tab, sorted.
QStringList textMarks(const QString& text);

// The reasons a catalogue is not complete for `sources`: a text without a
// finished translation, or one whose translation lost or added a mark.
QStringList incompleteTranslations(const std::vector<TsMessage>& sources, const std::vector<TsMessage>& catalogue);

}  // namespace zircon::lang
