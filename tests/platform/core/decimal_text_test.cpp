/*
 * Feeds strings to ParseDecimal and checks the optional double that comes back. One table must
 * parse to an exact value and sign, another must give an empty result, and the last test swaps the
 * process-wide locale to show that the point stays the decimal mark.
 */
#include "platform/core/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

namespace mm {
namespace {

TEST(DecimalTextTest, ReadsTheNumbersOurFilesWrite) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"0", 0},   {"-0", -0.0},       {"12.5", 12.5},       {"-3", -3},      {".5", 0.5},
               {"5.", 5},  {"1e3", 1000},      {"1E-3", 0.001},      {"2.5e+2", 250}, {"0.016666", 0.016666},
               {"007", 7}, {"1e-300", 1e-300}, {"1.7e308", 1.7e308}, {"0e999", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> v = ParseDecimal(c.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.value);
    // -0.0 == 0.0 holds, so only the sign bit shows that "-0" kept its minus.
    EXPECT_EQ(std::signbit(*v), std::signbit(c.value));
  }
}

TEST(DecimalTextTest, RefusesWhatIsNoPlainNumber) {
  for (const char* text :
       {"",   "-",   ".",    "-.",  "+1",   " 1", "1 ",    "1,5",    "1.2.3",  "--1",    "1e",   "1e+",
        "e5", "inf", "-inf", "nan", "0x10", "1f", "1e400", "-1e400", "1e-400", "1e-310", "12abc"}) {
    SCOPED_TRACE(text);
    // 1e400 overflows a double; 1e-310 lies below the smallest normal one, about 2.2e-308, and is
    // refused while 1e-300 parses.
    EXPECT_FALSE(ParseDecimal(text).has_value());
  }
}

// A player's locale may write a comma for the point; our files never do.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(DecimalTextTest, IgnoresTheGlobalLocale) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const std::optional<double> point = ParseDecimal("2.25");
  const std::optional<double> comma = ParseDecimal("2,25");
  // Put back before the checks: a failed ASSERT returns at once and would leave the comma in
  // force.
  std::locale::global(before);
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(*point, 2.25);
  EXPECT_FALSE(comma.has_value());
}

}  // namespace
}  // namespace mm
