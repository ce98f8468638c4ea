/*
 * Turns a parameter set into byte images and sends them to a unit, or reads the same areas back
 * and spreads them over the set's groups. Dload requires imagesFit to pass, then fills m_image
 * area by area, copies each into the shared CommandBuffer and writes it. ULoad reads the areas in
 * the same order and passes each reply, as hex text, to DecodeUnitArea or DecodeAxisPair.
 * ULoadTemporary reads just the axis pairs, to keep some of the unit's machine values during a
 * download. Both directions rely on data() for the outcome of the latest exchange and test
 * m_cancelTransfer between steps.
 */
#include "params/clsParameters.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CommsNew.h"
#include "comms/CorvaneInterface.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "params/NextFreeName.h"
#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>

// Moving a set into a unit's parameter memory and back: three areas (the unit area with the
// title and unit parameters, then the axis pairs X/Y and Z/U), each behind a 6-byte area header
// whose area code and counts depend on the series.

namespace {

using CorvaneInterface::data;

// Sizes in bytes. A pair area holds two axes of 216 bytes each, which is why decoding finds the
// second axis at hex digit 433. The digits in address() repeat these sizes, so both have to change
// together.
constexpr int kUnitAreaSize = 104;
constexpr int kPairAreaSize = 432;
constexpr int kTitleBytes = 64;
constexpr int kHeaderBytes = 6;

enum class Area { Unit, FirstPair, SecondPair };

struct AreaAddress
{
    const char *lq5Write;
    const char *lq5Read;
    const char *otherWrite;
    const char *otherRead;
};

// The eight digits after the area code; the Z/U write marks the last write of a download.
AreaAddress address(Area area)
{
    // In the LQ columns the last four digits are the area size in bytes, 0x0068 = 104 and 0x01B0 =
    // 432; the other columns hold a quarter of it, 0x001A = 26 and 0x006C = 108. The first four
    // digits add up the areas before this one: 0x0068 = 104 for X/Y, 0x0218 = 104 + 432 = 536 for
    // Z/U. The last write adds 0x8000 to its count.
    switch (area) {
    case Area::Unit:
        return {"00000068", "00000068", "0000001A", "0000001A"};
    case Area::FirstPair:
        return {"006801B0", "006801B0", "0068006C", "0068006C"};
    case Area::SecondPair:
        break;
    }
    return {"021881B0", "021801B0", "0218806C", "0218006C"};
}

bool selectedUnitIsLQ5()
{
    return Trnx::values().currentUnitModel.startsWith(QLatin1String("LQ"));
}

QString selectedModel()
{
    return Trnx::values().currentUnitModel;
}

bool endCodeBad()
{
    return data().EndCode != QLatin1String("0000");
}

// Runs pending events between the blocking transfers. The transfers test m_cancelTransfer after
// it, so a cancel raised by an event handler takes effect before the next area.
void processEvents()
{
    velumo::shell().processEvents();
}

// Four digits of area code and eight from address() give twelve hex digits, the six bytes of
// kHeaderBytes. Only the header is passed here, so placeImage has to fill CommandBuffer
// beforehand.
bool writeArea(Area area, bool lq5)
{
    const AreaAddress a = address(area);
    if (lq5)
        return CorvaneInterface::Crv0202b(QStringLiteral("0000") + QLatin1String(a.lq5Write));
    return CorvaneInterface::Crv0202(QStringLiteral("C000") + QLatin1String(a.otherWrite));
}

bool readArea(Area area, bool lq5)
{
    const AreaAddress a = address(area);
    if (lq5)
        return CorvaneInterface::Crv0201b(QStringLiteral("0000") + QLatin1String(a.lq5Read));
    return CorvaneInterface::Crv0201(QStringLiteral("C000") + QLatin1String(a.otherRead));
}

// The area as text (two hex digits a byte) from the reply of its read: the reply's data after
// the echoed area header. Nothing when the reply carries fewer bytes than the area holds, so a
// short reply never reads as zeros.
std::optional<QString> areaText(int areaSize)
{
    const QByteArray &reply = data().ReplyText;
    if (reply.size() < kHeaderBytes + areaSize)
        return std::nullopt;
    // Byte n of the area starts at digit 2n of the text, counted from zero; a pair area gives 864
    // digits.
    return QString::fromLatin1(reply.mid(kHeaderBytes, areaSize).toHex().toUpper());
}

// The title's bytes in the file code page, whole characters only, at most 64 bytes; a character
// the code page cannot hold becomes "?".
QByteArray titleBytes(const QString &title)
{
    const velumo::CodePage page = velumo::TextFile::codePageFor(Trnx::values().sLanguageCode);
    QByteArray bytes;
    for (qsizetype i = 0; i < title.size();) {
        // A surrogate pair is encoded as one character, so one that the code page lacks becomes a
        // single "?" and not two.
        const qsizetype width = title[i].isHighSurrogate() && i + 1 < title.size() ? 2 : 1;
        const auto encoded = velumo::TextFile::encode(QStringView(title).sliced(i, width), page);
        const QByteArray character = encoded ? *encoded : QByteArray("?");
        // With 63 bytes used, a two-byte character would reach 65 and is dropped whole; the last
        // byte of the title field then stays zero.
        if (bytes.size() + character.size() > kTitleBytes)
            break;
        bytes += character;
        i += width;
    }
    return bytes;
}

} // namespace

void clsParameters::ShowProgress(qint16 percent)
{
    if (!m_progressInd)
        return;
    // Below 100 the width is a plain share of the full one: 20 percent of 400 gives 80.
    const int width = percent < 100 ? int(m_progressWidth / 100.0 * percent) : m_progressWidth - 45;
    m_progressInd(width);
}

// Returns true when the transfer was cancelled and the caller must stop. The abort goes out only
// if the selected unit is an LQ and the caller's last step succeeded, which is what result tells.
bool clsParameters::cancelCheck(bool result)
{
    if (!m_cancelTransfer)
        return false;
    if (result && selectedUnitIsLQ5())
        CorvaneInterface::CrvAbort();
    return true;
}

// Builds the 104 bytes without the area header. Nothing comes back if one of the values is not a
// number, has a fraction or lies outside its range, so a caller never gets a partly valid area.
std::optional<std::array<quint8, 104>> clsParameters::unitArea() const
{
    std::array<quint8, kUnitAreaSize> area{};
    const QByteArray title = titleBytes(m_title);
    // The array starts as zeros, so a title under 64 bytes is followed by zeros, and
    // DecodeUnitArea uses these to find its end.
    std::copy(title.begin(), title.end(), area.begin());

    const bool lq5 = m_mcType.startsWith(QLatin1String("LQ"));
    bool fits = true;
    const auto unit = [this](const char *name) {
        bool unused = false;
        bool ok = false;
        const double v = UnitParam(unused, QLatin1String(name)).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    // Stores a value as two bytes, high byte first: 1999 is 0x07CF and becomes 07 CF. A bad value
    // only clears fits, and the test after the last field turns that into an empty result.
    const auto put = [&](int at, const char *name, int high) {
        const auto v = unit(name);
        if (!v || *v != std::floor(*v) || *v < 0 || *v > high) {
            fits = false;
            return;
        }
        area[at] = quint8(int(*v) >> 8);
        area[at + 1] = quint8(int(*v) & 0xFF);
    };
    put(64, "NumAxis", 255);
    put(66, "NumTasks", 255);
    put(68, "Task1", 255);
    put(70, "Task2", 255);
    put(72, "Task3", 255);
    put(74, "Task4", 255);
    // For other series bytes 76 to 83 stay zero, and these four parameters are not checked at all.
    if (lq5) {
        put(76, "OUT", 255);
        put(78, "MPGEnc", 32767);
        put(80, "PAMode", 32767);
        put(82, "TBTU", 32767);
    }
    const char *const kRanges[] = {"T1MS", "T1ME", "T2MS", "T2ME", "T3MS", "T3ME", "T4MS", "T4ME"};
    // The eight range words fill bytes 84 to 99; the last four bytes of the area stay zero.
    for (int k = 0; k < 8; ++k)
        put(84 + 2 * k, kRanges[k], 32767);
    if (!fits)
        return std::nullopt;
    return area;
}

// Fills m_image for one axis pair, "X" for axes 0 and 1, any other text for axes 2 and 3. It
// returns false if one of the groups reports failure.
bool clsParameters::Downfile(const QString &axis, bool showProgress)
{
    const int first = axis == QLatin1String("X") ? 0 : 2;
    const int base = axis == QLatin1String("X") ? 17 : 53;
    const auto progress = [&](int p) {
        if (showProgress)
            ShowProgress(qint16(p));
    };
    // All areas share m_image, so it is cleared first; otherwise bytes that no group writes would
    // carry over from the area built before.
    std::fill(m_image.begin(), m_image.end(), quint8(0));
    bool ok = true;
    for (int a = first; a <= first + 1; ++a) {
        // The call stands left of "&& ok" so that it still runs after an earlier failure; swapping
        // the operands would leave the later groups out of the image.
        ok = MachineGroup(a)->Down_Machine() && ok;
        progress(base + 5);
        ok = CoordinateGroup(a)->Down_Coordinate() && ok;
        progress(base + 10);
        ok = FeedRateGroup(a)->Down_Feed() && ok;
        progress(base + 15);
        ok = ZoneGroup(a)->Down_Zone() && ok;
        progress(base + 20);
        ok = ServoGroup(a)->Down_Servo() && ok;
    }
    return ok;
}

// A trial run that sends nothing but overwrites m_image, so the caller has to build each image
// again before sending it.
bool clsParameters::imagesFit()
{
    return unitArea() && Downfile(QStringLiteral("X"), false)
           && Downfile(QStringLiteral("Z"), false);
}

// Copies the payload behind the six header bytes, which it leaves untouched. The unit area gives a
// count of 6 + 104 = 110 and a length of 124, a pair area 438 and 452.
void clsParameters::placeImage(int areaSize)
{
    auto &buffer = data().CommandBuffer;
    for (int k = 0; k < areaSize; ++k)
        buffer.Data(kHeaderBytes + k) = m_image[size_t(kHeaderBytes + k)];
    buffer.setLength(quint16(14 + kHeaderBytes + areaSize));
    buffer.setCount(quint16(kHeaderBytes + areaSize));
}

// The steps depend on each other: every area is built in m_image, placed in CommandBuffer and
// written before the next one replaces it. A failure or cancel partway returns false, but areas
// already written are not taken back.
bool clsParameters::Dload()
{
    if (!hasGroups())
        return false;
    const QString logTag = QStringLiteral("ParametersClass Dload ");
    // The series comes from the set's own type here, while ULoad and ULoadTemporary take it from
    // the selected unit.
    const bool lq5 = m_mcType.startsWith(QLatin1String("LQ"));

    // A set whose values the unit areas cannot hold is refused before anything is sent.
    if (!imagesFit()) {
        Trnx::LogEvent(logTag + QStringLiteral("image fail (") + selectedModel() + u')');
        velumo::msgBox(velumo::LoadResString(1551), velumo::MsgButtons::Ok,
                       velumo::MsgIcon::Critical, QStringLiteral("Velumo"));
        return false;
    }

    bool encoderAbove1 = false;
    for (int a = 0; a < kAxes; ++a) {
        bool unused = false;
        encoderAbove1
                = encoderAbove1 || MachineGroup(a)->ParamValue(unused, QStringLiteral("EAI")) > 1;
    }
    // The version query is made only for an LQ set in which at least one of the four axes has EAI
    // above 1.
    if (encoderAbove1 && lq5 && !CheckFirmware302())
        return false;

    // The values the user asked to keep must have been read, or the download would overwrite
    // them with the set's own.
    if (bTemporaryUpload && !ULoadTemporary() && !m_cancelTransfer) {
        Trnx::LogEvent(logTag + QStringLiteral("ULoadTemporary fail (") + selectedModel() + u')');
        return false;
    }

    ShowProgress(2);
    const auto area = unitArea();
    ShowProgress(4);
    // The optional is dereferenced without a test because imagesFit has already required unitArea
    // to give a value.
    std::copy(area->begin(), area->end(), m_image.begin() + kHeaderBytes);
    ShowProgress(7);
    placeImage(kUnitAreaSize);
    ShowProgress(10);
    processEvents();
    // A cancel during ULoadTemporary does not return at the test above but falls through to here,
    // where the abort is sent if the selected unit is an LQ. Nothing of the set has been written
    // yet.
    if (cancelCheck(true))
        return false;

    bool result = writeArea(Area::Unit, lq5) && !endCodeBad();
    processEvents();
    ShowProgress(20);
    if (cancelCheck(result))
        return false;
    // EndCode is looked at again because events ran after the write.
    if (!result || endCodeBad()) {
        Trnx::LogEvent(logTag + QStringLiteral("Crv0202 fail (") + selectedModel() + u')');
        return false;
    }

    // The X/Y image has to be rebuilt, since imagesFit left m_image with Z/U data and the unit
    // area was then copied over its start.
    Downfile(QStringLiteral("X"), true);
    ShowProgress(46);
    placeImage(kPairAreaSize);
    processEvents();
    if (cancelCheck(result))
        return false;
    result = writeArea(Area::FirstPair, lq5) && !endCodeBad();
    processEvents();
    ShowProgress(62);
    if (cancelCheck(result))
        return false;
    if (!result || endCodeBad()) {
        Trnx::LogEvent(logTag + QStringLiteral("Crv0202/2 fail (") + selectedModel() + u')');
        return false;
    }

    Downfile(QStringLiteral("Z"), true);
    placeImage(kPairAreaSize);
    ShowProgress(100);
    processEvents();
    if (cancelCheck(result))
        return false;
    result = writeArea(Area::SecondPair, lq5);
    ShowProgress(99);
    processEvents();
    // A cancel that comes after the last write sends no abort; it only makes the download report
    // false.
    if (result && m_cancelTransfer)
        result = false;
    if (endCodeBad()) {
        Trnx::LogEvent(logTag + QStringLiteral("Crv0202/3 fail (") + selectedModel() + u')');
        result = false;
    }
    ShowProgress(100);
    processEvents();
    return result;
}

// Returns true as well when the query fails or gets no answer, so only a reply that was received
// can stop the download. In that case the user is told and the link is closed.
bool clsParameters::CheckFirmware302()
{
    CommsNew::CheckAccessRight(QStringLiteral("CheckFirmware302"));
    const bool sent = CorvaneInterface::Crv0501();
    processEvents();
    if (!sent || endCodeBad() || data().bNoResponse)
        return true;
    const QString reply = QString::fromLatin1(data().ReplyText).toLower();
    const qsizetype v = reply.indexOf(QLatin1String(" v"));
    // Takes up to eight characters after " v", so a reply ending in " V3.02" gives 3.02 and
    // passes, while 3.01 does not. Without " v" it takes them from the second character on. Text
    // that does not read as a number counts as too old.
    QString version = v >= 0 ? reply.mid(v + 2, 8) : reply.mid(1, 8);
    while (version.endsWith(u' '))
        version.chop(1);
    bool ok = false;
    const double number = version.toDouble(&ok);
    if (ok && number > 3.01)
        return true;
    velumo::msgBox(
            velumo::LoadResString(1551) + u'\n'
                    + QStringLiteral("This MC unit does not support Encoder Type: ABS(KX40-G)."),
            velumo::MsgButtons::Ok, velumo::MsgIcon::Critical, QStringLiteral("Velumo"));
    CommsNew::CloseUnitLink(QStringLiteral("CheckFirmware302"));
    return false;
}

// Reads both axis pairs but not the unit area, and stores values through KeepAbsEncoderValues
// only. X/Y is stored before Z/U is read, so a later failure leaves the X/Y values changed in the
// set.
bool clsParameters::ULoadTemporary()
{
    const QString logTag = QStringLiteral("ParametersClass ULoadTemporary ");
    const bool lq5 = selectedUnitIsLQ5();
    bool result = true;
    ShowProgress(0);
    if (lq5) {
        result = CorvaneInterface::CrvAbort() && !endCodeBad();
        processEvents();
    }
    if (m_cancelTransfer)
        return false;
    if (!result) {
        Trnx::LogEvent(logTag + QStringLiteral("Crv0201 fail"));
        return false;
    }
    const Area pairs[] = {Area::FirstPair, Area::SecondPair};
    const char *const failures[] = {"Crv0201/2 fail", "Crv0201/3 fail"};
    for (int k = 0; k < 2; ++k) {
        result = readArea(pairs[k], lq5) && !endCodeBad();
        processEvents();
        if (cancelCheck(result))
            return false;
        const auto text = result ? areaText(kPairAreaSize) : std::nullopt;
        if (!text) {
            Trnx::LogEvent(logTag + QLatin1String(failures[k]));
            return false;
        }
        KeepAbsEncoderValues(k == 0 ? QStringLiteral("X") : QStringLiteral("Z"), *text);
        if (k == 0) {
            processEvents();
            if (cancelCheck(result))
                return false;
        }
    }
    ShowProgress(100);
    return true;
}

// Replaces the set's values with the unit's. Each area is decoded as soon as it is read, so a
// failure or cancel at a later area returns false with the earlier ones already in the set.
bool clsParameters::ULoad()
{
    if (!hasGroups())
        return false;
    const QString logTag = QStringLiteral("ParametersClass Uload ");
    const bool lq5 = selectedUnitIsLQ5();
    bool result = true;
    ShowProgress(10);
    if (lq5) {
        result = CorvaneInterface::CrvAbort() && !endCodeBad();
        processEvents();
        if (m_cancelTransfer)
            return false;
    }
    struct Step
    {
        Area area;
        int size;
        const char *failure;
        qint16 afterRead;
        qint16 afterDecode;
    };
    const Step steps[] = {
            {Area::Unit, kUnitAreaSize, "Crv0201 fail", 17, 40},
            {Area::FirstPair, kPairAreaSize, "Crv0201/2 fail", 53, 76},
            {Area::SecondPair, kPairAreaSize, "Crv0201/3 fail", 89, 100},
    };
    for (const Step &step : steps) {
        // If the opening abort failed, no read is made; the first pass then finds no text and logs
        // the failure of the unit area.
        if (result)
            result = readArea(step.area, lq5) && !endCodeBad();
        processEvents();
        ShowProgress(step.afterRead);
        if (cancelCheck(result))
            return false;
        const auto text = result ? areaText(step.size) : std::nullopt;
        if (!text) {
            Trnx::LogEvent(logTag + QLatin1String(step.failure));
            return false;
        }
        if (step.area == Area::Unit)
            DecodeUnitArea(*text);
        else
            DecodeAxisPair(step.area == Area::FirstPair ? QStringLiteral("X") : QStringLiteral("Z"),
                           *text);
        // After the last area everything is decoded, so the loop ends without another cancel test.
        if (step.area == Area::SecondPair)
            break;
        processEvents();
        ShowProgress(step.afterDecode);
        if (cancelCheck(result))
            return false;
    }
    ShowProgress(100);
    return true;
}

void clsParameters::DecodeUnitArea(const QString &text)
{
    const QByteArray bytes = QByteArray::fromHex(text.left(2 * kTitleBytes).toLatin1());
    QString title = velumo::TextFile::decode(
            bytes, velumo::TextFile::codePageFor(Trnx::values().sLanguageCode));
    // Zero bytes at the end are padding, and the title is cut at the first zero. A title that
    // fills all 64 bytes has none and is kept whole.
    if (title.endsWith(QChar(0)))
        title = title.left(title.indexOf(QChar(0)));
    if (title.isEmpty())
        title = NextFreeName(velumo::LoadResString(1719));
    setTitle(title);
    m_caption = m_title;
    QString rest = text.mid(2 * kTitleBytes);
    // A full unit area of 208 digits leaves 80 here, so the padding only matters for shorter text.
    if (rest.size() < 74)
        rest += QString(74 - rest.size(), u'0');
    m_unitGroup->Up_Unit(rest);
}

void clsParameters::DecodeAxisPair(const QString &axis, const QString &text)
{
    const int first = axis == QLatin1String("X") ? 0 : 2;
    for (int a = first; a <= first + 1; ++a) {
        // Position of the axis's first digit, counted from 1: 216 bytes of the first axis take
        // digits 1 to 432.
        const int pt = a == first ? 1 : 433;
        MachineGroup(a)->Up_Machine(pt, text);
        // Runs for each axis once its machine values are stored and before its other groups are
        // decoded.
        SetUpMSU_DU();
        CoordinateGroup(a)->Up_coordinate(pt, text);
        FeedRateGroup(a)->Up_Feed(pt, text);
        ZoneGroup(a)->Up_Zone(pt, text);
        ServoGroup(a)->Up_Servo(pt, text);
    }
}

// Unlike DecodeAxisPair this goes through Up_Machine2 and leaves the other four groups of the axis
// alone.
void clsParameters::KeepAbsEncoderValues(const QString &axis, const QString &text)
{
    const int first = axis == QLatin1String("X") ? 0 : 2;
    MachineGroup(first)->Up_Machine2(1, text);
    MachineGroup(first + 1)->Up_Machine2(433, text);
}
