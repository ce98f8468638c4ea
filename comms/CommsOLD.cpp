/*
 * Builds a command frame, runs the reply wait and turns the resulting end code into a message.
 * ReadMemoryArea drives the sequence of command code, frame text, check characters, send and wait.
 * The steps hand their results on through the fields of data(), so their order matters and two
 * reads cannot overlap. The link type in the shared settings picks both the frame form and the
 * wait.
 */
#include "comms/CommsOLD.h"

#include "comms/CommsClass.h"
#include "comms/CorvaneInterface.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <QThread>
#include <cmath>

namespace CommsOLD {

namespace {

constexpr int PrefixWidth = 27;
// A blank reply is long enough to carry the end code the wait writes into characters 32-35.
constexpr int BlankReplyLength = 40;

// Replaces characters from `start` (counted from 1) inside the text only; a start beyond the
// text changes nothing, as the step fails and is skipped.
void replaceInside(QByteArray &text, int start, const QByteArray &with)
{
    if (start < 1 || start > text.size())
        return;
    // The text never grows: four characters put at 27 into a text of 28 write only the first two.
    const int n = std::min<int>(int(with.size()), int(text.size()) - start + 1);
    for (int k = 0; k < n; ++k)
        text[start - 1 + k] = with[k];
}

bool textLink()
{
    return velumo::commsClass().Link == QLatin1String("H");
}

char xorOf(const QByteArray &text, bool skipLineFeeds)
{
    char x = 0;
    for (const char c : text) {
        if (skipLineFeeds && c == '\n')
            continue;
        x = char(x ^ c);
    }
    return x;
}

// Blocks without processing window events until the timer reaches the start plus the response
// time, the end rounded to whole seconds.
void blockForResponseTime(double start)
{
    // Rounding shifts the wait by up to half a second: with a response time of 1, a start at 100.3
    // ends at 101 and a start at 100.6 ends at 102.
    const double end = std::round(start + velumo::commsClass().RespTime);
    QThread::msleep(100);
    while (CorvaneInterface::Clock() < end)
        QThread::msleep(10);
}

void beginWait(double &start)
{
    start = CorvaneInterface::Clock();
    ModuleData &d = data();
    // -1 has to be set before the wait begins, because a state still at -1 afterwards is what
    // marks a time-out.
    d.SerialReplyState = -1;
    d.SerialReply = QByteArray(BlankReplyLength, ' ');
}

} // namespace

ModuleData &data()
{
    static ModuleData instance;
    return instance;
}

void SetCommandCode(const QString &code)
{
    if (textLink())
        replaceInside(data().HeaderTemplate, 27, code.toLatin1());
}

void AddCheckCharacters()
{
    ModuleData &d = data();
    if (textLink()) {
        // Two upper-case hex digits, so an XOR of 10 becomes "0A". Line feeds are left out of the
        // sum.
        const QByteArray check = QByteArray::number(quint8(xorOf(d.FrameText, true)), 16)
                                         .toUpper()
                                         .rightJustified(2, '0');
        replaceInside(d.TrailerTemplate, 1, check);
        d.SendText = d.FrameText + d.TrailerTemplate;
        return;
    }
    const int n = int(d.FrameText.size());
    // The second byte tells how many steps of 256 the frame reaches, up to 3. A frame of 100 bytes
    // gets 0 here and 98 in its third byte.
    const char sizeClass = n >= 1024 ? 3 : n >= 512 ? 2 : n >= 256 ? 1 : 0;
    replaceInside(d.FrameText, 2, QByteArray(1, sizeClass));
    if (n - 2 >= 0 && n - 2 <= 255)
        replaceInside(d.FrameText, 3, QByteArray(1, char(n - 2)));
    // Computed last because it covers the two bytes just written. Line feeds count here, unlike in
    // the text form.
    d.SendText = d.FrameText + QByteArray(1, xorOf(d.FrameText, false));
}

void SendFrame(const QByteArray &text)
{
    // The module has no port: the frame goes nowhere.
    Q_UNUSED(text)
}

void WaitForReply()
{
    double start = 0;
    beginWait(start);
    blockForResponseTime(start);
    ModuleData &d = data();
    // The mark lands where a real end code would stand, so ReadMemoryArea reads it like one and
    // ShowCommsError finds its text.
    if (d.SerialReplyState == -1)
        replaceInside(d.SerialReply, 32, "9999");
    else if (d.SerialReply.startsWith("@00FA1046*") || d.SerialReply.mid(9, 1) == "*")
        replaceInside(d.SerialReply, 32, "9998");
}

void WaitForPeripheralReply()
{
    double start = 0;
    beginWait(start);
    blockForResponseTime(start);
    ModuleData &d = data();
    if (d.SerialReplyState == -1)
        replaceInside(d.SerialReply, 16, QByteArray(2, char(99)));
}

bool ReadMemoryArea(const QString &area, const QString &address, const QString &count)
{
    ModuleData &d = data();
    SetCommandCode(QStringLiteral("0101"));
    // Works on a copy, so the "00" goes into this frame only and the template keeps just its
    // command code.
    QByteArray header = d.HeaderTemplate;
    replaceInside(header, 17, "00");
    d.FrameText = header + area.toLatin1() + address.toLatin1() + count.toLatin1();
    AddCheckCharacters();
    SendFrame(d.SendText);
    if (velumo::commsClass().Link == QLatin1String("P"))
        WaitForPeripheralReply();
    else
        WaitForReply();
    const QString endCode = QString::fromLatin1(d.SerialReply.mid(31, 4));
    // toInt gives 0 for blank text too; without this flag an empty reply would pass for end code
    // "0000".
    bool numeric = false;
    const int value = endCode.trimmed().toInt(&numeric);
    if (numeric && value == 0 && d.SerialReplyState != -1)
        return true;
    ShowCommsError(QStringLiteral("0101"), endCode);
    return false;
}

QString ErrorPrefix(const QString &commandCode)
{
    // The final true also cuts longer text to the width, so what follows the prefix starts at the
    // same character position.
    return (velumo::LoadResString(643) + commandCode)
            .leftJustified(PrefixWidth, QLatin1Char(' '), true);
}

void ShowCommsError(const QString &commandCode, const QString &endCode)
{
    using velumo::MsgIcon;
    const QString prefix = ErrorPrefix(commandCode);
    // Used for end codes without a text of their own, which are shown as they are; the branches
    // below replace it.
    QString text = prefix + QStringLiteral(" - ") + endCode + QLatin1Char(')');
    MsgIcon icon = MsgIcon::Exclamation;
    if (endCode == QLatin1String("0C01") || endCode == QLatin1String("0C02")) {
        text = prefix + velumo::LoadResString(625);
        icon = MsgIcon::Critical;
    } else if (endCode == QLatin1String("9999")) {
        text = prefix + QStringLiteral(" - Timed out)");
    } else if (endCode == QLatin1String("9998")) {
        text = prefix + velumo::LoadResString(627);
    } else if (endCode == QLatin1String("1104") && commandCode == QLatin1String("0101")) {
        text = prefix + velumo::LoadResString(628);
        icon = MsgIcon::Critical;
    }
    velumo::msgBox(text, velumo::MsgButtons::Ok, icon);
}

} // namespace CommsOLD
