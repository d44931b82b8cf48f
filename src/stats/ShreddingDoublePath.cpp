#include "stats/ShreddingDoublePath.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "stats/CombLanes.h"

namespace zircon::shredding {
namespace {

// Whether every instruction is one the double path bounds.
bool doubleSafe(const Program& program)
{
    if (!program.valid)
        return false;
    for (const Instr& in : program.code) {
        switch (in.op) {
        case Op::Const:
        case Op::Load:
        case Op::LoadNegative:
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div:
        case Op::Abs:
        case Op::Sqr:
        case Op::Slot: break;
        default: return false;
        }
    }
    return true;
}

// Left uninitialised on purpose: the stack of a run is filled as it goes.
struct Bounded {
    double v;
    double e;
};

// An instruction of the double path: a constant already in double with the
// bound of its conversion, so that no extended arithmetic is left per run.
struct DoubleInstr {
    Op op;
    uint8_t row;
    uint8_t pos;
    double v;
    double e;
    // The result is a whole number below 2^53 whatever the numbers read, so
    // exact in double and extended alike: the block path takes it without
    // a bound (markWholeResults).
    bool whole = false;
    // Both operands of a quotient are such whole numbers.
    bool wholeOperands = false;
};

std::vector<DoubleInstr> doubleCode(const Program& program)
{
    std::vector<DoubleInstr> code;
    code.reserve(program.code.size());
    for (const Instr& in : program.code) {
        DoubleInstr d{in.op, in.row, in.pos, 0, 0, false, false};
        if (in.op == Op::Const) {
            d.v = static_cast<double>(in.value);
            // The difference is exact in extended; taken twice over for the
            // rounding of its conversion to double.
            const auto off = static_cast<double>(std::fabs(in.value - static_cast<long double>(d.v)));
            d.e = off * 2;
        }
        code.push_back(d);
    }
    return code;
}

// Marks the instructions whose results are whole numbers below 2^53 (the
// block path takes them without a bound) and the quotients of two of them;
// gives what the program's result is. `program` is the code's extended form.
WholeBound markWholeResults(std::vector<DoubleInstr>& code, const std::vector<Instr>& program,
                            const std::vector<WholeBound>& pieces = {})
{
    const std::vector<WholeBound> bounds = wholeBounds(program, pieces);
    const std::optional<ProgramTree> tree = programTree(program);
    for (size_t i = 0; i < code.size(); ++i) {
        code[i].whole = bounds[i].whole;
        code[i].wholeOperands = false;
    }
    if (!tree)
        return {};
    for (size_t i = 1; i < code.size(); ++i) {
        // A quotient's divisor closes just before it, and its dividend just
        // before the divisor's subtree starts.
        if (code[i].op != Op::Div || tree->start[i - 1] == 0)
            continue;
        code[i].wholeOperands = bounds[i - 1].whole && bounds[tree->start[i - 1] - 1].whole;
    }
    return code.empty() ? WholeBound{} : bounds.back();
}

// The extended rounding, taken twice over: 2^-63 relative.
constexpr double kExtendedRounding = 0x1p-63;
// Magnitudes past these leave the double path: no product of two of them
// overflows or underflows, so the error-free transformations stay exact.
constexpr double kLargest = 0x1p+200;
constexpr double kSmallest = 0x1p-200;

bool inRange(double v)
{
    const double a = std::fabs(v);
    return a <= kLargest && (a >= kSmallest || a == 0);
}

Bounded sumOf(Bounded a, Bounded b)
{
    const double s = a.v + b.v;
    const double bb = s - a.v;
    const double err = (a.v - (s - bb)) + (b.v - bb);
    const double carried = a.e + b.e;
    if (carried == 0 && err == 0)
        return {s, 0};
    return {s, carried + std::fabs(err) + (std::fabs(s) + std::fabs(err) + 2 * carried) * kExtendedRounding};
}

Bounded productOf(Bounded a, Bounded b)
{
    const double p = a.v * b.v;
    const double err = std::fma(a.v, b.v, -p);
    const double wa = std::fabs(a.v) + 2 * a.e;
    const double wb = std::fabs(b.v) + 2 * b.e;
    const double carried = wa * b.e + wb * a.e;
    if (carried == 0 && err == 0)
        return {p, 0};
    return {p, carried + std::fabs(err) + wa * wb * kExtendedRounding};
}

// false when the divisor may be 0 (the extended path then decides).
bool quotientOf(Bounded a, Bounded b, Bounded& r)
{
    const double d = std::fabs(b.v) - 2 * b.e;
    if (!(d > 0))
        return false;
    const double q = a.v / b.v;
    const double rem = std::fma(-q, b.v, a.v);
    const double local = std::fabs(rem) / std::fabs(b.v) * (1 + 0x1p-50);
    if (a.e == 0 && b.e == 0 && rem == 0) {
        r = {q, 0};
        return true;
    }
    const double carried = (std::fabs(a.v) + 2 * a.e) * b.e / (d * d) + a.e / d;
    r = {q, carried + local + (std::fabs(q) + local + carried) * kExtendedRounding};
    return true;
}

inline bool digitsOfBounded(Bounded result, int32_t scale, int32_t& value);

// The result of the program by the double path with its bound; false when
// the extended evaluation must decide.
bool evaluateBounded(const std::vector<DoubleInstr>& code, const uint8_t* const rows[kRows], Bounded& result)
{
    std::array<Bounded, kMaxStack> stack;
    int top = -1;
    for (const DoubleInstr& in : code) {
        Bounded r{0, 0};
        switch (in.op) {
        case Op::Const: r = {in.v, in.e}; ++top; break;
        // A number of a row is a small whole number: exact, and in range.
        case Op::Load: stack[static_cast<size_t>(++top)] = {static_cast<double>(rows[in.row][in.pos]), 0}; continue;
        case Op::LoadNegative:
            stack[static_cast<size_t>(++top)] = {-static_cast<double>(rows[in.row][in.pos]), 0};
            continue;
        case Op::Add:
        case Op::Sub: {
            Bounded b = stack[static_cast<size_t>(top--)];
            if (in.op == Op::Sub)
                b.v = -b.v;
            r = sumOf(stack[static_cast<size_t>(top)], b);
            break;
        }
        case Op::Mul: {
            const Bounded b = stack[static_cast<size_t>(top--)];
            r = productOf(stack[static_cast<size_t>(top)], b);
            break;
        }
        case Op::Div: {
            const Bounded b = stack[static_cast<size_t>(top--)];
            if (!quotientOf(stack[static_cast<size_t>(top)], b, r))
                return false;
            break;
        }
        case Op::Abs: r = {std::fabs(stack[static_cast<size_t>(top)].v), stack[static_cast<size_t>(top)].e}; break;
        case Op::Sqr: r = productOf(stack[static_cast<size_t>(top)], stack[static_cast<size_t>(top)]); break;
        default: return false;
        }
        if (!inRange(r.v) || !(r.e <= kLargest))
            return false;
        stack[static_cast<size_t>(top)] = r;
    }
    if (top != 0)
        return false;
    result = stack[0];
    return true;
}

// The value of the program by the double path; false when the extended
// evaluation must decide.
bool executeDouble(const std::vector<DoubleInstr>& code, const uint8_t* const rows[kRows], int32_t scale,
                   int32_t& value)
{
    Bounded result;
    return evaluateBounded(code, rows, result) && digitsOfBounded(result, scale, value);
}

// The digits of a bounded result in double arithmetic too (the extended
// digits rule costs more than the formula): the fraction is exact, and the
// product by the scale is exact or its error is known. false when the bound
// cannot tell them. digitsOfBlockAvx2 runs the same rule four lanes at a
// time.
inline bool digitsOfBounded(Bounded result, int32_t scale, int32_t& value)
{
    const double a = std::fabs(result.v);
    if (!(a < 0x1p52))
        return false;
    const double f = a - static_cast<double>(static_cast<int64_t>(a));
    const double t = f * scale;
    const double err = std::fma(f, static_cast<double>(scale), -t);
    const double v = static_cast<double>(static_cast<int64_t>(t));
    if (result.e != 0 || err != 0) {
        // Both results lie within e of the exact one, so within 2e of each
        // other; twice that again, the product's error and the extended
        // rounding of the product make the margin a digit boundary must
        // keep.
        const double margin = 4 * result.e * scale + std::fabs(err) + t * 0x1p-50 + 0x1p-60;
        if (!(a > 4 * result.e) || !(t - v > margin) || !(v + 1 - t > margin))
            return false;
    }
    value = v > 0 ? std::min(static_cast<int32_t>(v), scale - 1) : 0;
    return true;
}

// The double path over a block of combinations with the same earlier
// draws: each instruction runs over the whole block, so the loop over the
// program is paid once per block and the arithmetic runs in vector lanes.
// Every lane computes exactly what executeDouble computes for its
// combination (the same operations in the same order, no contraction: the
// file is built with -ffp-contract=off), and a lane whose evaluation
// executeDouble would give up is marked and left to the caller.
constexpr size_t kBlockLanes = 64;

struct BlockSlot {
    double v[kBlockLanes];
    double e[kBlockLanes];
};

// The deepest the program's stack gets; -1 when the program is not one the
// double path can run (it would end with other than one value).
int doubleStackDepth(const std::vector<DoubleInstr>& code)
{
    int top = 0;
    int deepest = 0;
    for (const DoubleInstr& in : code) {
        switch (in.op) {
        case Op::Const:
        case Op::Load:
        case Op::LoadNegative:
        case Op::Slot: ++top; break;
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div: --top; break;
        case Op::Abs:
        case Op::Sqr: break;
        default: return -1;
        }
        if (top < 1)
            return -1;
        deepest = std::max(deepest, top);
    }
    return top == 1 ? deepest : -1;
}

// Where the lanes of a split program's piece come from: lane i holds
// v[index[i]] with bound e[index[i]].
struct PieceLanes {
    const double* v;
    const double* e;
    const uint32_t* index;
};

// A lane's verdict after an operation: given up (0) when the result or its
// bound has left the range the path keeps. Part of each operation's loop,
// so that the lanes are not read a second time.
[[gnu::always_inline]] inline int64_t keptInRange(double v, double e, int64_t fine)
{
    const double a = std::fabs(v);
    const bool inside = a <= kLargest && (a >= kSmallest || a == 0) && e <= kLargest;
    return inside ? fine : 0;
}

// Whether the block path's AVX2 loops run (the CPU has AVX2 and FMA, and
// the vector kernels are allowed).
bool blockInVectors()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    }();
    return supported && combLanesInUse();
}

// The quotients of whole operands over the block, four lanes at a time:
// the operations of executeDoubleBlock's own loop for them, one for one
// (the compiler keeps that loop to one lane at a time, and a separate
// shredding formula spends a third of its pass in it).
__attribute__((target("avx2,fma"))) void wholeQuotientsAvx2(BlockSlot& r, const BlockSlot& b, int64_t* fine)
{
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d halfUlp = _mm256_set1_pd(0x1p-53);
    const __m256d rounding = _mm256_set1_pd(kExtendedRounding);
    const __m256d largest = _mm256_set1_pd(kLargest);
    const __m256d smallest = _mm256_set1_pd(kSmallest);
    for (size_t i = 0; i < kBlockLanes; i += 4) {
        const __m256d av = _mm256_loadu_pd(r.v + i);
        const __m256d bv = _mm256_loadu_pd(b.v + i);
        const __m256d q = _mm256_div_pd(av, bv);
        const __m256d rem = _mm256_fnmadd_pd(q, bv, av);
        const __m256d a = _mm256_andnot_pd(sign, q);
        const __m256d local = _mm256_mul_pd(a, halfUlp);
        const __m256d bound = _mm256_add_pd(local, _mm256_mul_pd(_mm256_add_pd(a, local), rounding));
        const __m256d e = _mm256_andnot_pd(_mm256_cmp_pd(rem, zero, _CMP_EQ_OQ), bound);
        _mm256_storeu_pd(r.v + i, q);
        _mm256_storeu_pd(r.e + i, e);
        const __m256d inside = _mm256_and_pd(
            _mm256_and_pd(_mm256_cmp_pd(a, largest, _CMP_LE_OQ),
                          _mm256_or_pd(_mm256_cmp_pd(a, smallest, _CMP_GE_OQ), _mm256_cmp_pd(a, zero, _CMP_EQ_OQ))),
            _mm256_cmp_pd(e, largest, _CMP_LE_OQ));
        const __m256d kept = _mm256_and_pd(inside, _mm256_cmp_pd(bv, zero, _CMP_NEQ_UQ));
        auto* lanes = reinterpret_cast<__m256i*>(fine + i);
        _mm256_storeu_si256(lanes, _mm256_and_si256(_mm256_loadu_si256(lanes), _mm256_castpd_si256(kept)));
    }
}

// `fine` comes in with the lanes that may still be told (all, unless a
// piece of a split program gave up on some), `pieces` with the lanes of
// the pieces.
__attribute__((target_clones("arch=x86-64-v3", "default"))) void executeDoubleBlock(
    const std::vector<DoubleInstr>& code, const TComb* combs, size_t count, const uint8_t* const rows[kRows],
    BlockSlot* stack, int64_t* fine, const PieceLanes* pieces = nullptr)
{
    // Which slots hold exact values (a bound of 0 in every lane): their
    // bounds are never written, and an operation reads kNoBound for them.
    // A whole result is exact and in range, so it skips the range check.
    static constexpr double kNoBound[kBlockLanes] = {};
    std::array<bool, kMaxStack> exact;
    const bool vectors = blockInVectors();
    const auto boundOf = [&](int slot) { return exact[static_cast<size_t>(slot)] ? kNoBound : stack[slot].e; };
    int top = -1;
    for (const DoubleInstr& in : code) {
        BlockSlot* r = nullptr;
        switch (in.op) {
        case Op::Const:
            r = &stack[++top];
            for (size_t i = 0; i < kBlockLanes; ++i)
                r->v[i] = in.v;
            exact[static_cast<size_t>(top)] = in.e == 0;
            if (in.e != 0)
                for (size_t i = 0; i < kBlockLanes; ++i)
                    r->e[i] = in.e;
            break;
        case Op::Load:
        case Op::LoadNegative: {
            BlockSlot& to = stack[++top];
            const double sign = in.op == Op::Load ? 1.0 : -1.0;
            if (in.row == 0) {
                for (size_t i = 0; i < count; ++i)
                    to.v[i] = sign * static_cast<double>(combs[i].n[in.pos]);
                for (size_t i = count; i < kBlockLanes; ++i)
                    to.v[i] = 0;
            } else {
                const double x = sign * static_cast<double>(rows[in.row][in.pos]);
                for (size_t i = 0; i < kBlockLanes; ++i)
                    to.v[i] = x;
            }
            exact[static_cast<size_t>(top)] = true;
            continue;
        }
        case Op::Slot: {
            BlockSlot& to = stack[++top];
            const PieceLanes& from = pieces[in.pos];
            for (size_t i = 0; i < kBlockLanes; ++i) {
                to.v[i] = from.v[from.index[i]];
                to.e[i] = from.e[from.index[i]];
            }
            exact[static_cast<size_t>(top)] = false;
            continue;
        }
        case Op::Add:
        case Op::Sub: {
            const BlockSlot& b = stack[top--];
            const double* be = boundOf(top + 1);
            const double* ae = boundOf(top);
            r = &stack[top];
            const double sign = in.op == Op::Sub ? -1.0 : 1.0;
            if (in.whole) {
                for (size_t i = 0; i < kBlockLanes; ++i)
                    r->v[i] = r->v[i] + sign * b.v[i];
                exact[static_cast<size_t>(top)] = true;
                continue;
            }
            for (size_t i = 0; i < kBlockLanes; ++i) {
                const double av = r->v[i];
                const double bv = sign * b.v[i];
                const double s = av + bv;
                const double bb = s - av;
                const double err = (av - (s - bb)) + (bv - bb);
                const double carried = ae[i] + be[i];
                const double bound =
                    carried + std::fabs(err) + (std::fabs(s) + std::fabs(err) + 2 * carried) * kExtendedRounding;
                const double e = carried == 0 && err == 0 ? 0.0 : bound;
                r->v[i] = s;
                r->e[i] = e;
                fine[i] = keptInRange(s, e, fine[i]);
            }
            exact[static_cast<size_t>(top)] = false;
            continue;
        }
        case Op::Mul:
        case Op::Sqr: {
            const int from = in.op == Op::Mul ? top-- : top;
            const BlockSlot& b = stack[from];
            const double* bes = boundOf(from);
            const double* aes = boundOf(top);
            r = &stack[top];
            if (in.whole) {
                for (size_t i = 0; i < kBlockLanes; ++i)
                    r->v[i] = r->v[i] * b.v[i];
                exact[static_cast<size_t>(top)] = true;
                continue;
            }
            for (size_t i = 0; i < kBlockLanes; ++i) {
                const double av = r->v[i], ae = aes[i], bv = b.v[i], be = bes[i];
                const double p = av * bv;
                const double err = std::fma(av, bv, -p);
                const double wa = std::fabs(av) + 2 * ae;
                const double wb = std::fabs(bv) + 2 * be;
                const double carried = wa * be + wb * ae;
                const double bound = carried + std::fabs(err) + wa * wb * kExtendedRounding;
                const double e = carried == 0 && err == 0 ? 0.0 : bound;
                r->v[i] = p;
                r->e[i] = e;
                fine[i] = keptInRange(p, e, fine[i]);
            }
            exact[static_cast<size_t>(top)] = false;
            continue;
        }
        case Op::Div: {
            const BlockSlot& b = stack[top--];
            const double* bes = boundOf(top + 1);
            const double* aes = boundOf(top);
            r = &stack[top];
            exact[static_cast<size_t>(top)] = false;
            // The quotient's own rounding, rem / b exactly, is at most half
            // an ulp of q, so within |q| 2^-53 (q is normal in the range
            // kept): no second division for it.
            if (in.wholeOperands) {
                // Whole operands carry no error; the divisor is exact.
                if (vectors) {
                    wholeQuotientsAvx2(*r, b, fine);
                    continue;
                }
                for (size_t i = 0; i < kBlockLanes; ++i) {
                    const double av = r->v[i], bv = b.v[i];
                    const double q = av / bv;
                    const double rem = std::fma(-q, bv, av);
                    const double local = std::fabs(q) * 0x1p-53;
                    const double bound = local + (std::fabs(q) + local) * kExtendedRounding;
                    const double e = rem == 0 ? 0.0 : bound;
                    r->v[i] = q;
                    r->e[i] = e;
                    fine[i] = keptInRange(q, e, bv != 0 ? fine[i] : 0);
                }
                continue;
            }
            for (size_t i = 0; i < kBlockLanes; ++i) {
                const double av = r->v[i], ae = aes[i], bv = b.v[i], be = bes[i];
                const double d = std::fabs(bv) - 2 * be;
                const double q = av / bv;
                const double rem = std::fma(-q, bv, av);
                const double local = std::fabs(q) * 0x1p-53;
                // One reciprocal serves both terms of what the operands'
                // bounds carry; the factor covers the roundings of working
                // it out (a few parts in 2^53).
                const double rd = 1 / d;
                const double carried = ((std::fabs(av) + 2 * ae) * be * rd * rd + ae * rd) * (1 + 0x1p-48);
                const double bound = carried + local + (std::fabs(q) + local + carried) * kExtendedRounding;
                const double e = ae == 0 && be == 0 && rem == 0 ? 0.0 : bound;
                r->v[i] = q;
                r->e[i] = e;
                fine[i] = keptInRange(q, e, d > 0 ? fine[i] : 0);  // a divisor that may be 0
            }
            continue;
        }
        case Op::Abs:
            r = &stack[top];
            for (size_t i = 0; i < kBlockLanes; ++i)
                r->v[i] = std::fabs(r->v[i]);
            // The magnitudes and the bounds are those of the operand, so
            // in range as they were.
            continue;
        default:  // not a program of the double path (doubleStackDepth)
            for (size_t i = 0; i < kBlockLanes; ++i)
                fine[i] = 0;
            return;
        }
        const double* e = boundOf(top);
        for (size_t i = 0; i < kBlockLanes; ++i) {
            const double a = std::fabs(r->v[i]);
            const bool inside = a <= kLargest && (a >= kSmallest || a == 0) && e[i] <= kLargest;
            fine[i] = inside ? fine[i] : 0;
        }
    }
    // The result's bounds are read by the caller.
    if (top == 0 && exact[0])
        std::fill_n(stack[0].e, kBlockLanes, 0.0);
}

// The digits of each lane the block path kept: fine[i] stays 1 where they
// are told, and out[i] holds them.
void digitsOfLanes(const double* values, const double* bounds, size_t count, int32_t scale, int64_t* fine,
                   int32_t* out)
{
    for (size_t i = 0; i < count; ++i) {
        int32_t v = 0;
        const bool told = digitsOfBounded(Bounded{values[i], bounds[i]}, scale, v);
        fine[i] = (fine[i] != 0) & told;
        out[i] = v;
    }
}

// digitsOfBounded four lanes at a time, the same operations in the same
// order, its branches turned into masks (the compiler will not put the
// comparisons into vectors).
__attribute__((target("avx2,fma"))) void digitsOfBlockAvx2(const BlockSlot& result, size_t count, int32_t scale,
                                                             int64_t* fine, int32_t* out)
{
    constexpr int kTowardZero = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;
    const __m256d s = _mm256_set1_pd(static_cast<double>(scale));
    const __m256d top = _mm256_set1_pd(static_cast<double>(scale - 1));
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d four = _mm256_set1_pd(4.0);
    const __m256d limit = _mm256_set1_pd(0x1p52);
    const __m256d relative = _mm256_set1_pd(0x1p-50);
    const __m256d least = _mm256_set1_pd(0x1p-60);
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d a = _mm256_andnot_pd(sign, _mm256_loadu_pd(result.v + i));
        const __m256d e = _mm256_loadu_pd(result.e + i);
        const __m256d f = _mm256_sub_pd(a, _mm256_round_pd(a, kTowardZero));
        const __m256d t = _mm256_mul_pd(f, s);
        const __m256d err = _mm256_fmsub_pd(f, s, t);
        const __m256d v = _mm256_round_pd(t, kTowardZero);
        const __m256d fourE = _mm256_mul_pd(four, e);
        const __m256d margin = _mm256_add_pd(
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(fourE, s), _mm256_andnot_pd(sign, err)),
                          _mm256_mul_pd(t, relative)),
            least);
        const __m256d exact =
            _mm256_and_pd(_mm256_cmp_pd(e, zero, _CMP_EQ_OQ), _mm256_cmp_pd(err, zero, _CMP_EQ_OQ));
        const __m256d apart = _mm256_and_pd(
            _mm256_cmp_pd(a, fourE, _CMP_GT_OQ),
            _mm256_and_pd(_mm256_cmp_pd(_mm256_sub_pd(t, v), margin, _CMP_GT_OQ),
                          _mm256_cmp_pd(_mm256_sub_pd(_mm256_add_pd(v, one), t), margin, _CMP_GT_OQ)));
        const __m256i was = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fine + i));
        const __m256i kept = _mm256_andnot_si256(_mm256_cmpeq_epi64(was, _mm256_setzero_si256()),
                                                 _mm256_castpd_si256(_mm256_and_pd(
                                                     _mm256_cmp_pd(a, limit, _CMP_LT_OQ), _mm256_or_pd(exact, apart))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(fine + i), _mm256_and_si256(kept, _mm256_set1_epi64x(1)));
        const __m256d positive = _mm256_and_pd(_mm256_castsi256_pd(kept), _mm256_cmp_pd(v, zero, _CMP_GT_OQ));
        const __m256d value = _mm256_and_pd(positive, _mm256_min_pd(v, top));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_cvttpd_epi32(value));
    }
    digitsOfLanes(result.v + i, result.e + i, count - i, scale, fine + i, out + i);
}

void digitsOfBlock(const BlockSlot& result, size_t count, int32_t scale, int64_t* fine, int32_t* out)
{
    if (blockInVectors())
        digitsOfBlockAvx2(result, count, scale, fine, out);
    else
        digitsOfLanes(result.v, result.e, count, scale, fine, out);
}

// ---------------------------------------------------------------- split at the fifth number
//
// A formula reading n5 beside other numbers runs split (FifthSplit): its
// pieces once per run and once per fifth number, then the joining program
// over blocks. A piece is the very instructions the whole program would run
// on the same operands, so the double results with their bounds are the
// whole program's too.

// A split with the double form of its pieces and joining program. A piece
// of functions the double path does not take (a root, a logarithm) has no
// double code: it is worked out in extended precision, once per run or per
// fifth number, and enters the joining program as a constant does, its
// conversion to double its bound.
struct SplitProgram {
    FifthSplit split;
    std::vector<std::vector<DoubleInstr>> pieces;  // the double code of each piece, or none
    std::vector<DoubleInstr> joined;
    int depth = 0;  // the deepest stack any of them needs
    // A piece read once per run has no double code: worth working out once
    // per class rather than per run, where the caller knows the classes.
    bool extendedPerRun = false;
};

// The split of a program that reads n5 beside other numbers, for the double
// path; nullopt when no piece of more than one instruction comes out or the
// joining program takes an instruction the double path does not bound.
std::optional<SplitProgram> splitForDoublePath(const Program& program)
{
    std::optional<FifthSplit> split = splitAtFifth(program);
    if (!split || !doubleSafe(split->joined))
        return std::nullopt;
    SplitProgram decorated;
    std::vector<WholeBound> pieceResults;
    for (const FifthSplit::Piece& piece : split->pieces) {
        std::vector<DoubleInstr> code;
        WholeBound result;
        if (doubleSafe(piece.program)) {
            code = doubleCode(piece.program);
            result = markWholeResults(code, piece.program.code);
            const int depth = doubleStackDepth(code);
            if (depth < 0)
                return std::nullopt;
            decorated.depth = std::max(decorated.depth, depth);
        }
        pieceResults.push_back(result);
        decorated.extendedPerRun = decorated.extendedPerRun || (piece.perRun && code.empty());
        decorated.pieces.push_back(std::move(code));
    }
    decorated.joined = doubleCode(split->joined);
    markWholeResults(decorated.joined, split->joined.code, pieceResults);
    const int depth = doubleStackDepth(decorated.joined);
    if (depth < 0)
        return std::nullopt;
    decorated.depth = std::max(decorated.depth, depth);
    decorated.split = std::move(*split);
    return decorated;
}

// A piece worked out in extended precision, as a double with the bound of
// its conversion (taken twice over, as for a constant); a bound of NaN when
// the piece fails or its value lies outside the double path's range.
Bounded extendedPiece(const Program& piece, const uint8_t* const rows[kRows])
{
    long double x = 0;
    if (!execute(piece, rows, x))
        return {0, std::nan("")};
    const auto v = static_cast<double>(x);
    if (!inRange(v))
        return {0, std::nan("")};
    return {v, static_cast<double>(std::fabs(x - static_cast<long double>(v))) * 2};
}

// The values of a list through a split program. The pieces of each run come
// from one run of their code over the first combinations of the runs, those
// of each fifth number from one over the 256 bytes; the joining program
// then runs over the list's blocks with the pieces' lanes filled in. The
// combinations the double path cannot tell go through the extended split
// together at the end, in the list's order, so that their pieces too are
// worked out once per run and per fifth number.
void splitValues(const SplitProgram& split, int32_t scale, const TComb* combs, size_t count, const uint8_t* p,
                 const uint8_t* t, int32_t* out, const uint32_t* classOf)
{
    const uint8_t* const rows[kRows] = {kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    const size_t pieceCount = split.pieces.size();
    const std::vector<FifthSplit::Piece>& pieces = split.split.pieces;
    // Each combination's run (or class), and a combination of each; the
    // lanes past the end of the list read run 0.
    ListRuns listed = listRuns(combs, count, classOf);
    std::vector<uint32_t>& runOf = listed.runOf;
    runOf.resize(count + kBlockLanes, 0);
    const std::vector<TComb>& firsts = listed.firsts;
    const size_t runs = firsts.size();
    // The fifth numbers as combinations of their own, for the pieces that
    // read n5 alone.
    constexpr size_t kFifths = 256;
    std::array<TComb, kFifths> fifths{};
    for (size_t b = 0; b < kFifths; ++b)
        fifths[b].n[kRowSize - 1] = static_cast<uint8_t>(b);

    std::vector<BlockSlot> stack(static_cast<size_t>(split.depth));
    int64_t fine[kBlockLanes];
    // The double result of piece k for run (or fifth number) j at k * size + j.
    std::vector<double> runV(pieceCount * runs), runE(pieceCount * runs), fifthV(pieceCount * kFifths),
        fifthE(pieceCount * kFifths);
    std::vector<int64_t> runFine(runs, 1), fifthFine(kFifths, 1);
    const auto piecesOver = [&](bool perRun, const TComb* heads, size_t total, double* v, double* e, int64_t* told) {
        for (size_t from = 0; from < total; from += kBlockLanes) {
            const size_t m = std::min(kBlockLanes, total - from);
            for (size_t k = 0; k < pieceCount; ++k) {
                if (pieces[k].perRun != perRun)
                    continue;
                if (split.pieces[k].empty()) {
                    for (size_t i = 0; i < m; ++i) {
                        const uint8_t* const pieceRows[kRows] = {heads[from + i].n.data(), rows[1], rows[2]};
                        const Bounded b = extendedPiece(pieces[k].program, pieceRows);
                        v[k * total + from + i] = b.v;
                        e[k * total + from + i] = b.e;
                        told[from + i] &= std::isnan(b.e) ? 0 : 1;
                    }
                    continue;
                }
                std::fill_n(fine, kBlockLanes, 1);
                executeDoubleBlock(split.pieces[k], heads + from, m, rows, stack.data(), fine);
                for (size_t i = 0; i < m; ++i) {
                    v[k * total + from + i] = stack[0].v[i];
                    e[k * total + from + i] = stack[0].e[i];
                    told[from + i] &= fine[i];
                }
            }
        }
    };
    piecesOver(true, firsts.data(), runs, runV.data(), runE.data(), runFine.data());
    piecesOver(false, fifths.data(), kFifths, fifthV.data(), fifthE.data(), fifthFine.data());

    uint32_t fifthOf[kBlockLanes];
    std::vector<PieceLanes> lanes(pieceCount);
    std::vector<uint32_t> untold;  // the combinations left to the extended split
    const int64_t* runTold = runFine.data();
    const int64_t* fifthTold = fifthFine.data();
    for (size_t from = 0; from < count; from += kBlockLanes) {
        const size_t m = std::min(kBlockLanes, count - from);
        const uint32_t* runIndex = runOf.data() + from;
        for (size_t i = 0; i < m; ++i)
            fifthOf[i] = combs[from + i].n[kRowSize - 1];
        std::fill(fifthOf + m, fifthOf + kBlockLanes, 0u);
        for (size_t i = 0; i < kBlockLanes; ++i)
            fine[i] = runTold[runIndex[i]] & fifthTold[fifthOf[i]];
        for (size_t k = 0; k < pieceCount; ++k)
            lanes[k] = pieces[k].perRun
                           ? PieceLanes{runV.data() + k * runs, runE.data() + k * runs, runIndex}
                           : PieceLanes{fifthV.data() + k * kFifths, fifthE.data() + k * kFifths, fifthOf};
        executeDoubleBlock(split.joined, combs + from, m, rows, stack.data(), fine, lanes.data());
        digitsOfBlock(stack[0], m, scale, fine, out + from);
        for (size_t i = 0; i < m; ++i)
            if (fine[i] == 0)
                untold.push_back(static_cast<uint32_t>(from + i));
    }
    if (untold.empty())
        return;
    std::vector<TComb> untoldCombs(untold.size());
    for (size_t k = 0; k < untold.size(); ++k)
        untoldCombs[k] = combs[untold[k]];
    std::vector<int32_t> untoldValues(untold.size());
    std::vector<uint32_t> untoldRuns(untold.size());
    for (size_t k = 0; k < untold.size(); ++k)
        untoldRuns[k] = runOf[untold[k]];
    splitExtendedValues(split.split, scale, untoldCombs.data(), untoldCombs.size(), p, t, untoldValues.data(),
                        untoldRuns.data(), runs);
    for (size_t k = 0; k < untold.size(); ++k)
        out[untold[k]] = untoldValues[k];
}

// The value the extended evaluation gives one combination.
int32_t extendedDigits(const Program& program, const uint8_t* n, const uint8_t* const rows[kRows], int32_t scale)
{
    const uint8_t* const withNumbers[kRows] = {n, rows[1], rows[2]};
    long double r = 0;
    return execute(program, withNumbers, r) ? digitsValue(r, scale) : 0;
}

}  // namespace

class DoublePath {
public:
    Program program;  // the extended evaluation, where the bound cannot tell
    // The whole program in double, for a program of the operations the
    // path bounds; empty for one that only joins its pieces in double.
    std::vector<DoubleInstr> code;
    int depth = 0;
    std::optional<SplitProgram> split;  // reading n5 beside other numbers
};

std::shared_ptr<const DoublePath> makeDoublePath(const Program& program, uint8_t numbersRead)
{
    auto path = std::make_shared<DoublePath>();
    path->program = program;
    if ((numbersRead & kFifthBit) != 0 && numbersRead != kFifthBit)
        path->split = splitForDoublePath(program);
    if (!doubleSafe(program))
        return path->split ? path : nullptr;
    path->code = doubleCode(program);
    markWholeResults(path->code, program.code);
    path->depth = doubleStackDepth(path->code);
    if (path->depth < 0)
        return nullptr;
    return path;
}

bool runsWholeProgram(const DoublePath& path)
{
    return !path.code.empty();
}

bool doubleValue(const DoublePath& path, const uint8_t* const rows[kRows], int32_t scale, int32_t& value)
{
    return runsWholeProgram(path) && executeDouble(path.code, rows, scale, value);
}

void doubleValues(const DoublePath& path, const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                  int32_t scale, int32_t* out, const uint32_t* classOf)
{
    if (path.split && (count >= kBlockLanes || !runsWholeProgram(path))) {
        if (count >= kBlockLanes) {
            // Pieces the double path runs cost less than finding classes.
            splitValues(*path.split, scale, combs, count, p, t, out, path.split->extendedPerRun ? classOf : nullptr);
        } else {
            const ListRuns listed = listRuns(combs, count, classOf);
            splitExtendedValues(path.split->split, scale, combs, count, p, t, out, listed.runOf.data(),
                                listed.firsts.size());
        }
        return;
    }
    const uint8_t* const rows[kRows] = {kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    std::vector<BlockSlot> stack(static_cast<size_t>(path.depth));
    int64_t fine[kBlockLanes];
    for (size_t from = 0; from < count; from += kBlockLanes) {
        const size_t m = std::min(kBlockLanes, count - from);
        std::fill_n(fine, kBlockLanes, 1);
        executeDoubleBlock(path.code, combs + from, m, rows, stack.data(), fine);
        digitsOfBlock(stack[0], m, scale, fine, out + from);
        for (size_t i = 0; i < m; ++i)
            if (fine[i] == 0)
                out[from + i] = extendedDigits(path.program, combs[from + i].n.data(), rows, scale);
    }
}

}  // namespace zircon::shredding
