#pragma once
// One line of a script: a separator (an empty line; a line of blanks shows
// and runs as one) or a step line of nine fields joined by "|": the options,
// filters 1..7 in the text form of the filter dialog, and a comment.
//
// Reading collapses runs of "|", so an empty filter is written as one blank
// to keep its place. A "|", CR or LF inside a field would move or cut the
// fields after it, and a line break would split the line in the file, so
// composing a line refuses such text.
#include <QString>

#include <array>

namespace zircon {

inline constexpr int kScriptFilterCount = 7;
// Field numbers of `scriptLineField`.
inline constexpr int kFieldOptions = 1;
inline constexpr int kFieldComment = 9;
inline constexpr int filterField(int filter) { return filter + 1; }  // filter 1..7

struct ScriptLineFields {
    QString options;                                   // field 1, trimmed
    std::array<QString, kScriptFilterCount> filters;   // fields 2..8, trimmed; "" for an empty filter
    QString comment;                                   // field 9, trimmed

    friend bool operator==(const ScriptLineFields&, const ScriptLineFields&) = default;
};

// Whether the line is a separator: empty once blanks are trimmed.
bool isSeparatorLine(const QString& line);

// Word k (1..9) of the line split at runs of "|", trimmed; "" when missing.
QString scriptLineField(const QString& line, int k);
ScriptLineFields readScriptLine(const QString& line);

// Writes a step line: the options, then each filter (a blank for an empty
// one) and the comment (nothing when empty), joined by "|". Filters and a
// non-empty comment are written untrimmed. Throws Error naming the field when
// a text holds "|", CR or LF, or when the options are empty (the first
// filter would then read as the options).
QString composeScriptLine(const QString& options, const std::array<QString, kScriptFilterCount>& filters,
                          const QString& comment);

// Whether reading the line gives back every field where it was written: no
// text after an empty field (it would move forward) and no text beyond the
// ninth field (it would be lost); blanks there read as empty fields all the
// same. Lines written by `composeScriptLine` and separators always do;
// hand-edited lines may not.
bool readsBackAsWritten(const QString& line);

}  // namespace zircon
