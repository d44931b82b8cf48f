#pragma once
// The compiled form of a shredding formula: a stack program over the numbers
// of three rows (the draw's n1..n5 and the two draws before it, p1..p5 and
// t1..t5), as the parser of ShreddingFormula emits it. It runs in extended
// precision here (execute), and a program of sums, products and quotients
// also in double arithmetic with a bound on its error (ShreddingDoublePath).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "stats/ShreddingFormula.h"

namespace zircon::shredding {

inline constexpr int kRows = 3;     // n, p, t
inline constexpr int kRowSize = 5;  // positions 1..5
// Each level of nesting keeps at most two values waiting (the sum and the
// product being built) while the level below is evaluated.
inline constexpr int kMaxStack = 2 * kFormulaMaxNesting + 8;
inline constexpr long double kTwo63 = 9223372036854775808.0L;
inline constexpr uint8_t kZeroRow[kRowSize] = {};
// The numbers of the draw a program reads, bit i - 1 for ni.
inline constexpr uint8_t kFifthBit = 1u << (kRowSize - 1);
inline constexpr uint8_t kAllNumbers = (1u << kRowSize) - 1;

enum class Op : uint8_t {
    Const,
    Load,
    LoadNegative,
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    ArcTan,
    Cos,
    Sin,
    Tan,
    Abs,
    Exp,
    Ln,
    Log,
    Sqrt,
    Sqr,
    Int,
    Frac,
    Trunc,
    Round,
    ArcSin,
    ArcCos,
    Sign,
    Not,
    // A value worked out before the program runs (a piece of a split
    // program, by its index in `pos`); the parser never emits it.
    Slot,
};

struct Instr {
    Op op = Op::Const;
    uint8_t row = 0;
    uint8_t pos = 0;
    long double value = 0;
};

// A compiled text: the instructions of a stack machine in evaluation order,
// or not valid when the text has a syntax error.
struct Program {
    std::vector<Instr> code;
    bool valid = false;

    void clear()
    {
        code.clear();
        valid = false;
    }
};

// Whether an instruction takes two values (the others take one, but the
// loads and constants, which take none).
bool isBinary(Op op);

// The tree of a program: each instruction closes the subtree of the
// instructions that computed its operands.
struct ProgramTree {
    std::vector<size_t> start;      // the subtree's first instruction
    std::vector<uint8_t> reads;     // which of n1..n5 it reads, bit i - 1 for ni
    std::vector<ptrdiff_t> parent;  // the instruction taking its result; -1 for the program's result
};
// nullopt when the program does not leave exactly one value.
std::optional<ProgramTree> programTree(const std::vector<Instr>& code);

// What is known of a result before the numbers are: whether it is a whole
// number below 2^53 whatever the numbers read (so exact in double and
// extended alike, and never an error), and a bound on its magnitude.
struct WholeBound {
    bool whole = false;
    double magnitude = 0;
};
// The sums, differences and products of numbers (any byte) and whole
// constants that stay below 2^53, instruction by instruction; `pieces` holds
// what the values in a split program's slots are.
std::vector<WholeBound> wholeBounds(const std::vector<Instr>& code, const std::vector<WholeBound>& pieces = {});

// A program reading n5 beside other numbers, cut at the nodes that join
// them. A list in the full set's order holds runs of combinations sharing
// their first four numbers while the fifth rises: a piece that reads none
// of n5 is worked out once per run, one that reads n5 alone (with the
// earlier draws, the same for the whole list) once per fifth number, and
// each combination then runs only the joining program, which takes each
// piece's value from its slot. A piece is the very instructions the whole
// program would run on the same operands, so the results and the errors
// are the whole program's.
struct FifthSplit {
    struct Piece {
        bool perRun = false;  // reads none of n5; otherwise it reads n5 alone
        Program program;
    };
    std::vector<Piece> pieces;  // slot k holds pieces[k]
    Program joined;
};
// nullopt when no piece of more than one instruction comes out.
std::optional<FifthSplit> splitAtFifth(const Program& program);

// The values of combs[0..count-1] with the earlier draws p and t (null:
// zeros) through a split, in extended precision: the pieces once per run
// and once per fifth number met. A run is a stretch of equal first four
// numbers, or, when `runOf` is given, every combination of one class:
// runOf[i] < runs names the class of combs[i], and the combinations of a
// class must agree on every piece that reads none of n5 (as those whose
// whole parts agree do).
void splitExtendedValues(const FifthSplit& split, int32_t scale, const TComb* combs, size_t count, const uint8_t* p,
                         const uint8_t* t, int32_t* out, const uint32_t* runOf = nullptr, size_t runs = 0);

// The runs of combs[0..count-1] by classes, or by stretches of equal first
// four numbers when `classOf` is null: each combination's run in 0..runs-1
// (runs numbered as first met) and the first combination of each.
struct ListRuns {
    std::vector<uint32_t> runOf;
    std::vector<TComb> firsts;
};
ListRuns listRuns(const TComb* combs, size_t count, const uint32_t* classOf);

// Runs a program; false on any error. Every intermediate result must be
// finite: an overflow or an invalid operation anywhere fails the whole.
// `pieces` holds the values of a split program's pieces.
bool execute(const Program& program, const uint8_t* const rows[kRows], long double& result,
             const long double* pieces = nullptr);

// The integer part of frac(|result|) x scale, clamped to scale - 1.
int32_t digitsValue(long double result, int32_t scale);

}  // namespace zircon::shredding
