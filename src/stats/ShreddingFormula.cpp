#include "stats/ShreddingFormula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <numbers>
#include <string>
#include <vector>

#include "core/Format.h"
#include "stats/ShreddingDoublePath.h"
#include "stats/ShreddingProgram.h"
#include "core/Tr.h"

namespace zircon {

using namespace shredding;

namespace {

constexpr int kSlots = kRows * kRowSize;
// A character of the private use area stands for variable `slot` in a text
// being compiled, so that the parse sees one token where the replacement
// would put the digits of a number.
constexpr char16_t kSlotBase = 0xE000;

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
    const QString symbol = QString(QChar(f[static_cast<size_t>(origin[at])]));
    // A letter of a variable before a digit: the number is out of range, and
    // the user needs the names that exist rather than the letter.
    if ((text[at] == u'N' || text[at] == u'P' || text[at] == u'T') && at + 1 < text.size() && isDigit(text[at + 1]))
        return FormulaSyntaxError{position, fmt(tr("непонятный символ \"%s\": переменные - только n1..n5, p1..p5 и t1..t5"),
                                                symbol)};
    return FormulaSyntaxError{position, fmt(tr("непонятный символ \"%s\""), symbol)};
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
    Program program;  // Compiled; not valid: every value is 0
    // Compiled, and every instruction one the double path bounds.
    std::shared_ptr<const DoublePath> doublePath;
    // Compiled without a double path, and reading n5 beside other numbers:
    // the program in pieces for lists (the double path has its own).
    std::optional<FifthSplit> extendedSplit;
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
            impl->doublePath = makeDoublePath(impl->program, impl->numbersRead);
            if (!impl->doublePath && (impl->numbersRead & kFifthBit) != 0 && impl->numbersRead != kFifthBit)
                impl->extendedSplit = splitAtFifth(impl->program);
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

const shredding::Program* ShreddingFormula::program() const
{
    return m_impl->mode == Impl::Mode::Compiled ? &m_impl->program : nullptr;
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
        if (shredding::doubleValue(*m_impl->doublePath, rows, m_impl->scale, v))
            return v;
    }
    return extendedValue(n, p, t);
}

std::optional<int32_t> ShreddingFormula::doubleValue(const uint8_t* n, const uint8_t* p, const uint8_t* t) const
{
    const uint8_t* const rows[kRows] = {n ? n : kZeroRow, p ? p : kZeroRow, t ? t : kZeroRow};
    int32_t v = 0;
    if (m_impl->doublePath && shredding::doubleValue(*m_impl->doublePath, rows, m_impl->scale, v))
        return v;
    return std::nullopt;
}

bool ShreddingFormula::takesDoublePath() const
{
    return m_impl->doublePath && runsWholeProgram(*m_impl->doublePath);
}

void ShreddingFormula::values(const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                              int32_t* out) const
{
    const Impl& f = *m_impl;
    const auto evaluate = [&](const TComb* list, size_t length, int32_t* to) {
        if (f.doublePath)
            doubleValues(*f.doublePath, list, length, p, t, f.scale, to);
        else if (f.extendedSplit)
            splitExtendedValues(*f.extendedSplit, f.scale, list, length, p, t, to);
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
    // is worked out once.
    uint8_t maskBytes[4] = {};
    for (int i = 0; i < kRowSize - 1; ++i)
        maskBytes[i] = (f.numbersRead >> i) & 1 ? 0xFF : 0;
    uint32_t mask;
    std::memcpy(&mask, maskBytes, sizeof mask);
    const auto headOf = [mask](const TComb& c) {
        uint32_t head;
        std::memcpy(&head, c.n.data(), sizeof head);
        return head & mask;
    };
    if ((f.numbersRead & kFifthBit) == 0) {
        // One value per stretch of equal first numbers, worked out for its
        // first combination; a second walk hands it to the others.
        std::vector<TComb> firsts;
        firsts.reserve(count / 8 + 1);
        uint32_t previous = headOf(combs[0]);
        firsts.push_back(combs[0]);
        for (size_t i = 1; i < count; ++i) {
            const uint32_t head = headOf(combs[i]);
            if (head != previous) {
                previous = head;
                firsts.push_back(combs[i]);
            }
        }
        std::vector<int32_t> firstValues(firsts.size());
        evaluate(firsts.data(), firsts.size(), firstValues.data());
        const int32_t* next = firstValues.data();
        int32_t value = *next++;
        previous = headOf(combs[0]);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t head = headOf(combs[i]);
            if (head != previous) {
                previous = head;
                value = *next++;
            }
            out[i] = value;
        }
        return;
    }
    // Reading n5: the fifth numbers already met since the first numbers
    // read last changed are looked up.
    std::vector<TComb> distinct;
    distinct.reserve(count / 8 + 1);
    std::vector<uint32_t> valueOf(count);
    std::array<uint32_t, 256> seenIn{};  // the stretch of equal first numbers a fifth number was last met in
    std::array<uint32_t, 256> at{};
    uint32_t stretch = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t head = headOf(combs[i]);
        if (i == 0 || head != previous) {
            previous = head;
            ++stretch;
        }
        const uint8_t fifth = combs[i].n[kRowSize - 1];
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

void ShreddingFormula::valuesByClass(const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                                     const uint32_t* classOf, int32_t* out) const
{
    const Impl& f = *m_impl;
    if (f.doublePath) {
        doubleValues(*f.doublePath, combs, count, p, t, f.scale, out, classOf);
    } else if (f.extendedSplit) {
        const ListRuns listed = listRuns(combs, count, classOf);
        splitExtendedValues(*f.extendedSplit, f.scale, combs, count, p, t, out, listed.runOf.data(),
                            listed.firsts.size());
    } else {
        values(combs, count, p, t, out);
    }
}

void ShreddingFormula::valuesOneByOne(const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                                      int32_t* out) const
{
    for (size_t i = 0; i < count; ++i)
        out[i] = value(combs[i].n.data(), p, t);
}

int32_t ShreddingFormula::extendedValue(const uint8_t* n, const uint8_t* p, const uint8_t* t) const
{
    const std::optional<long double> r = evaluate(n, p, t);
    return r ? digitsValue(*r, m_impl->scale) : 0;
}

}  // namespace zircon
