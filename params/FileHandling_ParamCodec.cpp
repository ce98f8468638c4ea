/*
 * Converts numbers to and from the 32-bit parameter word, as hex text or as four image bytes. The
 * top hex digit holds twice the decimals plus 1 for a negative value, the other seven the scaled
 * magnitude. EncodeParamWord() does the checking and packing for both encoders, and
 * DecodeParamValue() reads the text form back.
 */
#include "params/FileHandling_ParamCodec.h"

#include "params/ParamNumbers.h"

#include <cmath>

namespace FileHandling {

namespace {

// 10^decimals for the decimals that scale (1 to 4); 1 for the others.
double scaleOf(int decimals)
{
    static constexpr double kScales[] = {1, 10, 100, 1000, 10000};
    return decimals >= 1 && decimals <= 4 ? kScales[decimals] : 1.0;
}

} // namespace

std::optional<quint32> EncodeParamWord(double value, double multiplier, int decimals)
{
    // Seven decimals is the most the top digit can hold: 2 * 7 + 1 = 15.
    if (decimals < 0 || decimals > 7 || !std::isfinite(value) || !std::isfinite(multiplier))
        return std::nullopt;
    // The default rounding mode rounds halves to the even neighbour.
    const double magnitude = std::nearbyint(std::fabs(value * multiplier));
    // A product that overflowed to infinity is refused here too.
    if (!(magnitude <= double(kParamMagnitudeMax)))
        return std::nullopt;
    // For -12.345 with 3 decimals and multiplier 1000, the format is 7 and the magnitude 12345,
    // giving 70003039.
    const quint32 format = quint32(2 * decimals) + (value < 0 ? 1u : 0u);
    return (format << 28) | quint32(magnitude);
}

std::optional<QString> EncodeParamValue(double value, int decimals)
{
    const auto word = EncodeParamWord(value, scaleOf(decimals), decimals);
    if (!word)
        return std::nullopt;
    return ParamNumbers::UpperHex(*word, 8);
}

bool EncodeParamBytes(std::span<quint8> image, int index, double value, qint32 multiplier,
                      int decimals)
{
    const auto word = EncodeParamWord(value, double(multiplier), decimals);
    if (!word)
        return false;
    bool allWritten = true;
    for (int k = 0; k < 4; ++k) {
        // The sum is formed in 64 bits so that a large index cannot overflow.
        const qint64 position = qint64(index) + k;
        if (position < 0 || position >= qint64(image.size())) {
            allWritten = false;
            continue;
        }
        image[size_t(position)] = quint8(*word >> (24 - 8 * k));
    }
    return allWritten;
}

double DecodeParamValue(QStringView text)
{
    if (text.isEmpty())
        return 0.0;
    int format = std::max(ParamNumbers::HexDigit(text.front()), 0);
    const QStringView digits = text.sliced(1);
    quint32 magnitude = 0;
    // More than seven digits, or one that is not hex, make the magnitude 0.
    if (digits.size() <= 7) {
        for (QChar c : digits) {
            const int digit = ParamNumbers::HexDigit(c);
            if (digit < 0) {
                magnitude = 0;
                break;
            }
            magnitude = magnitude * 16 + quint32(digit);
        }
    }
    double result = magnitude;
    // An odd format means negative; taking 1 off leaves twice the decimals, so 70003039 is divided
    // by 1000 to give -12.345.
    if (format % 2 == 1) {
        result = -result;
        --format;
    }
    if (format >= 2 && format <= 8)
        result /= scaleOf(format / 2);
    // This turns a negative zero, as from 10000000, into plain 0.
    return result == 0.0 ? 0.0 : result;
}

} // namespace FileHandling
