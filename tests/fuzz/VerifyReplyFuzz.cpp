// What a verify makes of the unit's replies, on any bytes: the program lines, the unit area and
// an axis pair of either series; short areas give nothing and nothing reads past its bytes. The
// bytes decoded straight give the text their hex digits give, in a single- and a double-byte
// code page; a data word's text is the one the decimal-point helper writes and reads back as
// the word's value, and a word past the reply is none.
#include "comms/CorvaneInterface.h"
#include "comms/DataWords.h"
#include "core/TextHelpers.h"
#include "online/VerifyItems.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_verify_reply";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    const bool lq5 = bytes[0] & 1;
    const QByteArrayView data(reinterpret_cast<const char *>(bytes) + 1, qsizetype(size - 1));
    const QStringList lines = online::programLinesForVerify(data);
    for (const QString &line : lines) {
        if (line.contains(u' '))
            std::abort();
    }
    const QStringList unit = online::unitAreaItems(data);
    if (!unit.isEmpty() && unit.size() != 21)
        std::abort();
    const QString hex = QString::fromLatin1(data.toByteArray().toHex().toUpper());
    for (const auto page : {velumo::CodePage::Windows1252, velumo::CodePage::ShiftJis}) {
        Trnx::UnitTextDecoder decoder(page);
        if (decoder.decode(data) != Trnx::HexToText(hex, qint32(hex.size()), page))
            std::abort();
    }
    auto &reply = CorvaneInterface::data().ReplyBuffer;
    reply.fill(0);
    std::copy_n(data.begin(), std::min<qsizetype>(data.size(), qsizetype(reply.size())),
                reply.begin());
    const int words = int(reply.size());
    const auto wordAt = [&reply](int i) {
        const auto text = CorvaneInterface::DecodeDataWordText(i);
        const auto value = CorvaneInterface::DecodeDataWord(i);
        if (text.has_value() != value.has_value())
            std::abort();
        if (!text)
            return false;
        // The text as the general decimal-point helper writes the word's parts.
        const quint8 *b = reply.data() + i;
        const double magnitude
                = double(b[0] & 0x0F) * 16777216.0 + b[1] * 65536.0 + b[2] * 256.0 + b[3];
        const QString expected = (b[0] & 0x10 ? QStringLiteral("-") : QString())
                                 + CorvaneInterface::InsertDecimalPoint(magnitude, b[0] >> 5);
        if (*text != expected)
            std::abort();
        bool ok = false;
        const double read = text->toDouble(&ok);
        if (!ok || std::fabs(read - *value) > 1e-9 * std::fabs(*value) + 1e-12)
            std::abort();
        return true;
    };
    for (int i = -2; i < std::min(int(data.size()), 64); ++i) {
        if (wordAt(i) != (i >= 0))
            std::abort();
    }
    for (int i = words - 5; i <= words; ++i) {
        if (wordAt(i) != (i + 4 <= words))
            std::abort();
    }
    QList<int> groups;
    const QStringList pair = online::axisPairItems(data, lq5, &groups);
    if (!pair.isEmpty() && pair.size() != (lq5 ? 150 : 152))
        std::abort();
    return 0;
}
