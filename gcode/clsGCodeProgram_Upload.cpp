// Reading a program back from the current unit's program memory into the program object.
#include "gcode/clsGCodeProgram.h"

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
#include "platform/TextFile.h"

#include <QRegularExpression>

#include <cmath>

namespace velumo {

namespace {

using CorvaneInterface::data;

constexpr int TitleArea = 64;
constexpr int BlockSize = 512;
// A program never needs more blocks than this (64 KB): a unit that never marks a last block
// cannot keep the upload going for ever.
constexpr int MaxBlocks = 128;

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

    QByteArray received;
    if (lq)
        ok = acknowledged(CorvaneInterface::CrvAbort());
    const QString area = u'3' + QString::number(number, 16).toUpper().rightJustified(3, u'0');
    const int lengthAt = lq ? 4 : 2;
    for (int block = 0, more = 1; more; ++block) {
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
        // The length word must fit the reply that carried it and a block; the blocks must end.
        const QByteArray &reply = data().ReplyText;
        int length = 0;
        if (ok && reply.size() >= lengthAt + 2) {
            const int word = (quint8(reply[lengthAt]) << 8) | quint8(reply[lengthAt + 1]);
            length = word & 0x7FFF;
            more = !(word & 0x8000);
            ok = length <= BlockSize && lengthAt + 2 + length <= reply.size()
                 && (!more || block + 1 < MaxBlocks);
        } else {
            ok = false;
        }
        if (!ok) {
            Trnx::LogEvent(routine + QStringLiteral("Crv0331 fail"));
            return false;
        }
        received += reply.mid(lengthAt + 2, length);
        if (const std::optional<int> step = progressStep(received, sizeField))
            ShowProgress(*step);
    }

    QString hex;
    for (const char byte : received.left(TitleArea))
        hex += QString::number(quint8(byte), 16).toUpper().rightJustified(2, u'0');
    QString title = Trnx::HexToText(hex, qint32(hex.size()));
    // The title ends at its first NUL, whatever follows it.
    if (const qsizetype nul = title.indexOf(QChar(0)); nul >= 0)
        title.truncate(nul);
    if (title.trimmed().isEmpty())
        title = documentHost().sNextName(LoadResString(1719));
    const QString text = TextFile::decode(received.mid(TitleArea),
                                          TextFile::codePageFor(Trnx::values().sLanguageCode));

    ShowProgress(100);
    const BusyCursor busy;
    sTitle = title;
    nProgNo = qint16(number);
    sCode = text;
    sFilename = progname + QStringLiteral(".mcp");
    QStringList lines = text.split(QChar(0));
    lines.removeLast(); // the piece after the last NUL is no line
    for (QString &line : lines)
        modLocales::LocaliseNumbersInText(line);
    if (!lines.isEmpty())
        sGCodeTextLine = lines;
    return true;
}

} // namespace velumo
