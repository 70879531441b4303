#include "platform/text/decimal_number.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` has the form ParseDecimalNumber takes; the stream below
// would also take a leading '+', "inf" or hexadecimal digits.
bool IsDecimal(std::string_view text, bool allowExponent)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return false;
    if (i == text.size())
        return true;
    if (!allowExponent || (text[i] != 'e' && text[i] != 'E'))
        return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

}  // namespace

std::optional<double> ParseDecimalNumber(std::string_view text, bool allowExponent)
{
    if (!IsDecimal(text, allowExponent))
        return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // A value out of range sets failbit (and leaves the largest value).
    if (in.fail() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
