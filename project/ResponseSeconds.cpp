/*
 * Takes the leading number from the text by a pattern, rounds it and converts it only if it fits.
 */
#include "project/ResponseSeconds.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace velumo {

std::optional<int> responseSeconds(const QString &value)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto match = number.match(value);
    if (!match.hasMatch())
        return 0;
    // In the default rounding mode "2.5" gives 2 and "3.5" gives 4.
    const double seconds = std::nearbyint(match.captured(0).trimmed().toDouble());
    // The test is made on the double because converting one out of range to int is undefined.
    if (!(seconds >= std::numeric_limits<int>::min() && seconds <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(seconds);
}

} // namespace velumo
