/*
 * Evaluates a compiled stack program in extended precision and takes it apart so that shared work
 * is done once. programTree recovers each instruction's operand subtree and the n-numbers it
 * reads, and wholeBounds pushes whole-number bounds through the same stack walk. splitAtFifth uses
 * the tree to cut off pieces reading either none of n5 or only n5, leaving Slot instructions in a
 * joined program. splitExtendedValues caches those pieces per run (grouped by listRuns) and per
 * fifth number, then runs the joined program through execute and turns each result into digits
 * with digitsValue.
 */
#include "stats/ShreddingProgram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace zircon::shredding {
namespace {

// The value arcsin returns for 1, and the complement arccos subtracts arcsin from.
constexpr long double kHalfPi = std::numbers::pi_v<long double> / 2;

// SIN and COS leave magnitudes of 2^63 and more alone, as the FPU does: 0.
long double boundedSin(long double x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::sin(x); }
long double boundedCos(long double x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::cos(x); }

// arctan(x / sqrt(1 - x*x)); false for |x| >= 1 (x = 1 is answered before).
bool arcSinFormula(long double x, long double& r)
{
    const long double d = 1.0L - x * x;
    // A negated comparison, so a NaN d fails as well as |x| > 1.
    if (!(d >= 0))
        return false;
    const long double s = std::sqrt(d);
    // x = -1 (and x = 1, which callers answer first) gives a zero divisor.
    if (s == 0)
        return false;
    r = std::atan(x / s);
    return true;
}

// Raises a to b in extended precision. It returns false where the result is undefined, not finite,
// or would need more than kFormulaMaxPowerSteps multiplications.
bool power(long double a, long double b, long double& r)
{
    if (b == 0) {
        r = 1;
        return true;
    }
    // 0 to a negative b falls through and fails at the reciprocal below.
    if (a == 0 && b > 0) {
        r = 0;
        return true;
    }
    // Whole exponents up to 2^31 - 1 in magnitude multiply |b| times, then invert for negative b.
    // For example, a = 2 and b = -3 gives x = 8, then r = 0.125.
    if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
        const auto e = static_cast<int64_t>(std::fabs(b));
        long double x = 1;
        if (a == 1) {
            x = 1;
        } else if (a == -1) {
            // (-1)^e needs no loop: -1 for odd e, 1 for even.
            x = e % 2 != 0 ? -1 : 1;
        } else {
            int64_t steps = 0;
            for (int64_t k = 0; k < e; ++k) {
                const long double next = x * a;
                // Once the product reaches 0, an overflow or stops changing
                // (a denormal times a factor near 1), every further step
                // gives the same, so the loop may stop there.
                const bool settled = next == x || next == 0 || std::isinf(next);
                x = next;
                if (settled)
                    break;
                // The cap only fails a product still changing with steps left; one that settled
                // earlier is unaffected.
                if (++steps >= kFormulaMaxPowerSteps && k + 1 < e)
                    return false;
            }
        }
        if (!std::isfinite(x))
            return false;
        if (b < 0) {
            if (x == 0)
                return false;
            x = 1.0L / x;
        }
        r = x;
        return true;
    }
    // Other exponents go through exp(b ln a), which needs a positive base.
    if (a <= 0)
        return false;
    r = std::exp(b * std::log(a));
    return true;
}

// Applies a one-operand op to x, returning false where the op is undefined for x. Two-operand and
// loading ops reach default and fail.
bool applyFunction(Op op, long double x, long double& r)
{
    switch (op) {
    case Op::ArcTan: r = std::atan(x); return true;
    case Op::Cos: r = boundedCos(x); return true;
    case Op::Sin: r = boundedSin(x); return true;
    case Op::Tan: {
        // With boundedCos, any |x| >= 2^63 gives c = 0, so tan fails there.
        const long double c = boundedCos(x);
        if (c == 0)
            return false;
        r = boundedSin(x) / c;
        return true;
    }
    case Op::Abs: r = std::fabs(x); return true;
    case Op::Exp: r = std::exp(x); return true;
    case Op::Ln:
        if (!(x > 0))
            return false;
        r = std::log(x);
        return true;
    case Op::Log:
        if (!(x > 0))
            return false;
        // Base-10 logarithm as the ratio of natural logarithms.
        r = std::log(x) / std::log(10.0L);
        return true;
    case Op::Sqrt:
        if (x < 0)
            return false;
        r = std::sqrt(x);
        return true;
    case Op::Sqr: r = x * x; return true;
    case Op::Int:
    // nearbyint follows the current rounding mode; under the default, 2.5 gives 2 and 3.5 gives 4.
    case Op::Round: r = std::nearbyint(x); return true;
    // Keeps the sign: -2.75 gives -0.75.
    case Op::Frac: r = x - std::trunc(x); return true;
    case Op::Trunc: r = std::trunc(x); return true;
    case Op::ArcSin:
        // At x = 1 the formula's divisor sqrt(1 - x*x) is 0, so the value is given directly.
        if (x == 1) {
            r = kHalfPi;
            return true;
        }
        return arcSinFormula(x, r);
    case Op::ArcCos:
        if (x == 1) {
            r = 0;
            return true;
        }
        if (!arcSinFormula(x, r))
            return false;
        // arccos x = pi/2 - arcsin x; x = 0 gives pi/2.
        r = kHalfPi - r;
        return true;
    case Op::Sign: r = x > 0 ? 1 : x < 0 ? -1 : 0; return true;
    case Op::Not: {
        // Complements the truncated value as a 64-bit integer, e.g. 5 gives -6; truncated values
        // outside the int64 range fail.
        const long double t = std::trunc(x);
        if (t < -kTwo63 || t >= kTwo63)
            return false;
        r = static_cast<long double>(~static_cast<int64_t>(t));
        return true;
    }
    default: return false;
    }
}

// The whole part of 0 <= a < 2^63 in extended arithmetic alone: adding 2^63
// rounds to a whole number, one too many when it rounded up. Exact, and
// without the rounding-mode changes an x87 conversion to an integer takes.
long double wholePartOf(long double a)
{
    // With a 64-bit significand, numbers near 2^63 are spaced by 1. For example, a = 2.7 gives
    // 2^63 + 3, so r = 3 > a and the answer is 2; a = 2.5 rounds to even, giving 2^63 + 2 and r =
    // 2.
    const long double r = (a + kTwo63) - kTwo63;
    return r > a ? r - 1 : r;
}

}  // namespace

bool isBinary(Op op)
{
    return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow;
}

// Replays the stack with instruction indices instead of values. Each operator pops its operands'
// subtrees, ORs their reads into its own, becomes their parent, and takes its start from them.
std::optional<ProgramTree> programTree(const std::vector<Instr>& code)
{
    const size_t n = code.size();
    ProgramTree tree{std::vector<size_t>(n), std::vector<uint8_t>(n, 0), std::vector<ptrdiff_t>(n, -1)};
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i) {
        const Instr& in = code[i];
        tree.start[i] = i;
        if (in.op == Op::Load || in.op == Op::LoadNegative) {
            // Only row 0, the draw itself, sets a bit; p and t loads read no n.
            tree.reads[i] = in.row == 0 ? static_cast<uint8_t>(1u << in.pos) : 0;
        } else if (in.op != Op::Const && in.op != Op::Slot) {
            const size_t operands = isBinary(in.op) ? 2 : 1;
            if (open.size() < operands)
                return std::nullopt;
            for (size_t k = 0; k < operands; ++k) {
                const size_t child = open.back();
                open.pop_back();
                tree.reads[i] |= tree.reads[child];
                tree.parent[child] = static_cast<ptrdiff_t>(i);
                // The last operand popped was pushed first, so start ends as the subtree's first
                // instruction.
                tree.start[i] = tree.start[child];
            }
        }
        open.push_back(i);
    }
    // A well-formed program leaves exactly one open subtree, its result.
    if (open.size() != 1)
        return std::nullopt;
    return tree;
}

// Runs the program on WholeBound values instead of numbers, so every instruction's entry bounds
// all inputs at once. A malformed stack makes every entry unknown.
std::vector<WholeBound> wholeBounds(const std::vector<Instr>& code, const std::vector<WholeBound>& pieces)
{
    // Below 2^53 every whole number is exact as a double.
    constexpr double kExactBelow = 0x1p53;
    constexpr WholeBound kUnknown{false, std::numeric_limits<double>::infinity()};
    std::vector<WholeBound> bounds(code.size(), kUnknown);
    std::vector<WholeBound> stack;
    for (size_t i = 0; i < code.size(); ++i) {
        const Instr& in = code[i];
        WholeBound r = kUnknown;
        if (in.op == Op::Const) {
            r = {in.value == std::trunc(in.value) && std::fabs(in.value) < kExactBelow,
                 static_cast<double>(std::fabs(in.value))};
        } else if (in.op == Op::Load || in.op == Op::LoadNegative) {
            // A load is one byte: whole, at most 255 in magnitude.
            r = {true, 255};
        } else if (in.op == Op::Slot) {
            r = in.pos < pieces.size() ? pieces[in.pos] : kUnknown;
        } else if (isBinary(in.op)) {
            if (stack.size() < 2)
                return std::vector<WholeBound>(code.size(), kUnknown);
            const WholeBound b = stack.back();
            stack.pop_back();
            const WholeBound a = stack.back();
            stack.pop_back();
            // Div and Pow stay unknown. Sums and differences add magnitudes and products multiply
            // them: n1 * 7 is whole with bound 255 * 7 = 1785.
            if (in.op == Op::Add || in.op == Op::Sub || in.op == Op::Mul) {
                const double m = in.op == Op::Mul ? a.magnitude * b.magnitude : a.magnitude + b.magnitude;
                r = {a.whole && b.whole && m < kExactBelow, m};
            }
        } else {
            if (stack.empty())
                return std::vector<WholeBound>(code.size(), kUnknown);
            const WholeBound a = stack.back();
            stack.pop_back();
            // Every other one-operand op leaves the result unknown.
            if (in.op == Op::Abs || in.op == Op::Sqr) {
                const double m = in.op == Op::Sqr ? a.magnitude * a.magnitude : a.magnitude;
                r = {a.whole && m < kExactBelow, m};
            }
        }
        bounds[i] = r;
        stack.push_back(r);
    }
    return bounds;
}

std::optional<FifthSplit> splitAtFifth(const Program& program)
{
    const std::vector<Instr>& code = program.code;
    const size_t n = code.size();
    const std::optional<ProgramTree> tree = programTree(code);
    if (!tree)
        return std::nullopt;
    const std::vector<size_t>& start = tree->start;
    const std::vector<uint8_t>& reads = tree->reads;
    const std::vector<ptrdiff_t>& parent = tree->parent;
    // A node joins when its subtree reads n5 and at least one of n1..n4.
    const auto joins = [&](size_t i) { return (reads[i] & kFifthBit) != 0 && (reads[i] & ~kFifthBit) != 0; };
    // A piece: a subtree of more than one instruction that does not join,
    // taken by one that does (or the whole program).
    std::vector<ptrdiff_t> pieceEndingFrom(n, -1);
    for (size_t i = 0; i < n; ++i) {
        // A piece ends at a non-joining subtree of more than one instruction whose parent joins,
        // or which has no parent; a program that joins nowhere becomes a single piece.
        if (joins(i) || start[i] == i || (parent[i] >= 0 && !joins(static_cast<size_t>(parent[i]))))
            continue;
        // Indexed by the piece's first instruction, so the copy loop below meets it in order.
        pieceEndingFrom[start[i]] = static_cast<ptrdiff_t>(i);
    }
    FifthSplit split;
    for (size_t i = 0; i < n; ++i) {
        if (pieceEndingFrom[i] < 0) {
            split.joined.code.push_back(code[i]);
            continue;
        }
        const auto end = static_cast<size_t>(pieceEndingFrom[i]);
        FifthSplit::Piece piece;
        // A piece reading no n at all also counts as per run.
        piece.perRun = (reads[end] & kFifthBit) == 0;
        piece.program.code.assign(code.begin() + static_cast<ptrdiff_t>(i),
                                  code.begin() + static_cast<ptrdiff_t>(end) + 1);
        piece.program.valid = true;
        Instr slot;
        slot.op = Op::Slot;
        slot.pos = static_cast<uint8_t>(split.pieces.size());
        split.joined.code.push_back(slot);
        split.pieces.push_back(std::move(piece));
        // Skips the piece's instructions; the loop's increment moves past its end.
        i = end;
    }
    // Slot indices must fit the 8-bit pos.
    if (split.pieces.empty() || split.pieces.size() > 255)
        return std::nullopt;
    split.joined.valid = true;
    return split;
}

ListRuns listRuns(const TComb* combs, size_t count, const uint32_t* classOf)
{
    ListRuns r;
    r.runOf.resize(count);
    if (classOf == nullptr) {
        // Without a branch: each combination is written as its run's
        // representative, so the last of each run stays.
        r.firsts.resize(count);
        // The first four bytes of n as one integer: combinations with equal n1..n4 have equal
        // heads.
        const auto headOf = [](const TComb& c) {
            uint32_t head;
            std::memcpy(&head, c.n.data(), sizeof head);
            return head;
        };
        uint32_t run = 0;
        uint32_t previous = count > 0 ? headOf(combs[0]) : 0;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t head = headOf(combs[i]);
            run += head != previous ? 1 : 0;
            previous = head;
            r.firsts[run] = combs[i];
            r.runOf[i] = run;
        }
        // Trims firsts from count entries down to the number of runs.
        r.firsts.resize(count > 0 ? size_t{run} + 1 : 0);
        return r;
    }
    uint32_t largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max(largest, classOf[i]);
    constexpr uint32_t kUnmet = ~uint32_t{0};
    // Maps each class to its run number, kUnmet until first met, sized by the largest class.
    std::vector<uint32_t> runOfClass(count == 0 ? 0 : size_t{largest} + 1, kUnmet);
    for (size_t i = 0; i < count; ++i) {
        uint32_t& run = runOfClass[classOf[i]];
        if (run == kUnmet) {
            // A newly met class gets the next run number and its first combination.
            run = static_cast<uint32_t>(r.firsts.size());
            r.firsts.push_back(combs[i]);
        }
        r.runOf[i] = run;
    }
    return r;
}

void splitExtendedValues(const FifthSplit& split, int32_t scale, const TComb* combs, size_t count, const uint8_t* p,
                         const uint8_t* t, int32_t* out, const uint32_t* runOf, size_t runs)
{
    const size_t pieceCount = split.pieces.size();
    std::vector<long double> values(pieceCount);
    // The pieces of each fifth number, worked out as first needed: state 0
    // not yet, 1 worked out, 2 failed (and so the whole program). The
    // pieces of each class likewise, when the runs are classes.
    constexpr size_t kFifths = 256;
    std::vector<long double> byFifth(pieceCount * kFifths);
    std::array<uint8_t, kFifths> fifthState{};
    std::vector<long double> byRun(runOf != nullptr ? pieceCount * runs : 0);
    std::vector<uint8_t> runState(runOf != nullptr ? runs : 0, 0);
    bool runFailed = false;
    for (size_t i = 0; i < count; ++i) {
        const TComb& c = combs[i];
        // A null p or t reads as a row of zeros.
        const uint8_t* const rows[kRows] = {c.n.data(), p ? p : kZeroRow, t ? t : kZeroRow};
        if (runOf != nullptr) {
            const size_t run = runOf[i];
            long double* kept = byRun.data() + run * pieceCount;
            // The first combination of a run works out its per-run pieces into kept; later ones
            // reuse them or its failure.
            if (runState[run] == 0) {
                runState[run] = 1;
                for (size_t k = 0; k < pieceCount && runState[run] == 1; ++k)
                    if (split.pieces[k].perRun && !execute(split.pieces[k].program, rows, kept[k]))
                        runState[run] = 2;
            }
            runFailed = runState[run] == 2;
            for (size_t k = 0; k < pieceCount && !runFailed; ++k)
                if (split.pieces[k].perRun)
                    values[k] = kept[k];
        } else if (i == 0 || std::memcmp(c.n.data(), combs[i - 1].n.data(), kRowSize - 1) != 0) {
            runFailed = false;
            for (size_t k = 0; k < pieceCount && !runFailed; ++k)
                runFailed = split.pieces[k].perRun && !execute(split.pieces[k].program, rows, values[k]);
        }
        // Pieces that read n5 alone depend only on this byte, as p and t are the same for the
        // whole list.
        const uint8_t fifth = c.n[kRowSize - 1];
        if (fifthState[fifth] == 0) {
            fifthState[fifth] = 1;
            for (size_t k = 0; k < pieceCount && fifthState[fifth] == 1; ++k)
                if (!split.pieces[k].perRun && !execute(split.pieces[k].program, rows, byFifth[k * kFifths + fifth]))
                    fifthState[fifth] = 2;
        }
        // Any failure leaves a value of 0.
        out[i] = 0;
        if (runFailed || fifthState[fifth] == 2)
            continue;
        // values is shared across combinations, so the fifth-number pieces are copied in for each
        // one.
        for (size_t k = 0; k < pieceCount; ++k)
            if (!split.pieces[k].perRun)
                values[k] = byFifth[k * kFifths + fifth];
        long double r = 0;
        if (execute(split.joined, rows, r, values.data()))
            out[i] = digitsValue(r, scale);
    }
}

bool execute(const Program& program, const uint8_t* const rows[kRows], long double& result,
             const long double* pieces)
{
    if (!program.valid)
        return false;
    std::array<long double, kMaxStack> stack;
    // -1 marks an empty stack.
    int top = -1;
    for (const Instr& in : program.code) {
        long double r = 0;
        switch (in.op) {
        case Op::Const: stack[static_cast<size_t>(++top)] = in.value; continue;
        case Op::Load: stack[static_cast<size_t>(++top)] = rows[in.row][in.pos]; continue;
        case Op::LoadNegative:
            stack[static_cast<size_t>(++top)] = -static_cast<long double>(rows[in.row][in.pos]);
            continue;
        case Op::Slot: stack[static_cast<size_t>(++top)] = pieces[in.pos]; continue;
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div:
        case Op::Pow: {
            // a was pushed before b, so Sub and Div compute a - b and a / b in source order.
            const long double a = stack[static_cast<size_t>(top - 1)];
            const long double b = stack[static_cast<size_t>(top)];
            --top;
            switch (in.op) {
            case Op::Add: r = a + b; break;
            case Op::Sub: r = a - b; break;
            case Op::Mul: r = a * b; break;
            case Op::Div:
                if (b == 0)
                    return false;
                r = a / b;
                break;
            default:
                if (!power(a, b, r))
                    return false;
                break;
            }
            break;
        }
        default:
            if (!applyFunction(in.op, stack[static_cast<size_t>(top)], r))
                return false;
            break;
        }
        // Each result is checked as it is made, so an overflow or NaN fails at the step it
        // appears.
        if (!std::isfinite(r))
            return false;
        stack[static_cast<size_t>(top)] = r;
    }
    // The program must leave exactly one value.
    if (top != 0)
        return false;
    result = stack[0];
    return true;
}

// Example: result -12.3456 with scale 1000 gives a = 12.3456, fraction 0.3456 and 345.6, so 345.
int32_t digitsValue(long double result, int32_t scale)
{
    const long double a = std::fabs(result);
    if (!(a < kTwo63))  // from 2^63 on an extended number has no fraction
        return 0;
    const long double v = wholePartOf((a - wholePartOf(a)) * static_cast<long double>(scale));
    // A whole result has no fraction digits and gives 0.
    if (!(v > 0))
        return 0;
    // A whole number below 10^9: exact as a double.
    return std::min(static_cast<int32_t>(static_cast<double>(v)), scale - 1);
}

}  // namespace zircon::shredding
