/*
 * Reads and writes the text form of a servo trace. parse checks the tag, the settings and then the
 * samples, and stops at the first thing wrong with an error number and its text, so a caller gets
 * a whole trace or none. lines produces the same layout from a trace, and the quotes and blanks it
 * puts around numbers are what readNumber takes off again.
 */
#include "online/ServoTraceFile.h"

#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <cmath>
#include <limits>

namespace velumo {

namespace {

using File = ServoTraceFile;

// Tag, stamp, sampling, mode, trigger and channel names; the samples start at index 6.
constexpr int HeaderLines = 6;
constexpr int ValuesPerSample = clsDododArida::Channels;

Error refused(int number, int textId)
{
    return Error{number, LoadResString(textId)};
}

// A number as the file's readers take it: blanks ignored, decimals rounded half to even into a
// signed 32-bit whole number; nothing for anything else.
std::optional<qint32> readNumber(QString item)
{
    item = item.trimmed();
    // One pair of quotes is removed, and blanks inside it too. The size test keeps a lone quote
    // from counting as both ends.
    if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
        item = item.mid(1, item.size() - 2).trimmed();
    bool ok = false;
    const double value = item.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double whole = std::nearbyint(value);
    // Checked while still a double, since converting a value outside the range to qint32 is
    // undefined.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

// The limits must lie within qint16, because the value is narrowed once it has passed them. Text
// that is no number gets the type mismatch error instead of the setting's own.
Result<qint16> readSetting(const QString &line, int low, int high, int errorNumber, int textId)
{
    const auto value = readNumber(line);
    if (!value)
        return refused(File::BadNumber, 1887);
    if (*value < low || *value > high)
        return refused(errorNumber, textId);
    return qint16(*value);
}

} // namespace

Result<ServoTraceFile::Content> ServoTraceFile::parse(const QByteArray &bytes)
{
    // The file holds digits and tags only: a UTF-8 byte-order mark is all that an editor may
    // have put in front of them.
    const qsizetype mark = TextFile::hasByteOrderMark(bytes) ? 3 : 0;
    // Text ending in a line break yields one empty string at the end, which the sample loop skips
    // as blank.
    QStringList lines = QString::fromLatin1(QByteArrayView(bytes).sliced(mark)).split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.value(0) != QLatin1String("IdntMCV"))
        return refused(File::NotATraceFile, 1890);
    // A file cut before its settings, or before its 500th sample, holds no whole trace.
    if (lines.size() < HeaderLines)
        return refused(File::BadModeOrTooShort, 1892);
    Content content;
    // The stamp at index 1 and the names at index 5 are not checked, so their wording is free.
    const auto sampling = readSetting(lines[2], 2, 100, File::BadSampling, 1893);
    if (!sampling)
        return sampling.error();
    const auto mode = readNumber(lines[3]);
    if (!mode)
        return refused(File::BadNumber, 1887);
    if (*mode != clsDododArida::ImmediateMode && *mode != clsDododArida::AxisRunMode)
        return refused(File::BadModeOrTooShort, 1891);
    const auto trigger = readSetting(lines[4], 0, 7, File::BadTrigger, 1894);
    if (!trigger)
        return trigger.error();
    content.sampling = *sampling;
    content.mode = qint16(*mode);
    content.trigger = *trigger;

    int sample = 0;
    for (int i = HeaderLines; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue; // blank lines carry no sample (a file may end with one)
        // A further line with content after the 500th sample is refused before its values are
        // read.
        if (sample == clsDododArida::SampleCount)
            return refused(File::TooManySamples, 1888);
        const QStringList items = lines[i].split(u',');
        if (items.size() != ValuesPerSample)
            return refused(File::BadModeOrTooShort, 1892);
        // Raised before storing, since samples and channels count from 1 in the table; index 0 is
        // not filled.
        ++sample;
        for (int channel = 1; channel <= ValuesPerSample; ++channel) {
            const auto value = readNumber(items[channel - 1]);
            if (!value)
                return refused(File::BadNumber, 1887);
            content.samples[size_t(channel)][size_t(sample)] = *value;
        }
    }
    // A file cut between two lines shows up here, one cut inside a sample by its number of items.
    if (sample != clsDododArida::SampleCount)
        return refused(File::BadModeOrTooShort, 1892);
    return content;
}

// 5 becomes " 5 " and -5 becomes "-5 ".
QString ServoTraceFile::printedNumber(qint32 value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) + u' ';
}

// The strings carry no line ends; whoever writes the file adds them.
QStringList ServoTraceFile::lines(const clsDododArida &trace, const QString &stamp)
{
    QStringList out;
    out.reserve(HeaderLines + clsDododArida::SampleCount);
    out << QStringLiteral("IdntMCV") << stamp << printedNumber(trace.SFreq())
        << printedNumber(trace.TMode()) << printedNumber(trace.TrigVal());
    QString names;
    // The last name is followed by a comma as well, unlike the joined sample lines below.
    for (const char *name : clsDododArida::ChannelNames)
        names += u'"' + QLatin1String(name) + QStringLiteral("\",");
    out << names;
    for (int sample = 1; sample <= clsDododArida::SampleCount; ++sample) {
        QStringList values;
        for (int channel = 1; channel <= clsDododArida::Channels; ++channel)
            values << u'"' + QString::number(trace.value(channel, sample)) + u'"';
        out << values.join(u',');
    }
    return out;
}

} // namespace velumo
