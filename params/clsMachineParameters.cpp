/*
 * Converts the machine group between stored values, the file section and bytes 0-65 of the axis
 * block. encode and decode share a fixed line order, while Down_Machine and Up_Machine share fixed
 * byte offsets, so a field moved in one must move in its partner. LQ5 units differ in three ways:
 * two values share some words, EMF is used, and bytes 58-61 hold APSV instead of the two kept
 * absolute-encoder words. Those kept words live in members rather than among the named values, and
 * Up_Machine leaves reading bytes 58-61 to Up_Machine2.
 */
#include "params/clsMachineParameters.h"

#include "params/FileHandling_ParamCodec.h"
#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

QString n(const char *name)
{
    return QLatin1String(name);
}

// The remainder and quotient of a packed word, quotient rounded down.
qint32 lowPart(qint32 v)
{
    // Rounding down keeps the low part within 0 to 255 for negative words too: -1 gives low 255
    // and high -1, and 256 * -1 + 255 is -1 again.
    return v - 256 * qint32(std::floor(v / 256.0));
}

qint32 highPart(qint32 v)
{
    return qint32(std::floor(v / 256.0));
}

} // namespace

bool clsMachineParameters::encode(ParamFileWriter &file) const
{
    const bool lq5 = isLQ5();
    const int d = axisMsu();
    const auto hex = [&](double v, int width) { return writeHex(file, v, width); };
    // On LQ5 units the second name goes into the high byte: DU 3 with AM 1 gives 3 + 256 = 259,
    // hex 0103. Elsewhere the second name is ignored.
    const auto packed = [&](const char *low, const char *high) {
        return lq5 ? value(n(low)) + 256 * value(n(high)) : value(n(low));
    };
    // The chain writes in file order and stops at the first value that fails, so the lines before
    // it are already in the file.
    bool ok = hex(value(n("MSU")), 4) && hex(packed("DU", "AM"), 4) && hex(value(n("RD")), 4)
              && hex(value(n("ESM")), 4) && hex(value(n("EAI")), 4) && hex(value(n("ER")), 8)
              && hex(lq5 ? value(n("EMF")) : 0.0, 4) && hex(value(n("EP")), 4)
              && hex(value(n("PRN")), 8) && hex(value(n("PRD")), 8) && hex(value(n("MMF")), 8);
    if (!ok)
        return false;
    file.WriteLine(QStringLiteral("00000000"));
    file.WriteLine(QStringLiteral("0000"));
    ok = writeScaled(file, value(n("NSL")), d) && writeScaled(file, value(n("PSL")), d)
         && hex(value(n("OSM")), 4) && hex(packed("OSD", "ZPD"), 4) && hex(packed("ODM", "CWD"), 4)
         && hex(value(n("OPL")), 4) && hex(value(n("WC")), 4) && hex(value(n("WCT")), 4)
         && hex(value(n("WCP")), 4);
    if (!ok)
        return false;
    // LQ5 units write one eight-digit line here where the others write two four-digit ones, which
    // is why their section is a line shorter. From this point the line numbers differ in meaning
    // between units.
    if (lq5) {
        if (!hex(value(n("APSV")), 8))
            return false;
        file.WriteLine(QStringLiteral("0000"));
    } else if (!hex(m_absEncValue, 4) || !hex(m_absSoftReset, 4)) {
        return false;
    }
    file.WriteLine(QStringLiteral("0000"));
    if (!lq5)
        file.WriteLine(QStringLiteral("0000"));
    return true;
}

void clsMachineParameters::decode(ParamFileReader &file, bool &fFEOQEncountered)
{
    using ParamNumbers::ReadHex;
    using ParamNumbers::ReadHexStrict;
    const bool lq5 = isLQ5();
    // Undoes the packing of encode: 0103 on an LQ5 unit stores 3 under the low name and 1 under
    // the high one. An unreadable word leaves both values alone.
    const auto split = [&](std::optional<qint32> v, const QString &low, const QString &high) {
        if (!v)
            return;
        store(low, lowPart(*v));
        if (lq5)
            store(high, highPart(*v));
    };
    // The words of lines 3-5, 8, 11, 16 and 19-22, read leniently.
    static const std::pair<int, QString> kWords[] = {
            {1, QStringLiteral("MSU")},  {3, QStringLiteral("RD")},   {4, QStringLiteral("ESM")},
            {5, QStringLiteral("EAI")},  {8, QStringLiteral("EP")},   {11, QStringLiteral("MMF")},
            {16, QStringLiteral("OSM")}, {19, QStringLiteral("OPL")}, {20, QStringLiteral("WC")},
            {21, QStringLiteral("WCT")}, {22, QStringLiteral("WCP")}};
    QStringView line = file.nextLine();
    for (int k = 1; !line.isEmpty(); ++k, line = file.nextLine()) {
        if (line.compare(QLatin1String("FEOQ"), Qt::CaseInsensitive) == 0)
            fFEOQEncountered = true;
        for (const auto &[at, name] : kWords) {
            if (k == at)
                storeRead(name, ReadHex(line));
        }
        switch (k) {
        case 2:
            split(ReadHex(line), QStringLiteral("DU"), QStringLiteral("AM"));
            break;
        case 6:
            storeRead(QStringLiteral("ER"), ReadHexStrict(line));
            break;
        case 7:
            if (lq5)
                storeRead(QStringLiteral("EMF"), ReadHex(line));
            break;
        case 9:
            storeRead(QStringLiteral("PRN"), ReadHexStrict(line));
            break;
        case 10:
            storeRead(QStringLiteral("PRD"), ReadHexStrict(line));
            break;
        case 14:
            store(QStringLiteral("NSL"), FileHandling::DecodeParamValue(line));
            break;
        case 15:
            store(QStringLiteral("PSL"), FileHandling::DecodeParamValue(line));
            break;
        case 17:
            split(ReadHex(line), QStringLiteral("OSD"), QStringLiteral("ZPD"));
            break;
        case 18:
            split(ReadHex(line), QStringLiteral("ODM"), QStringLiteral("CWD"));
            break;
        case 23:
            if (lq5)
                storeRead(QStringLiteral("APSV"), ReadHexStrict(line));
            if (const auto kept = ReadHex(line))
                m_absEncValue = *kept;
            break;
        case 24:
            // An unreadable word leaves the kept value unchanged.
            if (const auto kept = ReadHex(line))
                m_absSoftReset = *kept;
            break;
        default:
            break;
        }
    }
}

bool clsMachineParameters::Down_Machine() const
{
    const bool lq5 = isLQ5();
    const int b = imageIndex(0);
    // MSU doubles as the number of decimals for NSL and PSL. When it does not fit 0 to 7, they are
    // scaled with 0 decimals and the result is false, but the rest of the block is still written.
    const auto msu = ParamNumbers::WholeIn(value(n("MSU")), 0, 7);
    const int m = msu ? int(*msu) : 0;
    const auto word
            = [&](int offset, const char *name) { return putWord(b + offset, value(n(name))); };
    // Takes the high name first, the reverse of packed in encode; swapping the two would exchange
    // the bytes.
    const auto packedWord = [&](int offset, const char *high, const char *low) {
        return lq5 ? putPacked(b + offset, value(n(high)), value(n(low)))
                   : putWord(b + offset, value(n(low)));
    };
    bool ok = msu.has_value();
    // Each put is evaluated before ok, so a failure is remembered without leaving later bytes
    // unwritten.
    ok = word(0, "MSU") && ok;
    ok = packedWord(2, "AM", "DU") && ok;
    ok = word(4, "RD") && ok;
    ok = word(6, "ESM") && ok;
    ok = word(8, "EAI") && ok;
    ok = putPlain(b + 10, value(n("ER"))) && ok;
    ok = (lq5 ? word(14, "EMF") : putZeros(b + 14, 2)) && ok;
    ok = word(16, "EP") && ok;
    ok = putPlain(b + 18, value(n("PRN"))) && ok;
    ok = putPlain(b + 22, value(n("PRD"))) && ok;
    ok = putPlain(b + 26, value(n("MMF"))) && ok;
    ok = putZeros(b + 30, 6) && ok;
    ok = putScaled(b + 36, value(n("NSL")), m) && ok;
    ok = putScaled(b + 40, value(n("PSL")), m) && ok;
    ok = word(44, "OSM") && ok;
    ok = packedWord(46, "ZPD", "OSD") && ok;
    ok = packedWord(48, "CWD", "ODM") && ok;
    ok = word(50, "OPL") && ok;
    ok = word(52, "WC") && ok;
    ok = word(54, "WCT") && ok;
    ok = word(56, "WCP") && ok;
    if (lq5) {
        const auto apsv = ParamNumbers::WholeIn(value(n("APSV")), INT32_MIN, INT32_MAX);
        if (apsv) {
            // Going through an unsigned value lets negative numbers be shifted out byte by byte,
            // highest first: -2 becomes FF FF FF FE.
            const quint32 bits = quint32(qint32(*apsv));
            for (int k = 0; k < 4; ++k)
                image()[size_t(b + 58 + k)] = quint8(bits >> (24 - 8 * k));
        } else {
            putZeros(b + 58, 4);
            ok = false;
        }
    } else {
        // The kept values are 16-bit words read from a file or a unit; their low 16 bits go
        // back as they came.
        const auto keptWord = [&](int offset, double kept) {
            // The step through qint32 matters for negative values, since converting a negative
            // double straight to an unsigned type is undefined. -1 comes out as FF FF.
            const quint16 bits = quint16(qint32(kept));
            image()[size_t(b + offset)] = quint8(bits >> 8);
            image()[size_t(b + offset + 1)] = quint8(bits & 0xFF);
        };
        keptWord(58, m_absEncValue);
        keptWord(60, m_absSoftReset);
    }
    return putZeros(b + 62, 4) && ok;
}

qint16 clsMachineParameters::Up_Machine(int pt, const QString &charsin)
{
    using ParamNumbers::Mid;
    using ParamNumbers::ReadHexStrict;
    const bool lq5 = isLQ5();
    // offset counts block bytes, length counts characters, so a 16-bit word has length 4 and a
    // single packed byte has length 2.
    const auto field = [&](int offset, int length) {
        return ReadHexStrict(Mid(charsin, pt + 2 * offset, length));
    };
    const auto scaled = [&](int offset, const char *name) {
        const QStringView text = Mid(charsin, pt + 2 * offset, 8);
        // A value cut off by the end of the text is not decoded, and the stored one stays.
        if (text.size() == 8)
            store(n(name), FileHandling::DecodeParamValue(text));
    };
    storeRead(n("MSU"), field(0, 4));
    if (lq5) {
        // The high byte comes first in the block, so DU is the second byte of its word and AM the
        // first. The same holds for OSD with ZPD and ODM with CWD below.
        storeRead(n("DU"), field(3, 2));
        storeRead(n("AM"), field(2, 2));
    } else {
        storeRead(n("DU"), field(2, 4));
    }
    storeRead(n("RD"), field(4, 4));
    storeRead(n("ESM"), field(6, 4));
    storeRead(n("EAI"), field(8, 4));
    storeRead(n("ER"), field(10, 8));
    if (lq5)
        storeRead(n("EMF"), field(14, 4));
    storeRead(n("EP"), field(16, 4));
    storeRead(n("PRN"), field(18, 8));
    storeRead(n("PRD"), field(22, 8));
    storeRead(n("MMF"), field(26, 8));
    scaled(36, "NSL");
    scaled(40, "PSL");
    storeRead(n("OSM"), field(44, 4));
    if (lq5) {
        storeRead(n("OSD"), field(47, 2));
        storeRead(n("ZPD"), field(46, 2));
        storeRead(n("ODM"), field(49, 2));
        storeRead(n("CWD"), field(48, 2));
    } else {
        storeRead(n("OSD"), field(46, 4));
        storeRead(n("ODM"), field(48, 4));
    }
    storeRead(n("OPL"), field(50, 4));
    storeRead(n("WC"), field(52, 4));
    storeRead(n("WCT"), field(54, 4));
    storeRead(n("WCP"), field(56, 4));
    Up_Machine2(pt, charsin);
    // Taken from the stored value, not from the text just read; 0 when it does not fit 16 bits.
    const auto msu = ParamNumbers::WholeIn(value(n("MSU")), -32768, 32767);
    return msu ? qint16(*msu) : 0;
}

qint16 clsMachineParameters::Up_Machine2(int pt, const QString &charsin)
{
    using ParamNumbers::Mid;
    using ParamNumbers::ReadHexStrict;
    // Character pt + 116 is block byte 58. LQ5 units read all four bytes as one value, others as
    // two words. The result is 0 in every case.
    if (isLQ5()) {
        storeRead(n("APSV"), ReadHexStrict(Mid(charsin, pt + 116, 8)));
        return 0;
    }
    if (const auto kept = ReadHexStrict(Mid(charsin, pt + 116, 4)))
        m_absEncValue = *kept;
    if (const auto kept = ReadHexStrict(Mid(charsin, pt + 120, 4)))
        m_absSoftReset = *kept;
    return 0;
}

QString clsMachineParameters::GetDUFileScreenMap(int code) const
{
    switch (code) {
    case 0:
        return velumo::LoadResString(328);
    case 1:
        return velumo::LoadResString(329);
    case 2:
        return velumo::LoadResString(263);
    case 3:
        return velumo::LoadResString(226);
    default:
        return velumo::LoadResString(785);
    }
}
