#include "platform/text/decimal_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string_view>

namespace {

struct DecimalCase {
    std::string_view text;
    bool allowExponent;
    std::optional<double> expected;
};

TEST(DecimalNumber, ReadsTheWholeTextOrNothing)
{
    const DecimalCase cases[] = {
        {"12", true, 12.0},
        {"-0.5", true, -0.5},
        {".25", true, 0.25},
        {"3.", true, 3.0},
        {"1.5e-3", true, 1.5e-3},
        {"2E+2", true, 200.0},
        {"2e2", false, std::nullopt},
        {"143.9", false, 143.9},
        {"", true, std::nullopt},
        {"-", true, std::nullopt},
        {".", true, std::nullopt},
        {"+1", true, std::nullopt},
        {"1e", true, std::nullopt},
        {"1e+", true, std::nullopt},
        {"1.2.3", true, std::nullopt},
        {"1 ", true, std::nullopt},
        {"0x10", true, std::nullopt},
        {"inf", true, std::nullopt},
        {"nan", true, std::nullopt},
        {"1e999", true, std::nullopt},
        {"-1e999", true, std::nullopt},
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(ParseDecimalNumber(c.text, c.allowExponent), c.expected) << c.text;
}

TEST(DecimalNumber, IgnoresTheLocalesDecimalPoint)
{
    // A locale with a decimal comma, where the machine has one.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(ParseDecimalNumber("0.5"), 0.5);
    EXPECT_EQ(ParseDecimalNumber("0,5"), std::nullopt);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
