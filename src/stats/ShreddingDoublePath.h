#pragma once
// The double path of a shredding formula.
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
//
// Over a list the path runs in blocks of combinations at once; a formula
// reading n5 beside other numbers is split into pieces worked out once per
// run of the list's order and once per fifth number. A piece of functions
// the path does not take is worked out in extended precision and joins the
// others as a constant does, its rounding to double its bound.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/Types.h"
#include "stats/ShreddingProgram.h"

namespace zircon::shredding {

// The double form of a program, with its split when it has one.
class DoublePath;

// The double path of a program reading the numbers `numbersRead` (bit i - 1
// for ni), or null when some instruction is one the path does not bound. A
// program of other functions that reads n5 beside other numbers may still
// have one for lists: its pieces in extended precision, the program that
// joins them in double.
std::shared_ptr<const DoublePath> makeDoublePath(const Program& program, uint8_t numbersRead);

// Whether the path runs the whole program, one combination at a time too.
bool runsWholeProgram(const DoublePath& path);

// The value of one combination by the double path; false when the extended
// evaluation must decide (always, for a path that does not run the whole
// program).
bool doubleValue(const DoublePath& path, const uint8_t* const rows[kRows], int32_t scale, int32_t& value);

// The values of combs[0..count-1] with the earlier draws p and t: the double
// path over blocks, the program's extended evaluation where it cannot tell.
// A split program works out the pieces that read none of n5 once per class
// when `classOf` is given (see splitExtendedValues), otherwise once per
// stretch of equal first four numbers.
void doubleValues(const DoublePath& path, const TComb* combs, size_t count, const uint8_t* p, const uint8_t* t,
                  int32_t scale, int32_t* out, const uint32_t* classOf = nullptr);

}  // namespace zircon::shredding
