#include "stats/ShreddingFormula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <immintrin.h>
#include <locale.h>
#include <numbers>
#include <string>
#include <vector>

#include "core/Format.h"
#include "stats/CombLanes.h"
#include "core/Tr.h"

namespace zircon {
namespace {

constexpr int kRows = 3;       // n, p, t
constexpr int kRowSize = 5;    // positions 1..5
constexpr int kSlots = kRows * kRowSize;
// A character of the private use area stands for variable `slot` in a text
// being compiled, so that the parse sees one token where the replacement
// would put the digits of a number.
constexpr char16_t kSlotBase = 0xE000;
// Each level of nesting keeps at most two values waiting (the sum and the
// product being built) while the level below is evaluated.
constexpr int kMaxStack = 2 * kFormulaMaxNesting + 8;
constexpr long double kTwo63 = 9223372036854775808.0L;
constexpr long double kHalfPi = std::numbers::pi_v<long double> / 2;
constexpr uint8_t kZeroRow[kRowSize] = {};

constexpr char16_t kVariableLetters[kRows] = {u'N', u'P', u'T'};

bool isSlot(char16_t c) { return c >= kSlotBase && c < kSlotBase + kSlots; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }
char16_t upperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c; }
int hexValue(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// What may follow a number or a constant.
bool endsNumber(char16_t c)
{
    return c == 0 || c == u')' || c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'^';
}

// What may follow an expression.
bool endsExpression(char16_t c)
{
    return c == 0 || c == u')' || c == u',' || c == u'<' || c == u'=' || c == u'>';
}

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

struct FunctionName {
    std::u16string_view name;
    Op op;
};

// In the order names are tried, so SQRT is found before SQR.
constexpr FunctionName kFunctions[] = {
    {u"ARCTAN", Op::ArcTan}, {u"COS", Op::Cos},       {u"SIN", Op::Sin},       {u"TAN", Op::Tan},
    {u"ABS", Op::Abs},       {u"EXP", Op::Exp},       {u"LN", Op::Ln},         {u"LOG", Op::Log},
    {u"SQRT", Op::Sqrt},     {u"SQR", Op::Sqr},       {u"INT", Op::Int},       {u"FRAC", Op::Frac},
    {u"TRUNC", Op::Trunc},   {u"ROUND", Op::Round},   {u"ARCSIN", Op::ArcSin}, {u"ARCCOS", Op::ArcCos},
    {u"SIGN", Op::Sign},     {u"NOT", Op::Not},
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

// The C locale for reading decimal numbers, whatever locale the process runs in.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Drops every character of code 32 or less and takes letters in upper case;
// false when the parentheses do not balance. A leading sign gets a 0 in front.
bool prepareText(std::u16string_view text, std::u16string& out)
{
    out.clear();
    long long balance = 0;
    for (char16_t c : text) {
        if (c <= 32)
            continue;
        c = upperAscii(c);
        if (c == u'(')
            ++balance;
        else if (c == u')')
            --balance;
        out.push_back(c);
    }
    if (balance != 0)
        return false;
    if (!out.empty() && (out.front() == u'+' || out.front() == u'-'))
        out.insert(out.begin(), u'0');
    return true;
}

// Recursive descent over a prepared text, emitting the program as it goes.
// The parse never depends on a value, so a variable token parses exactly as
// the digits that would stand in its place.
class Compiler {
public:
    Compiler(const std::u16string& text, char16_t separator, bool variables, Program& out, std::string& number)
        : m_text(text), m_separator(separator), m_variables(variables), m_out(out), m_number(number)
    {
    }

    void run()
    {
        m_out.clear();
        m_out.valid = expression() && m_stack == 1;
    }
    // Where the parse stopped: after a failed run, the first place that does
    // not read.
    size_t position() const { return m_pos; }
    int depth() const { return m_depth; }

private:
    enum class NumberResult { NotNumber, Number, Failed };

    char16_t at(size_t i) const { return i < m_text.size() ? m_text[i] : char16_t{0}; }
    char16_t cur() const { return at(m_pos); }

    bool put(Op op, long double value = 0, int row = 0, int pos = 0)
    {
        switch (op) {
        case Op::Const:
        case Op::Load:
        case Op::LoadNegative:
            if (++m_stack > kMaxStack)
                return false;
            break;
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div:
        case Op::Pow:
            --m_stack;
            break;
        default:
            break;
        }
        Instr in;
        in.op = op;
        in.row = static_cast<uint8_t>(row);
        in.pos = static_cast<uint8_t>(pos);
        in.value = value;
        m_out.code.push_back(in);
        return true;
    }

    bool expression()
    {
        if (!term())
            return false;
        for (;;) {
            const char16_t c = cur();
            if (c != u'+' && c != u'-')
                break;
            ++m_pos;
            if (!term() || !put(c == u'+' ? Op::Add : Op::Sub))
                return false;
        }
        return endsExpression(cur());
    }

    bool term()
    {
        if (!factor())
            return false;
        for (;;) {
            const char16_t c = cur();
            Op op;
            if (c == u'*')
                op = Op::Mul;
            else if (c == u'/')
                op = Op::Div;
            else if (c == u'^')
                op = Op::Pow;
            else
                break;
            ++m_pos;
            if (!factor() || !put(op))
                return false;
        }
        return true;
    }

    // "(" expression ")" once the opening parenthesis is current.
    bool parenthesised()
    {
        if (++m_depth > kFormulaMaxNesting)
            return false;
        ++m_pos;
        if (!expression() || cur() != u')')
            return false;
        ++m_pos;
        --m_depth;
        return true;
    }

    bool factor()
    {
        const char16_t c = cur();
        if (c == u'(')
            return parenthesised();
        switch (number()) {
        case NumberResult::Number: return true;
        case NumberResult::Failed: return false;
        case NumberResult::NotNumber: break;
        }
        if (c == u'E' && endsNumber(at(m_pos + 1))) {
            ++m_pos;
            return put(Op::Const, std::numbers::e_v<long double>);
        }
        if (c == u'P' && at(m_pos + 1) == u'I' && endsNumber(at(m_pos + 2))) {
            m_pos += 2;
            return put(Op::Const, std::numbers::pi_v<long double>);
        }
        const std::u16string_view rest = std::u16string_view(m_text).substr(std::min(m_pos, m_text.size()));
        for (const FunctionName& f : kFunctions) {
            if (!rest.starts_with(f.name))
                continue;
            m_pos += f.name.size();
            if (cur() != u'(')
                return false;
            return parenthesised() && put(f.op);
        }
        return false;
    }

    NumberResult number()
    {
        size_t i = m_pos;
        if (at(i) == u'$') {
            ++i;
            uint32_t v = 0;
            int digits = 0;
            while (digits < 8 && hexValue(at(i)) >= 0) {
                v = v * 16 + static_cast<uint32_t>(hexValue(at(i)));
                ++i;
                ++digits;
            }
            if (digits == 0 || !endsNumber(at(i)))
                return NumberResult::NotNumber;
            m_pos = i;
            // Eight digits fill the 32 bits of a signed integer: $FFFFFFFF is -1.
            return put(Op::Const, static_cast<long double>(static_cast<int32_t>(v))) ? NumberResult::Number
                                                                                       : NumberResult::Failed;
        }

        m_number.clear();
        bool negative = false;
        if (at(i) == u'+' || at(i) == u'-') {
            negative = at(i) == u'-';
            m_number.push_back(negative ? '-' : '+');
            ++i;
        }
        if (m_variables && isSlot(at(i))) {
            const int slot = at(i) - kSlotBase;
            ++i;
            if (!endsNumber(at(i)))
                return NumberResult::NotNumber;
            m_pos = i;
            return put(negative ? Op::LoadNegative : Op::Load, 0, slot / kRowSize, slot % kRowSize)
                       ? NumberResult::Number
                       : NumberResult::Failed;
        }

        const size_t intStart = i;
        while (isDigit(at(i)))
            ++i;
        const size_t intEnd = i;
        bool point = false;
        size_t fracStart = i;
        size_t fracEnd = i;
        if (at(i) == u'.' || at(i) == m_separator) {
            point = true;
            ++i;
            fracStart = i;
            while (isDigit(at(i)))
                ++i;
            fracEnd = i;
        }
        if (intEnd == intStart && !point)
            return NumberResult::NotNumber;
        // A number that starts with the point gets a leading 0, one that
        // ends with it a trailing 0.
        if (intEnd == intStart)
            m_number.push_back('0');
        for (size_t k = intStart; k < intEnd; ++k)
            m_number.push_back(static_cast<char>(m_text[k]));
        m_number.push_back('.');
        if (fracEnd == fracStart)
            m_number.push_back('0');
        for (size_t k = fracStart; k < fracEnd; ++k)
            m_number.push_back(static_cast<char>(m_text[k]));
        if (at(i) == u'E') {
            size_t j = i + 1;
            if (at(j) == u'+' || at(j) == u'-')
                ++j;
            if (isDigit(at(j))) {
                m_number.push_back('E');
                for (size_t k = i + 1; k < j; ++k)
                    m_number.push_back(static_cast<char>(m_text[k]));
                while (isDigit(at(j)))
                    m_number.push_back(static_cast<char>(m_text[j++]));
                i = j;
            }
        }
        if (!endsNumber(at(i)))
            return NumberResult::NotNumber;
        m_pos = i;
        char* end = nullptr;
        const long double v = strtold_l(m_number.c_str(), &end, cLocale());
        // Too large is an overflow; too small reads as 0 (or a denormal).
        if (!std::isfinite(v))
            return NumberResult::Failed;
        return put(Op::Const, v) ? NumberResult::Number : NumberResult::Failed;
    }

    const std::u16string& m_text;
    char16_t m_separator;
    bool m_variables;
    Program& m_out;
    std::string& m_number;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_stack = 0;
};

// SIN and COS leave magnitudes of 2^63 and more alone, as the FPU does: 0.
long double boundedSin(long double x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::sin(x); }
long double boundedCos(long double x) { return std::fabs(x) >= kTwo63 ? 0.0L : std::cos(x); }

// arctan(x / sqrt(1 - x*x)); false for |x| >= 1 (x = 1 is answered before).
bool arcSinFormula(long double x, long double& r)
{
    const long double d = 1.0L - x * x;
    if (!(d >= 0))
        return false;
    const long double s = std::sqrt(d);
    if (s == 0)
        return false;
    r = std::atan(x / s);
    return true;
}

bool power(long double a, long double b, long double& r)
{
    if (b == 0) {
        r = 1;
        return true;
    }
    if (a == 0 && b > 0) {
        r = 0;
        return true;
    }
    if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
        const auto e = static_cast<int64_t>(std::fabs(b));
        long double x = 1;
        if (a == 1) {
            x = 1;
        } else if (a == -1) {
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
    if (a <= 0)
        return false;
    r = std::exp(b * std::log(a));
    return true;
}

bool applyFunction(Op op, long double x, long double& r)
{
    switch (op) {
    case Op::ArcTan: r = std::atan(x); return true;
    case Op::Cos: r = boundedCos(x); return true;
    case Op::Sin: r = boundedSin(x); return true;
    case Op::Tan: {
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
        r = std::log(x) / std::log(10.0L);
        return true;
    case Op::Sqrt:
        if (x < 0)
            return false;
        r = std::sqrt(x);
        return true;
    case Op::Sqr: r = x * x; return true;
    case Op::Int:
    case Op::Round: r = std::nearbyint(x); return true;
    case Op::Frac: r = x - std::trunc(x); return true;
    case Op::Trunc: r = std::trunc(x); return true;
    case Op::ArcSin:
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
        r = kHalfPi - r;
        return true;
    case Op::Sign: r = x > 0 ? 1 : x < 0 ? -1 : 0; return true;
    case Op::Not: {
        const long double t = std::trunc(x);
        if (t < -kTwo63 || t >= kTwo63)
            return false;
        r = static_cast<long double>(~static_cast<int64_t>(t));
        return true;
    }
    default: return false;
    }
}

// Runs a program; false on any error. Every intermediate result must be
// finite: an overflow or an invalid operation anywhere fails the whole.
// `pieces` holds the values of a split program's pieces.
bool execute(const Program& program, const uint8_t* const rows[kRows], long double& result,
             const long double* pieces = nullptr)
{
    if (!program.valid)
        return false;
    std::array<long double, kMaxStack> stack;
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
        if (!std::isfinite(r))
            return false;
        stack[static_cast<size_t>(top)] = r;
    }
    if (top != 0)
        return false;
    result = stack[0];
    return true;
}

// ---------------------------------------------------------------- double path
//
// Most formulas are sums, products and quotients of small whole numbers. In
// double arithmetic they take a few nanoseconds instead of the extended
// evaluation's fifty, and their value is the same whenever the digits kept
// cannot tell the two results apart. Each intermediate result carries a
// bound e on how far both its double and its extended value can lie from the
// exact value of the operation on exact inputs: the rounding error of the
// double operation (found exactly by an error-free transformation), the
// extended rounding (at most 2^-64 relative), and what the inputs' bounds
// carry through. e = 0 means both are exact and equal. The digits of the
// double result are the value only when no multiple of 10^-digits lies
// within 2e of it; otherwise (and for any operation this path does not
// take, a divisor that may be 0, or a magnitude where an underflow or an
// overflow could creep in) the extended evaluation decides.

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
        case Op::Sqr: break;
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

// What is known of a result before the numbers are: whether it is a whole
// number, and a bound on its magnitude.
struct WholeBound {
    bool whole = false;
    double magnitude = 0;
};

// Marks the sums, differences and products of numbers (bytes) and whole
// constants whose magnitude stays below 2^53, given what the pieces in its
// slots hold; gives what its result is.
WholeBound markWholeResults(std::vector<DoubleInstr>& code, const std::vector<WholeBound>& pieces = {})
{
    constexpr double kExactBelow = 0x1p53;
    std::vector<WholeBound> stack;
    for (DoubleInstr& in : code) {
        WholeBound r;
        switch (in.op) {
        case Op::Const:
            r = {in.e == 0 && in.v == std::trunc(in.v) && std::fabs(in.v) < kExactBelow, std::fabs(in.v)};
            break;
        case Op::Load:
        case Op::LoadNegative: r = {true, 255}; break;
        case Op::Slot: r = in.pos < pieces.size() ? pieces[in.pos] : WholeBound{}; break;
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div: {
            if (stack.size() < 2)
                return {};
            const WholeBound b = stack.back();
            stack.pop_back();
            const WholeBound a = stack.back();
            stack.pop_back();
            const double m = in.op == Op::Mul ? a.magnitude * b.magnitude : a.magnitude + b.magnitude;
            r = {in.op != Op::Div && a.whole && b.whole && m < kExactBelow, m};
            in.wholeOperands = in.op == Op::Div && a.whole && b.whole;
            break;
        }
        case Op::Abs:
        case Op::Sqr: {
            if (stack.empty())
                return {};
            const WholeBound a = stack.back();
            stack.pop_back();
            const double m = in.op == Op::Sqr ? a.magnitude * a.magnitude : a.magnitude;
            r = {a.whole && m < kExactBelow, m};
            break;
        }
        default: return {};
        }
        in.whole = r.whole;
        stack.push_back(r);
    }
    return stack.size() == 1 ? stack.back() : WholeBound{};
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
// cannot tell them. Written without branches, so that a block's lanes run
// it in vectors.
inline bool digitsOfBounded(Bounded result, int32_t scale, int32_t& value)
{
    const double a = std::fabs(result.v);
    const double f = a - std::trunc(a);
    const double t = f * scale;
    const double err = std::fma(f, static_cast<double>(scale), -t);
    const double v = std::trunc(t);
    // Both results lie within e of the exact one, so within 2e of each
    // other; twice that again, the product's error and the extended
    // rounding of the product make the margin a digit boundary must keep.
    const double margin = 4 * result.e * scale + std::fabs(err) + t * 0x1p-50 + 0x1p-60;
    const bool exact = (result.e == 0) & (err == 0);
    const bool apart = (a > 4 * result.e) & (t - v > margin) & (v + 1 - t > margin);
    const bool told = (a < 0x1p52) & (exact | apart);
    const double kept = told & (v > 0) ? std::min(v, static_cast<double>(scale - 1)) : 0.0;
    value = static_cast<int32_t>(kept);
    return told;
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

// `fine` comes in with the lanes that may still be told (all, unless a
// piece of a split program gave up on some), `pieces` with the lanes of
// the pieces.
__attribute__((target_clones("arch=x86-64-v3", "default"))) void executeDoubleBlock(
    const std::vector<DoubleInstr>& code, const TComb* combs, size_t count, const uint8_t* const rows[kRows],
    BlockSlot* stack, int64_t* fine, const PieceLanes* pieces = nullptr)
{
    int top = -1;
    for (const DoubleInstr& in : code) {
        BlockSlot* r = nullptr;
        switch (in.op) {
        case Op::Const:
            r = &stack[++top];
            for (size_t i = 0; i < kBlockLanes; ++i) {
                r->v[i] = in.v;
                r->e[i] = in.e;
            }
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
            for (size_t i = 0; i < kBlockLanes; ++i)
                to.e[i] = 0;
            continue;
        }
        case Op::Slot: {
            BlockSlot& to = stack[++top];
            const PieceLanes& from = pieces[in.pos];
            for (size_t i = 0; i < kBlockLanes; ++i) {
                to.v[i] = from.v[from.index[i]];
                to.e[i] = from.e[from.index[i]];
            }
            continue;
        }
        case Op::Add:
        case Op::Sub: {
            const BlockSlot& b = stack[top--];
            r = &stack[top];
            const double sign = in.op == Op::Sub ? -1.0 : 1.0;
            if (in.whole) {
                for (size_t i = 0; i < kBlockLanes; ++i) {
                    r->v[i] = r->v[i] + sign * b.v[i];
                    r->e[i] = 0;
                }
                continue;
            }
            for (size_t i = 0; i < kBlockLanes; ++i) {
                const double av = r->v[i];
                const double bv = sign * b.v[i];
                const double s = av + bv;
                const double bb = s - av;
                const double err = (av - (s - bb)) + (bv - bb);
                const double carried = r->e[i] + b.e[i];
                const double bound =
                    carried + std::fabs(err) + (std::fabs(s) + std::fabs(err) + 2 * carried) * kExtendedRounding;
                r->v[i] = s;
                r->e[i] = carried == 0 && err == 0 ? 0.0 : bound;
            }
            break;
        }
        case Op::Mul:
        case Op::Sqr: {
            const BlockSlot& b = in.op == Op::Mul ? stack[top--] : stack[top];
            r = &stack[top];
            if (in.whole) {
                for (size_t i = 0; i < kBlockLanes; ++i) {
                    r->v[i] = r->v[i] * b.v[i];
                    r->e[i] = 0;
                }
                continue;
            }
            for (size_t i = 0; i < kBlockLanes; ++i) {
                const double av = r->v[i], ae = r->e[i], bv = b.v[i], be = b.e[i];
                const double p = av * bv;
                const double err = std::fma(av, bv, -p);
                const double wa = std::fabs(av) + 2 * ae;
                const double wb = std::fabs(bv) + 2 * be;
                const double carried = wa * be + wb * ae;
                const double bound = carried + std::fabs(err) + wa * wb * kExtendedRounding;
                r->v[i] = p;
                r->e[i] = carried == 0 && err == 0 ? 0.0 : bound;
            }
            break;
        }
        case Op::Div: {
            const BlockSlot& b = stack[top--];
            r = &stack[top];
            // The quotient's own rounding, rem / b exactly, is at most half
            // an ulp of q, so within |q| 2^-53 (q is normal in the range
            // kept): no second division for it.
            if (in.wholeOperands) {
                // Whole operands carry no error; the divisor is exact.
                for (size_t i = 0; i < kBlockLanes; ++i) {
                    const double av = r->v[i], bv = b.v[i];
                    const double q = av / bv;
                    const double rem = std::fma(-q, bv, av);
                    const double local = std::fabs(q) * 0x1p-53;
                    const double bound = local + (std::fabs(q) + local) * kExtendedRounding;
                    fine[i] = bv != 0 ? fine[i] : 0;
                    r->v[i] = q;
                    r->e[i] = rem == 0 ? 0.0 : bound;
                }
                break;
            }
            for (size_t i = 0; i < kBlockLanes; ++i) {
                const double av = r->v[i], ae = r->e[i], bv = b.v[i], be = b.e[i];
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
                fine[i] = d > 0 ? fine[i] : 0;  // a divisor that may be 0
                r->v[i] = q;
                r->e[i] = ae == 0 && be == 0 && rem == 0 ? 0.0 : bound;
            }
            break;
        }
        case Op::Abs:
            r = &stack[top];
            for (size_t i = 0; i < kBlockLanes; ++i)
                r->v[i] = std::fabs(r->v[i]);
            break;
        default:  // not a program of the double path (doubleStackDepth)
            for (size_t i = 0; i < kBlockLanes; ++i)
                fine[i] = 0;
            return;
        }
        for (size_t i = 0; i < kBlockLanes; ++i) {
            const double a = std::fabs(r->v[i]);
            const bool inside = a <= kLargest && (a >= kSmallest || a == 0) && r->e[i] <= kLargest;
            fine[i] = inside ? fine[i] : 0;
        }
    }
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
// order (the compiler will not put its comparisons into vectors).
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

bool digitsInVectors()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    }();
    return supported && combLanesInUse();
}

void digitsOfBlock(const BlockSlot& result, size_t count, int32_t scale, int64_t* fine, int32_t* out)
{
    if (digitsInVectors())
        digitsOfBlockAvx2(result, count, scale, fine, out);
    else
        digitsOfLanes(result.v, result.e, count, scale, fine, out);
}

// The text's value, evaluated through the scratch buffers given.
bool evaluateText(std::u16string_view text, char16_t separator, std::u16string& prepared, Program& program,
                  std::string& number, long double& result)
{
    if (!prepareText(text, prepared))
        return false;
    Compiler(prepared, separator, false, program, number).run();
    static const uint8_t* const kNoRows[kRows] = {kZeroRow, kZeroRow, kZeroRow};
    return execute(program, kNoRows, result);
}

void appendDecimal(std::u16string& out, unsigned v)
{
    char16_t digits[3];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        out.push_back(digits[--n]);
}

// The plain text replacement: position by position, n before p before t,
// every occurrence of the letter (either case) followed by the position's
// digit, left to right.
void substitute(std::u16string_view formula, const uint8_t* const rows[kRows], std::u16string& out,
                std::u16string& scratch)
{
    out.assign(formula);
    for (int pos = 0; pos < kRowSize; ++pos) {
        const auto digit = static_cast<char16_t>(u'1' + pos);
        for (int row = 0; row < kRows; ++row) {
            scratch.clear();
            bool replaced = false;
            for (size_t i = 0; i < out.size(); ++i) {
                if (i + 1 < out.size() && upperAscii(out[i]) == kVariableLetters[row] && out[i + 1] == digit) {
                    appendDecimal(scratch, rows[row][pos]);
                    ++i;
                    replaced = true;
                } else {
                    scratch.push_back(out[i]);
                }
            }
            if (replaced)
                out.swap(scratch);
        }
    }
}

bool isVariableLetter(char16_t c)
{
    c = upperAscii(c);
    return c == u'N' || c == u'P' || c == u'T';
}

// The replacement done with a token per variable in place of its digits.
struct TokenText {
    std::u16string text;
    bool namesFormed = false;    // a variable stood right after n, p or t
    bool previousDraws = false;  // p or t is read
    bool foreignTokens = false;  // the formula itself holds token characters
};

TokenText tokenise(std::u16string_view formula)
{
    TokenText r;
    r.foreignTokens = std::any_of(formula.begin(), formula.end(), isSlot);
    r.text.assign(formula);
    std::u16string scratch;
    for (int pos = 0; pos < kRowSize; ++pos) {
        const auto digit = static_cast<char16_t>(u'1' + pos);
        for (int row = 0; row < kRows; ++row) {
            scratch.clear();
            for (size_t i = 0; i < r.text.size(); ++i) {
                if (i + 1 < r.text.size() && upperAscii(r.text[i]) == kVariableLetters[row]
                    && r.text[i + 1] == digit) {
                    // A letter before it would meet the number's first digit
                    // and may form a name replaced later.
                    if (i > 0 && isVariableLetter(r.text[i - 1])) {
                        r.namesFormed = true;
                        if (upperAscii(r.text[i - 1]) != u'N')
                            r.previousDraws = true;
                    }
                    if (row > 0)
                        r.previousDraws = true;
                    scratch.push_back(static_cast<char16_t>(kSlotBase + row * kRowSize + pos));
                    ++i;
                } else {
                    scratch.push_back(r.text[i]);
                }
            }
            r.text.swap(scratch);
        }
    }
    return r;
}

// Whether a token of the prepared text stands where the digits of a number
// would merge with their neighbours: after a digit, a point, "$", a letter
// (hexadecimal digits, E) or another token, after the sign of an exponent,
// or before a digit, a point, E or another token.
bool tokensGlue(const std::u16string& prepared, char16_t separator)
{
    const auto at = [&](size_t i) { return i < prepared.size() ? prepared[i] : char16_t{0}; };
    for (size_t i = 0; i < prepared.size(); ++i) {
        if (!isSlot(prepared[i]))
            continue;
        if (i > 0) {
            const char16_t left = prepared[i - 1];
            if (isDigit(left) || left == u'.' || left == separator || left == u'$' || isLetter(left) || isSlot(left))
                return true;
            if ((left == u'+' || left == u'-') && i > 1 && prepared[i - 2] == u'E')
                return true;
        }
        const char16_t right = at(i + 1);
        if (isDigit(right) || right == u'.' || right == separator || right == u'E' || isSlot(right))
            return true;
    }
    return false;
}

int clampDigits(int digits)
{
    return std::clamp(digits, 0, 9);
}

int32_t scaleOf(int digits)
{
    int32_t scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    return scale;
}

// The whole part of 0 <= a < 2^63 in extended arithmetic alone: adding 2^63
// rounds to a whole number, one too many when it rounded up. Exact, and
// without the rounding-mode changes an x87 conversion to an integer takes.
long double wholePartOf(long double a)
{
    const long double r = (a + kTwo63) - kTwo63;
    return r > a ? r - 1 : r;
}

int32_t digitsValue(long double result, int32_t scale)
{
    const long double a = std::fabs(result);
    if (!(a < kTwo63))  // from 2^63 on an extended number has no fraction
        return 0;
    const long double v = wholePartOf((a - wholePartOf(a)) * static_cast<long double>(scale));
    if (!(v > 0))
        return 0;
    // A whole number below 10^9: exact as a double.
    return std::min(static_cast<int32_t>(static_cast<double>(v)), scale - 1);
}

// ---------------------------------------------------------------- split at the fifth number
//
// A list in the full set's order holds runs of combinations that share
// their first four numbers while the fifth rises. The parts of a formula
// that do not read n5 are worked out once per run, and those that read n5
// alone (with the earlier draws, the same for the whole list) once per fifth
// number; each combination then runs only what joins them. A piece is the
// very instructions the whole program would run on the same operands, so
// the double results with their bounds, the extended results and the
// errors are the whole program's.

constexpr uint8_t kFifthBit = 1u << (kRowSize - 1);
constexpr uint8_t kAllNumbers = (1u << kRowSize) - 1;

struct SplitProgram {
    struct Piece {
        bool perRun = false;  // reads none of n5; otherwise it reads n5 alone
        std::vector<DoubleInstr> code;
        WholeBound result;
        Program program;
    };
    std::vector<Piece> pieces;       // slot k holds pieces[k]
    std::vector<DoubleInstr> joined; // the program with each piece one Slot
    Program joinedProgram;
    int depth = 0;                   // the deepest stack any of them needs
};

bool isBinary(Op op)
{
    return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow;
}

// The split of a program of the double path that reads n5 beside other
// numbers; nullopt when no piece of more than one instruction comes out.
std::optional<SplitProgram> splitAtFifth(const Program& program)
{
    const std::vector<Instr>& code = program.code;
    const size_t n = code.size();
    // Each instruction closes a subtree: where it starts, which of n1..n5
    // it reads, and the instruction that takes its result.
    std::vector<size_t> start(n);
    std::vector<uint8_t> reads(n, 0);
    std::vector<ptrdiff_t> parent(n, -1);
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i) {
        const Instr& in = code[i];
        start[i] = i;
        if (in.op == Op::Load || in.op == Op::LoadNegative) {
            reads[i] = in.row == 0 ? static_cast<uint8_t>(1u << in.pos) : 0;
        } else if (in.op != Op::Const) {
            const size_t operands = isBinary(in.op) ? 2 : 1;
            if (open.size() < operands)
                return std::nullopt;
            for (size_t k = 0; k < operands; ++k) {
                const size_t child = open.back();
                open.pop_back();
                reads[i] |= reads[child];
                parent[child] = static_cast<ptrdiff_t>(i);
                start[i] = start[child];
            }
        }
        open.push_back(i);
    }
    if (open.size() != 1)
        return std::nullopt;
    const auto joins = [&](size_t i) { return (reads[i] & kFifthBit) != 0 && (reads[i] & ~kFifthBit) != 0; };
    // A piece: a subtree of more than one instruction that does not join,
    // taken by one that does (or the whole program).
    std::vector<ptrdiff_t> pieceEndingFrom(n, -1);
    SplitProgram split;
    for (size_t i = 0; i < n; ++i) {
        if (joins(i) || start[i] == i || (parent[i] >= 0 && !joins(static_cast<size_t>(parent[i]))))
            continue;
        pieceEndingFrom[start[i]] = static_cast<ptrdiff_t>(i);
    }
    for (size_t i = 0; i < n; ++i) {
        if (pieceEndingFrom[i] < 0) {
            split.joinedProgram.code.push_back(code[i]);
            continue;
        }
        const auto end = static_cast<size_t>(pieceEndingFrom[i]);
        SplitProgram::Piece piece;
        piece.perRun = (reads[end] & kFifthBit) == 0;
        piece.program.code.assign(code.begin() + static_cast<ptrdiff_t>(i), code.begin() + static_cast<ptrdiff_t>(end) + 1);
        piece.program.valid = true;
        piece.code = doubleCode(piece.program);
        piece.result = markWholeResults(piece.code);
        Instr slot;
        slot.op = Op::Slot;
        slot.pos = static_cast<uint8_t>(split.pieces.size());
        split.joinedProgram.code.push_back(slot);
        split.pieces.push_back(std::move(piece));
        i = end;
    }
    if (split.pieces.empty() || split.pieces.size() > 255)
        return std::nullopt;
    split.joinedProgram.valid = true;
    split.joined = doubleCode(split.joinedProgram);
    std::vector<WholeBound> pieceResults;
    for (const SplitProgram::Piece& piece : split.pieces)
        pieceResults.push_back(piece.result);
    markWholeResults(split.joined, pieceResults);
    split.depth = doubleStackDepth(split.joined);
    for (const SplitProgram::Piece& piece : split.pieces) {
        const int depth = doubleStackDepth(piece.code);
        if (depth < 0 || split.depth < 0)
            return std::nullopt;
        split.depth = std::max(split.depth, depth);
    }
    return split;
}

// The values of a list through a split program. The pieces of each run come
// from one run of their code over the first combinations of the runs, those
// of each fifth number from one over the 256 bytes; the joining program
// then runs over the list's blocks with the pieces' lanes filled in. A
// combination the double path cannot tell takes the extended pieces, worked
// out once per run and per fifth number as they are first needed.
void splitValues(const SplitProgram& split, int32_t scale, const TComb* combs, size_t count, const uint8_t* p,
                 const uint8_t* t, int32_t* out)
{
    const uint8_t* const rows[kRows] = {kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    const size_t pieceCount = split.pieces.size();
    // Each combination's run, and a combination of each run (the pieces per
    // run read none of n5, so any one will do: the last, which spares the
    // loop a branch); the lanes past the end of the list read run 0.
    std::vector<uint32_t> runOf(count + kBlockLanes, 0);
    std::vector<TComb> firsts(count);
    {
        uint32_t* runIndexOf = runOf.data();
        TComb* runComb = firsts.data();
        const auto headOf = [](const TComb& c) {
            uint32_t head;
            std::memcpy(&head, c.n.data(), sizeof head);
            return head;
        };
        uint32_t run = 0;
        uint32_t previous = headOf(combs[0]);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t head = headOf(combs[i]);
            run += head != previous ? 1 : 0;
            previous = head;
            runComb[run] = combs[i];
            runIndexOf[i] = run;
        }
        firsts.resize(run + 1);
    }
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
                if (split.pieces[k].perRun != perRun)
                    continue;
                std::fill_n(fine, kBlockLanes, 1);
                executeDoubleBlock(split.pieces[k].code, heads + from, m, rows, stack.data(), fine);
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

    // The extended pieces: 0 not yet worked out, 1 worked out, 2 failed.
    std::vector<long double> runX(pieceCount * runs), fifthX(pieceCount * kFifths);
    std::vector<uint8_t> runXState(runs, 0), fifthXState(kFifths, 0);
    const auto extendedPieces = [&](bool perRun, const TComb& head, size_t j, size_t total, long double* x,
                                    uint8_t& state) {
        if (state != 0)
            return state == 1;
        const uint8_t* const pieceRows[kRows] = {head.n.data(), rows[1], rows[2]};
        state = 1;
        for (size_t k = 0; k < pieceCount && state == 1; ++k)
            if (split.pieces[k].perRun == perRun && !execute(split.pieces[k].program, pieceRows, x[k * total + j]))
                state = 2;
        return state == 1;
    };
    std::vector<long double> pieceValues(pieceCount);

    uint32_t fifthOf[kBlockLanes];
    std::vector<PieceLanes> lanes(pieceCount);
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
            lanes[k] = split.pieces[k].perRun
                           ? PieceLanes{runV.data() + k * runs, runE.data() + k * runs, runIndex}
                           : PieceLanes{fifthV.data() + k * kFifths, fifthE.data() + k * kFifths, fifthOf};
        executeDoubleBlock(split.joined, combs + from, m, rows, stack.data(), fine, lanes.data());
        digitsOfBlock(stack[0], m, scale, fine, out + from);
        for (size_t i = 0; i < m; ++i) {
            if (fine[i] != 0)
                continue;
            const TComb& c = combs[from + i];
            const size_t run = runIndex[i];
            const size_t fifth = fifthOf[i];
            out[from + i] = 0;
            if (!extendedPieces(true, firsts[run], run, runs, runX.data(), runXState[run])
                || !extendedPieces(false, fifths[fifth], fifth, kFifths, fifthX.data(), fifthXState[fifth]))
                continue;
            for (size_t k = 0; k < pieceCount; ++k)
                pieceValues[k] = split.pieces[k].perRun ? runX[k * runs + run] : fifthX[k * kFifths + fifth];
            const uint8_t* const combRows[kRows] = {c.n.data(), rows[1], rows[2]};
            long double r = 0;
            if (execute(split.joinedProgram, combRows, r, pieceValues.data()))
                out[from + i] = digitsValue(r, scale);
        }
    }
}

// Scratch buffers of one thread for formulas evaluated as text.
struct TextScratch {
    std::u16string substituted;
    std::u16string spare;
    std::u16string prepared;
    std::string number;
    Program program;
};

TextScratch& textScratch()
{
    thread_local TextScratch scratch;
    return scratch;
}

std::u16string_view viewOf(const QString& s)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

bool evaluateWithRows(std::u16string_view formula, const uint8_t* const rows[kRows], long double& result)
{
    TextScratch& s = textScratch();
    substitute(formula, rows, s.substituted, s.spare);
    return evaluateText(s.substituted, u'.', s.prepared, s.program, s.number, result);
}

// A prepared text with a token per variable: the digits put in, then parsed.
bool evaluateExpanded(const std::u16string& prepared, const uint8_t* const rows[kRows], long double& result)
{
    TextScratch& s = textScratch();
    s.substituted.clear();
    for (char16_t c : prepared) {
        if (isSlot(c)) {
            const int slot = c - kSlotBase;
            appendDecimal(s.substituted, rows[slot / kRowSize][slot % kRowSize]);
        } else {
            s.substituted.push_back(c);
        }
    }
    Compiler(s.substituted, u'.', false, s.program, s.number).run();
    return execute(s.program, rows, result);
}

}  // namespace

// ---------------------------------------------------------------- TRxMathParser

TRxMathParser::TRxMathParser(QChar decimalSeparator) : m_separator(decimalSeparator.unicode()) {}

std::optional<long double> TRxMathParser::Evaluate(QStringView text) const
{
    TextScratch& s = textScratch();
    long double r = 0;
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    if (!evaluateText(view, m_separator, s.prepared, s.program, s.number, r))
        return std::nullopt;
    return r;
}

// ---------------------------------------------------------------- free functions

std::optional<FormulaSyntaxError> formulaSyntaxError(const QString& formula)
{
    // The replacement as the evaluation does it, with every variable the
    // number 1 and origin[i] telling where character i came from, so that the
    // error points into the formula as typed.
    const std::u16string_view f = viewOf(formula);
    std::u16string chars(f);
    std::vector<int> from(f.size());
    for (size_t i = 0; i < f.size(); ++i)
        from[i] = static_cast<int>(i);
    std::u16string nextChars;
    std::vector<int> nextFrom;
    for (int pos = 0; pos < kRowSize; ++pos) {
        const auto digit = static_cast<char16_t>(u'1' + pos);
        for (int row = 0; row < kRows; ++row) {
            nextChars.clear();
            nextFrom.clear();
            for (size_t i = 0; i < chars.size(); ++i) {
                const bool variable =
                    i + 1 < chars.size() && upperAscii(chars[i]) == kVariableLetters[row] && chars[i + 1] == digit;
                nextChars.push_back(variable ? u'1' : chars[i]);
                nextFrom.push_back(from[i]);
                i += variable ? 1 : 0;
            }
            chars.swap(nextChars);
            from.swap(nextFrom);
        }
    }
    // Blanks go and letters are taken in upper case, as the evaluation does.
    std::u16string text;
    std::vector<int> origin;
    int balance = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = upperAscii(chars[i]);
        if (c <= 32)
            continue;
        if (c == u'(') {
            ++balance;
        } else if (c == u')' && --balance < 0) {
            return FormulaSyntaxError{from[i] + 1, tr("закрывающая скобка без открывающей")};
        }
        text.push_back(c);
        origin.push_back(from[i]);
    }
    if (text.empty())
        return FormulaSyntaxError{1, tr("формула пуста")};
    if (balance > 0)
        return FormulaSyntaxError{static_cast<int>(f.size()) + 1, tr("не хватает закрывающей скобки")};
    // A leading sign reads as 0 minus, as the evaluation takes it.
    if (text.front() == u'+' || text.front() == u'-') {
        text.insert(text.begin(), u'0');
        origin.insert(origin.begin(), origin.front());
    }
    Program program;
    std::string number;
    Compiler compiler(text, u'.', false, program, number);
    compiler.run();
    if (program.valid)
        return std::nullopt;
    size_t at = compiler.position();
    // A number the character after it cuts short: that character is the
    // fault, not the number.
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at < text.size() && text[at] == u'.')
        ++at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at >= text.size())
        at = compiler.position();
    const int position = at < origin.size() ? origin[at] + 1 : static_cast<int>(f.size()) + 1;
    if (compiler.depth() > kFormulaMaxNesting)
        return FormulaSyntaxError{position, fmt(tr("вложенность скобок больше %d"), kFormulaMaxNesting)};
    if (at >= text.size())
        return FormulaSyntaxError{position, tr("формула обрывается")};
    return FormulaSyntaxError{position, fmt(tr("непонятный символ \"%s\""), QString(QChar(f[static_cast<size_t>(origin[at])])))};
}

QString substituteFormulaVariables(const QString& formula, const uint8_t* n, const uint8_t* p, const uint8_t* t)
{
    const uint8_t* const rows[kRows] = {n ? n : kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    std::u16string out;
    std::u16string scratch;
    substitute(viewOf(formula), rows, out, scratch);
    return QString::fromUtf16(out.data(), static_cast<qsizetype>(out.size()));
}

int32_t EvalCombFormula(const uint8_t* n, const uint8_t* p, const uint8_t* t, int digits, const QString& formula)
{
    const uint8_t* const rows[kRows] = {n ? n : kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    long double r = 0;
    if (!evaluateWithRows(viewOf(formula), rows, r))
        return 0;
    return digitsValue(r, scaleOf(clampDigits(digits)));
}

bool formulaUsesPreviousDraws(const QString& formula)
{
    return tokenise(viewOf(formula)).previousDraws;
}

// ---------------------------------------------------------------- ShreddingFormula

struct ShreddingFormula::Impl {
    enum class Mode {
        Compiled,  // the program, with the variables as loads
        Expanded,  // the prepared text with a token per variable, digits put in each time
        Replaced,  // the whole text replaced afresh each time (names may form)
    };

    QString text;
    int digits = 0;
    int32_t scale = 1;
    Mode mode = Mode::Compiled;
    bool previousDraws = false;
    uint8_t numbersRead = kAllNumbers;  // bit i - 1 for each ni a compiled program loads
    Program program;          // Compiled; not valid: every value is 0
    bool doublePath = false;  // Compiled and every instruction one the double path bounds
    std::vector<DoubleInstr> doubleProgram;  // doublePath: the program for it
    std::optional<SplitProgram> split;       // doublePath, reading n5 beside other numbers
    std::u16string prepared;  // Expanded
};

ShreddingFormula::ShreddingFormula() : ShreddingFormula(QString(), 0) {}

ShreddingFormula::ShreddingFormula(const QString& formula, int digits)
{
    auto impl = std::make_shared<Impl>();
    impl->text = formula;
    impl->digits = clampDigits(digits);
    impl->scale = scaleOf(impl->digits);
    const TokenText tokens = tokenise(viewOf(formula));
    impl->previousDraws = tokens.previousDraws;
    std::u16string prepared;
    if (tokens.foreignTokens || tokens.namesFormed) {
        impl->mode = Impl::Mode::Replaced;
    } else if (prepareText(tokens.text, prepared)) {
        // No name can form, so one pass over the tokens gives the replaced
        // text; blanks and case do not touch digits, so the tokens may be
        // prepared before the digits go in.
        if (tokensGlue(prepared, u'.')) {
            impl->mode = Impl::Mode::Expanded;
            impl->prepared = std::move(prepared);
        } else {
            std::string number;
            Compiler(prepared, u'.', true, impl->program, number).run();
            impl->numbersRead = 0;
            for (const Instr& in : impl->program.code)
                if ((in.op == Op::Load || in.op == Op::LoadNegative) && in.row == 0)
                    impl->numbersRead |= static_cast<uint8_t>(1u << in.pos);
            impl->doublePath = doubleSafe(impl->program);
            if (impl->doublePath) {
                impl->doubleProgram = doubleCode(impl->program);
                markWholeResults(impl->doubleProgram);
            }
            if (impl->doublePath && (impl->numbersRead & kFifthBit) != 0 && impl->numbersRead != kFifthBit)
                impl->split = splitAtFifth(impl->program);
        }
    }
    // Unbalanced parentheses stay a compiled program that is never valid.
    m_impl = std::move(impl);
}

const QString& ShreddingFormula::text() const
{
    return m_impl->text;
}

int ShreddingFormula::digits() const
{
    return m_impl->digits;
}

bool ShreddingFormula::compiled() const
{
    return m_impl->mode == Impl::Mode::Compiled;
}

bool ShreddingFormula::usesPreviousDraws() const
{
    return m_impl->previousDraws;
}

std::optional<long double> ShreddingFormula::evaluate(const uint8_t* n, const uint8_t* p, const uint8_t* t) const
{
    const uint8_t* const rows[kRows] = {n ? n : kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    long double r = 0;
    bool ok = false;
    switch (m_impl->mode) {
    case Impl::Mode::Compiled: ok = execute(m_impl->program, rows, r); break;
    case Impl::Mode::Expanded: ok = evaluateExpanded(m_impl->prepared, rows, r); break;
    case Impl::Mode::Replaced: ok = evaluateWithRows(viewOf(m_impl->text), rows, r); break;
    }
    if (!ok)
        return std::nullopt;
    return r;
}

int32_t ShreddingFormula::value(const uint8_t* n, const uint8_t* p, const uint8_t* t) const
{
    if (m_impl->doublePath) {
        const uint8_t* const rows[kRows] = {n ? n : kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
        int32_t v = 0;
        if (executeDouble(m_impl->doubleProgram, rows, m_impl->scale, v))
            return v;
    }
    return extendedValue(n, p, t);
}

std::optional<int32_t> ShreddingFormula::doubleValue(const uint8_t* n, const uint8_t* p, const uint8_t* t) const
{
    const uint8_t* const rows[kRows] = {n ? n : kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    int32_t v = 0;
    if (m_impl->doublePath && executeDouble(m_impl->doubleProgram, rows, m_impl->scale, v))
        return v;
    return std::nullopt;
}

bool ShreddingFormula::takesDoublePath() const
{
    return m_impl->doublePath;
}

void ShreddingFormula::values(const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                              int32_t* out) const
{
    const Impl& f = *m_impl;
    const auto evaluate = [&](const TComb* list, size_t length, int32_t* to) {
        if (f.split && length >= kBlockLanes)
            splitValues(*f.split, f.scale, list, length, p, t, to);
        else
            valuesOneByOne(list, length, p, t, to);
    };
    constexpr uint8_t kFourthAndFifth = kFifthBit | (kFifthBit >> 1);
    if (count < 2 || f.numbersRead == kAllNumbers || (f.numbersRead & kFourthAndFifth) == kFourthAndFifth) {
        evaluate(combs, count, out);
        return;
    }
    // Neighbours that agree on the numbers the formula reads have one value.
    // A list in the full set's order holds them close together: the
    // combinations of a run when n5 is not read, and those of the runs
    // sharing n1..nk when n5 and no later of the first four is read. Each
    // is worked out once: the fifth numbers already met since the first
    // numbers read last changed are looked up.
    uint8_t maskBytes[4] = {};
    for (int i = 0; i < kRowSize - 1; ++i)
        maskBytes[i] = (f.numbersRead >> i) & 1 ? 0xFF : 0;
    uint32_t mask;
    std::memcpy(&mask, maskBytes, sizeof mask);
    const bool readsFifth = (f.numbersRead & kFifthBit) != 0;
    std::vector<TComb> distinct;
    distinct.reserve(count / 8 + 1);
    std::vector<uint32_t> valueOf(count);
    std::array<uint32_t, 256> seenIn{};  // the stretch of equal first numbers a fifth number was last met in
    std::array<uint32_t, 256> at{};
    uint32_t stretch = 0;
    uint32_t head = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t first;
        std::memcpy(&first, combs[i].n.data(), sizeof first);
        first &= mask;
        if (i == 0 || first != head) {
            head = first;
            ++stretch;
        }
        const uint8_t fifth = readsFifth ? combs[i].n[kRowSize - 1] : 0;
        if (seenIn[fifth] != stretch) {
            seenIn[fifth] = stretch;
            at[fifth] = static_cast<uint32_t>(distinct.size());
            distinct.push_back(combs[i]);
        }
        valueOf[i] = at[fifth];
    }
    std::vector<int32_t> distinctValues(distinct.size());
    evaluate(distinct.data(), distinct.size(), distinctValues.data());
    for (size_t i = 0; i < count; ++i)
        out[i] = distinctValues[valueOf[i]];
}

void ShreddingFormula::valuesOneByOne(const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                                      int32_t* out) const
{
    const int depth = m_impl->doublePath ? doubleStackDepth(m_impl->doubleProgram) : -1;
    if (depth < 0) {
        for (size_t i = 0; i < count; ++i)
            out[i] = value(combs[i].n.data(), p, t);
        return;
    }
    const uint8_t* const rows[kRows] = {kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    std::vector<BlockSlot> stack(static_cast<size_t>(depth));
    int64_t fine[kBlockLanes];
    for (size_t from = 0; from < count; from += kBlockLanes) {
        const size_t m = std::min(kBlockLanes, count - from);
        std::fill_n(fine, kBlockLanes, 1);
        executeDoubleBlock(m_impl->doubleProgram, combs + from, m, rows, stack.data(), fine);
        digitsOfBlock(stack[0], m, m_impl->scale, fine, out + from);
        for (size_t i = 0; i < m; ++i)
            if (fine[i] == 0)
                out[from + i] = extendedValue(combs[from + i].n.data(), p, t);
    }
}

int32_t ShreddingFormula::extendedValue(const uint8_t* n, const uint8_t* p, const uint8_t* t) const
{
    const std::optional<long double> r = evaluate(n, p, t);
    return r ? digitsValue(*r, m_impl->scale) : 0;
}

}  // namespace zircon
