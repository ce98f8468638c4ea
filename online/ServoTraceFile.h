#pragma once

#include "online/clsDododArida.h"

#include "platform/Result.h"

#include <QByteArray>
#include <QStringList>

namespace velumo {

// The servo trace file (.mcv): 506 CR LF lines, the tag "IdntMCV", the date and time of
// writing, the sampling setting, trace mode and trigger as printed numbers, the channel names,
// then the twelve quoted values of each of the 500 samples.
class ServoTraceFile
{
public:
    // The error numbers of a refused file, above the base of user errors.
    static constexpr int UserErrorBase = int(0x80040000);
    static constexpr int NotATraceFile = UserErrorBase + 1001;
    static constexpr int BadModeOrTooShort = UserErrorBase + 1002;
    static constexpr int BadSampling = UserErrorBase + 1003;
    static constexpr int BadTrigger = UserErrorBase + 1004;
    // The runtime's own errors for the other refusals.
    static constexpr int BadNumber = 13;     // type mismatch
    static constexpr int TooManySamples = 9; // subscript out of range

    struct Content
    {
        qint16 sampling = 0;
        qint16 mode = 0;
        qint16 trigger = 0;
        clsDododArida::Table samples{};
    };

    // The whole file, from its bytes; a refused file gives the error with its description.
    static Result<Content> parse(const QByteArray &bytes);
    // A number as the file and the printout write it: a blank where a minus sign would stand,
    // the digits, one blank behind.
    static QString printedNumber(qint32 value);
    // The file's lines for a trace; `stamp` is line 2.
    static QStringList lines(const clsDododArida &trace, const QString &stamp);
};

} // namespace velumo
