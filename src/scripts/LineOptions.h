#pragma once
// The options of one script step (`LineOptions`): how the step's starting
// combination list is built, how the remaining combinations become stakes, and
// two flags. The first field of a step line holds them as text such as
// «EXCL:3#RAND#CLR#NEX»; the line editor, the execution log and the script
// list each render them their own way.
#include <QString>

#include <cstdint>

namespace zircon {

struct LineOptions {
    int32_t draws = 0;       // N: latest draws whose combinations EXCL removes from the start
    uint8_t startType = 0;   // 0 FULL, 1 EXCL, 2 CURR
    uint8_t stakeMode = 0;   // 0 RAND .. 8 NONE
    bool clearStakes = false;  // CLR: delete all stakes before the step
    bool newOnly = false;      // NEX: stake new combinations only

    friend bool operator==(const LineOptions&, const LineOptions&) = default;
};

inline constexpr int kStartTypeCount = 3;
inline constexpr int kStakeModeCount = 9;
enum StartType : uint8_t { StartFull, StartExcl, StartCurr };
enum StakeMode : uint8_t { StakeRand, StakeFirst, StakeLast, StakeAll, StakeSysA, StakeSysC, StakeStop, StakeSkip, StakeNone };

// "FULL", "EXCL", "CURR"; "" outside the table.
QString startTypeCode(int type);
// "RAND" .. "NONE"; "" outside the table.
QString stakeModeCode(int mode);
// The line editor's choices, "# ERROR #" outside the table.
QString startTypeEditorText(int type);
QString stakeModeEditorText(int mode);

// Reads the options field of a step line. Whatever does not read keeps its
// zero: an unknown start code is FULL, an unknown mode RAND, a missing or
// non-numeric N is 0, unknown flag words are passed over.
LineOptions parseOptions(const QString& text);

// The editor's form: «FULL:0#RAND», N always written, then the flags set
// («EXCL:3#RAND#CLR#NEX»).
QString optionsText(const LineOptions& options);

// The log and stake-comment form: N only for EXCL, the clear flag left out
// («FULL#RAND», «EXCL:3#RAND#NEX»).
QString optionsShortText(const LineOptions& options);

// The script list's "Опции" cell: «Исключить 5 тиражей; Случайно; Удалить
// ставки; Только новые ставки». A start type or mode outside its table gives
// "# ERROR #".
QString optionsDisplay(const LineOptions& options);

}  // namespace zircon
