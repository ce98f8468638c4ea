// Reading a program back from the current unit's program memory into the program object.
#include "gcode/clsGCodeProgram.h"

#include "gcode/ProgramStreamReader.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "core/DocumentHost.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "core/modLocales.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

#include <QRegularExpression>

#include <cmath>

namespace velumo {

namespace {

using CorvaneInterface::data;

bool acknowledged(bool accepted)
{
    return accepted && data().EndCode == u"0000";
}

// The progress step from the line number of the last complete line received: 10 to 90 by the
// directory's size field.
std::optional<int> progressStep(const QByteArray &received, int sizeField)
{
    if (sizeField < 2)
        return std::nullopt;
    const qsizetype last = received.size() - 5;
    const qsizetype first = std::max<qsizetype>(0, received.size() - 260);
    for (qsizetype j = last; j >= first; --j) {
        if (received[j] != '\0')
            continue;
        const QByteArray digits = received.mid(j + 2, 3);
        int lineNumber = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                break;
            lineNumber = lineNumber * 10 + (c - '0');
        }
        return int(std::nearbyint(10 + 80.0 * lineNumber / (sizeField - 1)));
    }
    return std::nullopt;
}

} // namespace

bool clsGCodeProgram::ULoadToMemory(const QString &progname)
{
    const QString routine = QStringLiteral("clsGCodeProgram ULoadToMemory ");
    const int sizeField = progname.right(4).toInt();
    const bool lq = Trnx::values().currentUnitModel.left(2) == u"LQ";
    ShowProgress(10);
    const auto cancelled = [lq](bool abort) {
        if (lq && abort)
            CorvaneInterface::CrvAbort();
        return false;
    };
    if (m_cancel)
        return cancelled(true);
    if (progname.isEmpty())
        return true;
    // The key names the program by three decimal digits: nothing else reaches the unit.
    static const QRegularExpression key(QStringLiteral("^P[0-9]{3}"));
    if (!key.match(progname).hasMatch()) {
        Trnx::LogEvent(routine + QStringLiteral("program key \"%1\" refused").arg(progname));
        return false;
    }

    const bool held = data().bAccessRightHeld;
    bool ok = CorvaneInterface::Crv0C03();
    if (held && data().EndCode != u"0000")
        ok = false;
    shell().processEvents();
    data().bAccessRightHeld = !ok;
    if (ok) {
        ok = CorvaneInterface::CrvAccessAcq();
        shell().processEvents();
        if (data().EndCode != u"0000")
            ok = false;
    }
    if (!ok) {
        Trnx::LogEvent(routine + QStringLiteral("CrvAccessAcq fail"));
        return false;
    }

    const int number = progname.mid(1, 3).toInt();
    auto &buffer = data().CommandBuffer;
    for (const int b : {0, 1, 4, 5, 6, 7})
        buffer.Data(b) = 0;
    shell().processEvents();
    if (m_cancel)
        return cancelled(true);
    if (!lq) {
        ok = acknowledged(CorvaneInterface::Crv0330(quint8(number >> 8), quint8(number & 0xFF)));
        shell().processEvents();
        ShowProgress(25);
        if (m_cancel)
            return cancelled(ok);
        if (!ok) {
            Trnx::LogEvent(routine + QStringLiteral("Crv0330 fail"));
            return false;
        }
    }

    ProgramStreamReader stream(lq);
    if (lq)
        ok = acknowledged(CorvaneInterface::CrvAbort());
    const QString area = u'3' + QString::number(number, 16).toUpper().rightJustified(3, u'0');
    for (ProgramStreamReader::Step step = ProgramStreamReader::Step::More;
         step == ProgramStreamReader::Step::More;) {
        const int block = stream.blocks();
        buffer.Data(lq ? 2 : 0) = quint8(block >> 8);
        buffer.Data(lq ? 3 : 1) = quint8(block & 0xFF);
        shell().processEvents();
        if (m_cancel)
            return cancelled(true);
        if (ok)
            ok = lq ? CorvaneInterface::Crv0201c(area + QStringLiteral("00000200"))
                    : CorvaneInterface::Crv0331();
        if (data().EndCode != u"0000")
            ok = false;
        shell().processEvents();
        if (m_cancel)
            return cancelled(ok);
        if (ok) {
            step = stream.addReply(data().ReplyText);
            ok = step != ProgramStreamReader::Step::Refused;
        }
        if (!ok) {
            Trnx::LogEvent(routine + QStringLiteral("Crv0331 fail"));
            return false;
        }
        if (const std::optional<int> percent = progressStep(stream.received(), sizeField))
            ShowProgress(*percent);
    }

    QString title = stream.title();
    if (title.trimmed().isEmpty())
        title = documentHost().sNextName(LoadResString(1719));
    ShowProgress(100);
    const BusyCursor busy;
    sTitle = title;
    nProgNo = qint16(number);
    sCode = stream.text();
    sFilename = progname + QStringLiteral(".mcp");
    QStringList lines = stream.lines();
    for (QString &line : lines)
        modLocales::LocaliseNumbersInText(line);
    if (!lines.isEmpty())
        sGCodeTextLine = lines;
    return true;
}

} // namespace velumo
