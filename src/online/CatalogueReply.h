#pragma once
// The answers of the catalogue service: one "<result>" element holding
// "<row>" elements, each a run of "<name>value</name>" elements. Tags match
// ignoring case; a value is trimmed and loses its enclosing double quotes
// (a doubled quote inside becomes one). A row whose "<error>" is not empty
// fails the whole request. Answers come from the network: their size is
// capped before anything is read, and a message quotes at most the start of
// what the server sent.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace zircon {

// The largest answer read; anything longer is refused whole.
inline constexpr qsizetype kMaxCatalogueAnswer = 16 * 1024 * 1024;

class CatalogueRow {
public:
    explicit CatalogueRow(QString text = {}) : m_text(std::move(text)) {}

    const QString& text() const { return m_text; }
    // Whether the row's text starts with this element (after blanks).
    bool startsWith(const QString& tag) const;
    // The element's value; empty when the element is missing. An opening tag
    // without its closing one throws Error "Не удалось найти пару
    // идентификаторов ...".
    QString value(const QString& tag) const;
    // A number; nullopt when the element is missing or not a whole number.
    std::optional<int> intValue(const QString& tag) const;
    // A missing or non-numeric element reads as 0.
    int intOr0(const QString& tag) const { return intValue(tag).value_or(0); }
    double realOr(const QString& tag, double fallback) const;
    // Base64 of UTF-8.
    QString base64Text(const QString& tag) const;
    // "yyyy-mm-dd hh:mm:ss" in universal time; an empty, zero or malformed
    // date is unset.
    QDateTime dateValue(const QString& tag) const;

private:
    QString m_text;
};

// The rows of an answer, in order; an answer without "<result>" has none.
// Throws Error: an answer over the size cap, or the text of a row's
// non-empty "<error>".
std::vector<CatalogueRow> readCatalogueAnswer(const QByteArray& answer);

// The escaping of text fields: bytes 0..6 become "\0".."\6", 7..13 and 27
// "\a" "\b" "\t" "\n" "\v" "\f" "\r" "\e", and the double quote, the
// apostrophe, the question mark and the backslash get a backslash before
// them. The text goes as UTF-8.
QByteArray escapeCatalogueText(const QString& text);

// "yyyy-mm-dd hh:mm:ss", as the answers and the lists write dates.
QString catalogueDateText(const QDateTime& utc);

}  // namespace zircon
