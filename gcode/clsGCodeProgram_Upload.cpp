// Reading a program back from the current unit's program memory into the program object, or
// into a new editor window on it.
#include "gcode/clsGCodeProgram.h"

#include "gcode/ProgramEditors.h"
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
#include <functional>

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

// One program read from the unit's program memory by its directory key: the exchange shared by
// the upload into memory and the upload into a window, which differ in their progress steps
// and event-log prefix.
class ProgramUpload
{
public:
    enum class End { Failed, NothingAsked, Received };

    ProgramUpload(const QString &routine, const bool &cancel, std::function<void(int)> progress)
        : m_routine(routine)
        , m_cancel(cancel)
        , m_progress(std::move(progress))
    {}

    End run(const QString &progname, int firstStep, int startedStep);

    int number = 0;
    QString title; // cut at its first NUL; blank when the unit holds none
    QString text;
    QStringList lines;

private:
    const QString m_routine;
    const bool &m_cancel;
    std::function<void(int)> m_progress;
};

ProgramUpload::End ProgramUpload::run(const QString &progname, int firstStep, int startedStep)
{
    const int sizeField = progname.right(4).toInt();
    const bool lq = Trnx::values().currentUnitModel.left(2) == u"LQ";
    m_progress(firstStep);
    const auto cancelled = [lq](bool abort) {
        if (lq && abort)
            CorvaneInterface::CrvAbort();
        return End::Failed;
    };
    if (m_cancel)
        return cancelled(true);
    if (progname.isEmpty())
        return End::NothingAsked;
    // The key names the program by three decimal digits: nothing else reaches the unit.
    static const QRegularExpression key(QStringLiteral("^P[0-9]{3}"));
    if (!key.match(progname).hasMatch()) {
        Trnx::LogEvent(m_routine + QStringLiteral("program key \"%1\" refused").arg(progname));
        return End::Failed;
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
        Trnx::LogEvent(m_routine + QStringLiteral("CrvAccessAcq fail"));
        return End::Failed;
    }

    const int programNumber = progname.mid(1, 3).toInt();
    auto &buffer = data().CommandBuffer;
    for (const int b : {0, 1, 4, 5, 6, 7})
        buffer.Data(b) = 0;
    shell().processEvents();
    if (m_cancel)
        return cancelled(true);
    if (!lq) {
        ok = acknowledged(CorvaneInterface::Crv0330(quint8(programNumber >> 8),
                                                    quint8(programNumber & 0xFF)));
        shell().processEvents();
        m_progress(startedStep);
        if (m_cancel)
            return cancelled(ok);
        if (!ok) {
            Trnx::LogEvent(m_routine + QStringLiteral("Crv0330 fail"));
            return End::Failed;
        }
    }

    ProgramStreamReader stream(lq);
    if (lq)
        ok = acknowledged(CorvaneInterface::CrvAbort());
    const QString area
            = u'3' + QString::number(programNumber, 16).toUpper().rightJustified(3, u'0');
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
            Trnx::LogEvent(m_routine + QStringLiteral("Crv0331 fail"));
            return End::Failed;
        }
        if (const std::optional<int> percent = progressStep(stream.received(), sizeField))
            m_progress(*percent);
    }
    number = programNumber;
    title = stream.title();
    text = stream.text();
    lines = stream.lines();
    return End::Received;
}

} // namespace

bool clsGCodeProgram::ULoadToMemory(const QString &progname)
{
    ProgramUpload upload(QStringLiteral("clsGCodeProgram ULoadToMemory "), m_cancel,
                         [this](int step) { ShowProgress(step); });
    const ProgramUpload::End end = upload.run(progname, 10, 25);
    if (end != ProgramUpload::End::Received)
        return end == ProgramUpload::End::NothingAsked;
    QString title = upload.title;
    if (title.trimmed().isEmpty())
        title = documentHost().sNextName(LoadResString(1719));
    ShowProgress(100);
    const BusyCursor busy;
    sTitle = title;
    nProgNo = qint16(upload.number);
    sCode = upload.text;
    sFilename = progname + QStringLiteral(".mcp");
    QStringList lines = upload.lines;
    for (QString &line : lines)
        modLocales::LocaliseNumbersInText(line);
    if (!lines.isEmpty())
        sGCodeTextLine = lines;
    return true;
}

bool clsGCodeProgram::ULoad(const QString &progname)
{
    const QString routine = QStringLiteral("clsGCodeProgram Uload ");
    // The window shares the program with whoever holds it, so the program must be shared; and
    // a program that cannot be shown is not read from the unit at all.
    const std::shared_ptr<clsGCodeProgram> self = weak_from_this().lock();
    ProgramEditors *editors = programEditors();
    if (!progname.isEmpty() && !m_cancel && (!self || !editors)) {
        Trnx::LogEvent(routine + QStringLiteral("no editor window"));
        return false;
    }
    ProgramUpload upload(routine, m_cancel, [this](int step) { ShowProgress(step); });
    const ProgramUpload::End end = upload.run(progname, 5, 10);
    if (end != ProgramUpload::End::Received)
        return end == ProgramUpload::End::NothingAsked;
    QString title = upload.title;
    if (title.trimmed().isEmpty())
        title = documentHost().sNextName(LoadResString(1719));
    ShowProgress(100);
    const BusyCursor busy;
    if (!editors->openEditor(self, title) || !IsMyFormShown()) {
        Trnx::LogEvent(routine + QStringLiteral("no editor window"));
        return false;
    }
    nProgNo = qint16(upload.number);
    sTitle = title;
    // The window shows the lines as the unit holds them, and the program takes them as its
    // window shows them; its file name stays as it was.
    m_panes->setSourceText(QString());
    if (!DBLoaded)
        ReadRules();
    fillSource(upload.lines);
    m_panes->setSourceCaret(0);
    return true;
}

} // namespace velumo
