// Writing the compiled program into the current unit's program memory: a 64-byte title area
// and the compiled lines, each ended by a 0x00 byte, in blocks of 512 bytes.
#include "gcode/clsGCodeProgram.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "core/DocumentHost.h"
#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"

#include <array>
#include <bitset>
#include <cmath>

namespace velumo {

namespace {

using CorvaneInterface::data;

constexpr int BlockSize = 512;
constexpr int TitleArea = 64;
constexpr int HighestProgram = 999;

int roundEven(double value)
{
    return int(std::nearbyint(value));
}

// The stream as the unit stores it, and for each byte behind the title area how many of the
// program's characters are complete once it is put.
struct ProgramStream
{
    QByteArray bytes;
    std::vector<int> charsDone;
};

ProgramStream buildStream(const QString &title, const QString &code)
{
    ProgramStream stream;
    stream.bytes = ansiBytes(Trnx::TruncateToBytes(title, TitleArea));
    stream.bytes.resize(TitleArea, '\0');
    stream.bytes.reserve(TitleArea + code.size());
    stream.charsDone.reserve(size_t(code.size()));
    // Compiled programs are nearly all ASCII: each such character is encoded once.
    std::array<QByteArray, 128> ascii;
    std::bitset<128> encoded;
    QByteArray other;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        const QByteArray *encoding = &other;
        if (c < 128) {
            if (!encoded.test(c)) {
                ascii[c] = ansiBytes(QStringView(code).mid(i, 1));
                encoded.set(c);
            }
            encoding = &ascii[c];
        } else {
            other = ansiBytes(QStringView(code).mid(i, 1));
        }
        const QByteArray &bytes = *encoding;
        for (qsizetype b = 0; b < bytes.size(); ++b)
            stream.charsDone.push_back(int(b + 1 == bytes.size() ? i + 1 : i));
        stream.bytes += bytes;
    }
    return stream;
}

// Deletes one program in an LQ unit by its command word, trying tasks 1 to 4 until one takes
// it; a missing program is no error here. A refusal is logged, not shown: the download goes on
// and its own writes decide what the unit holds, so the user is not told of a failure that the
// download then overwrites.
void deleteLqProgram(qint16 number)
{
    auto &d = data();
    const bool showErrors = d.bShowCommsErrors;
    d.bShowCommsErrors = false;
    Trnx::ProgramValues &values = Trnx::values();
    const double responseTime = values.currentUnitResponseTime;
    values.currentUnitResponseTime = std::max(responseTime, 10.0);
    for (int task = 1; task <= 4; ++task) {
        data().CommandTag = QStringLiteral("PDEL");
        const QString text
                = QStringLiteral("7000%1%2")
                          .arg(task)
                          .arg(QString::number(number, 16).toUpper().rightJustified(3, u'0'))
                  + QStringLiteral("00020001");
        if (CorvaneInterface::Crv0202v(text) && data().EndCode == u"0000")
            break;
    }
    values.currentUnitResponseTime = responseTime;
    d.bShowCommsErrors = showErrors;
}

} // namespace

bool clsGCodeProgram::cancelRequested() const
{
    return m_cancel || Trnx::values().fOnlineWindowOpen;
}

void clsGCodeProgram::ShowProgress(int percent) const
{
    if (!m_progress)
        return;
    const int full = m_progressLen - 45;
    const int width = std::min(roundEven(m_progressLen / 100.0 * percent), full);
    m_progress->setWidth(percent < 100 ? width : full);
}

bool clsGCodeProgram::Dload(const QString &sParam)
{
    const QString routine = QStringLiteral("clsGCodeProgram Dload ");
    // The number goes into the unit's address: anything outside 0 to 999 would write into
    // another memory area, so such a program is never sent.
    if (nProgNo < 0 || nProgNo > HighestProgram) {
        Trnx::LogEvent(routine + QStringLiteral("program number %1 refused").arg(nProgNo));
        return false;
    }
    const BusyCursor busy;
    const int blocks = roundEven((sCode.size() + TitleArea) / double(BlockSize));
    const int firstStep = roundEven(100.0 / (2 * blocks + 1));
    const QString model = Trnx::values().currentUnitModel.left(2);
    const bool lq = model == u"LQ";
    shell().processEvents();
    const auto cancelled = [lq] {
        if (lq)
            CorvaneInterface::CrvAbort();
        return false;
    };
    if (cancelRequested())
        return cancelled();
    bool result = true;
    if (!lq) {
        result = CorvaneInterface::Crv0332(nProgNo);
        shell().processEvents();
        ShowProgress(firstStep);
    }
    if (cancelRequested())
        return cancelled();
    if (!lq) {
        if (data().EndCode != u"0000")
            result = false;
        if (!result) {
            Trnx::LogEvent(routine + QStringLiteral("Crv0332 fail"));
            return false;
        }
    } else if (sParam != u"E") {
        deleteLqProgram(nProgNo);
        result = CorvaneInterface::CrvAbort() && data().EndCode == u"0000";
    }

    sCode.clear();
    for (const QString &line : std::as_const(vCompiledLines))
        sCode += line + QChar(0);
    const ProgramStream stream = buildStream(sTitle, sCode);
    const int header = lq ? 6 : 4;
    auto &buffer = data().CommandBuffer;
    for (int k = 0; k * BlockSize < stream.bytes.size(); ++k) {
        const int from = k * BlockSize;
        const int length = int(std::min<qsizetype>(BlockSize, stream.bytes.size() - from));
        const bool last = from + length == stream.bytes.size();
        const quint16 lengthWord = quint16(length | (last ? 0x8000 : 0));
        const quint8 headerBytes[6] = {quint8(0x30 + nProgNo / 256),
                                       quint8(nProgNo % 256),
                                       quint8(k >> 8),
                                       quint8(k & 0xFF),
                                       quint8(lengthWord >> 8),
                                       quint8(lengthWord & 0xFF)};
        for (int b = 0; b < header; ++b)
            buffer.Data(b) = headerBytes[lq ? b : b + 2];
        for (int b = 0; b < length; ++b)
            buffer.Data(header + b) = quint8(stream.bytes[from + b]);
        buffer.setCount(quint16(header + length));
        buffer.setLength(quint16(header + length + 14));
        if (cancelRequested())
            return cancelled();
        if (result)
            result = lq ? CorvaneInterface::Crv0202Raw() : CorvaneInterface::Crv0333();
        shell().processEvents();
        const int end = from + length - 1 - TitleArea;
        const int done = end < 0 ? 0 : stream.charsDone[size_t(end)];
        ShowProgress(last || sCode.isEmpty() ? 100 : roundEven(100.0 * done / sCode.size()));
        const bool acknowledged = result && data().EndCode == u"0000";
        if (data().EndCode != u"0000")
            result = false;
        if (cancelRequested()) {
            if (lq && acknowledged)
                CorvaneInterface::CrvAbort();
            return false;
        }
        if (!result) {
            Trnx::LogEvent(routine + QStringLiteral("Crv0333 fail"));
            return false;
        }
    }
    return true;
}

} // namespace velumo
