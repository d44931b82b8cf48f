#pragma once
// One regular of the tables file "Zircon_5x69.ltb": a rule that stakes one
// combination per draw by shifting five numbers around the ring 1..69. 276
// bytes on disk, encoded and decoded field by field.
#include <QByteArray>
#include <QString>

#include <cstdint>

#include "core/Types.h"

namespace zircon {

inline constexpr int kRegularRecordSize = 276;
inline constexpr int kRegularCommentMax = 255;
// A step moves a number at most once around the ring.
inline constexpr int kRegularStepMax = 69;

struct RegularRecord {
    QString comment;            // unique among the regulars, as the code page keeps it (setComment)
    bool baseFromDraw = false;  // each stake starts from the newest visible draw, not from `current`
    TComb start{};              // ascending; all zero: none (a regular made to start from the draw)
    TComb current{};            // the numbers of the last stake made; the start until then
    int32_t step = 1;           // -69..69
    int32_t stakes = 0;         // stakes made from it

    // Keeps what the file can keep: the text through Windows-1251 (a
    // character the code page lacks becomes "?"), cut to 255 characters.
    // Comments are compared as kept, so two that would be stored alike are
    // never taken for different ones.
    void setComment(const QString& text);

    friend bool operator==(const RegularRecord&, const RegularRecord&) = default;
};

// Whether five numbers are a combination a regular may hold: 1..69, none
// repeated.
bool isRegularComb(const TComb& comb);
bool isZeroComb(const TComb& comb);

// Appends the 276 bytes: the comment as one length byte and 255 characters
// (zero padded), the base-from-draw byte, the start and current numbers, one
// zero byte, the step and the stakes made.
void encodeRegular(const RegularRecord& record, QByteArray& out);

// Decodes exactly kRegularRecordSize bytes. Refuses (returns false, `record`
// untouched, the reason in `fault` when given) a comment length above 255, a
// base-from-draw byte other than 0 or 1, a step outside -69..69, a negative
// stakes count, and start or current numbers outside 1..69 or repeated; a
// regular that starts from the draw may hold all-zero numbers (none yet).
bool decodeRegular(const char* data, RegularRecord& record, QString* fault = nullptr);

}  // namespace zircon
