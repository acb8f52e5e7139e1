#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/NumberChars.h"

namespace bb {
namespace {

// The reader must answer exactly as the standard library's from_chars does
// where it has one: the same value, the same end, the same error.
template <class T>
void expectSameAsStandard(const char* text) {
  const char* last = text + std::strlen(text);
  T ours = -7;
  T theirs = -7;
  const auto a = fromChars(text, last, ours);
  const auto b = std::from_chars(text, last, theirs);
  EXPECT_EQ(a.ec, b.ec) << text;
  EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << text;
    EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << text;
  } else {
    EXPECT_EQ(ours, theirs) << text;
    EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << text;
  }
}

TEST(NumberChars, FloatingPointTextReadsAsTheStandardReadsIt) {
  const char* cases[] = {// plain numbers, and where each one stops
                         "0", "-0", "12", "00012.5", "1.", ".5", "-.5", "1.e5", "1.5e3x", "2.5s", "1e", "1e+", "1e-",
                         "3e+2", "0.1", "-17.25", "1E3", "0e999999", "123456789012345678901234567890",
                         // not numbers
                         "", "-", ".", "-.", "+1", " 1", "abc", ".e5", "e5", "--1",
                         // the words
                         "inf", "-INF", "Infinity", "infin", "nan", "-nan", "NaN(", "nan(abc)", "nan(a-b)", "nan()",
                         // hexadecimal is not the general format
                         "0x10", "0x1p3",
                         // too large or too small for the type, and the smallest that fit
                         "1e50", "1e-50", "1e400", "-1e400", "1e-400", "3.4028236e38", "3.4028234e38", "1e-40", "1e-46",
                         "0.000000000000000000000000000000000000000000001", "5e-324", "2e-324",
                         "1.7976931348623157e308"};
  for (const char* text : cases) {
    expectSameAsStandard<float>(text);
    expectSameAsStandard<double>(text);
  }
}

TEST(NumberChars, IntegersAreTheStandardsOwn) {
  int64_t value = 0;
  const char text[] = "-42x";
  const auto result = fromChars(text, text + 4, value);
  EXPECT_EQ(value, -42);
  EXPECT_EQ(result.ptr, text + 3);
}

}  // namespace
}  // namespace bb
