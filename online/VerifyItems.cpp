/*
 * Turns a unit's raw bytes into lists of text items: program lines as decoded text without blanks,
 * the unit area and the axis pairs mainly as upper-case hex fields. Fields appends in the order of
 * the calls, so that order fixes each item's place in the list. An area that is too short gives an
 * empty list.
 */
#include "online/VerifyItems.h"

#include "core/ProgramValues.h"
#include "core/TextHelpers.h"

namespace online {

namespace {

// Skipped at the start of a program stream, and read as the title in a unit area.
constexpr int TitleArea = 64;
constexpr int AxisBlock = 216;

QString hexOf(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

// Builds the items of one area from the fields at their byte offsets.
class Fields
{
public:
    explicit Fields(QByteArrayView bytes)
        : m_bytes(bytes)
    {}
    // No range check here: offset + 2 must lie within the bytes, which is why the callers test the
    // size first.
    void word(int offset) { m_items << hexOf(m_bytes.sliced(offset, 2)); }
    void dword(int offset) { m_items << hexOf(m_bytes.sliced(offset, 4)); }
    // words(64, 6) reads at 64, 66 and so on up to 74.
    void words(int first, int count, int step = 2)
    {
        for (int i = 0; i < count; ++i)
            word(first + i * step);
    }
    void dwords(int first, int count, int step = 4)
    {
        for (int i = 0; i < count; ++i)
            dword(first + i * step);
    }
    // Adds a fixed text where no bytes are read, so that the items after it keep their places.
    void reserved(const char *text) { m_items << QString::fromLatin1(text); }
    QStringList &items() { return m_items; }

private:
    QByteArrayView m_bytes;
    QStringList m_items;
};

} // namespace

QString RemoveBlanks(QString text)
{
    return text.remove(u' ');
}

QStringList programLinesForVerify(QByteArrayView stream)
{
    QStringList lines;
    Trnx::UnitTextDecoder decoder(velumo::TextFile::codePageFor(Trnx::values().sLanguageCode));
    qsizetype start = TitleArea;
    for (qsizetype i = TitleArea; i < stream.size(); ++i) {
        // A zero byte ends a line. Several in a row add no empty lines, and text after the last
        // one is left out.
        if (stream[i] != '\0')
            continue;
        if (i > start)
            lines << RemoveBlanks(decoder.decode(stream.sliced(start, i - start)));
        start = i + 1;
    }
    return lines;
}

QStringList unitAreaItems(QByteArrayView area)
{
    if (area.size() < UnitAreaBytes)
        return {};
    const QString title = hexOf(area.first(TitleArea));
    Fields fields(area);
    fields.items() << Trnx::CutAtNull(Trnx::HexToText(title, qint32(title.size())));
    fields.words(64, 6); // axes, tasks, tasks 1 to 4
    fields.words(76, 4); // OUT, MPGEnc, PAMode, TBTU
    fields.words(84, 8); // the tasks' start and end words
    fields.reserved("0000");
    fields.reserved("0000");
    return fields.items();
}

// Each axis gives five groups, and `groups`, when given, receives their sizes, ten numbers for a
// pair. They are appended to what the list already holds.
QStringList axisPairItems(QByteArrayView pair, bool lq5, QList<int> *groups)
{
    if (pair.size() < AxisPairBytes)
        return {};
    QStringList items;
    for (int axis = 0; axis < 2; ++axis) {
        Fields f(pair.sliced(axis * AxisBlock, AxisBlock));
        qsizetype before = 0;
        const auto group = [&] {
            if (groups)
                groups->append(int(f.items().size() - before));
            before = f.items().size();
        };
        // machine
        f.words(0, 5);
        f.dword(10);
        f.word(14);
        f.word(16);
        f.dwords(18, 3);
        f.reserved("00000000");
        f.word(34);
        f.dwords(36, 2);
        f.words(44, 7);
        // The same four bytes are one item on an LQ5 and two otherwise, so the machine group has
        // 25 or 26 items.
        if (lq5) {
            f.dword(58);
        } else {
            f.word(58);
            f.word(60);
        }
        f.reserved("0000");
        f.reserved("0000");
        group();
        // coordinate
        f.dwords(66, 2);
        f.reserved("0000");
        f.reserved("0000");
        group();
        // feed rate
        f.dwords(78, 5);
        f.words(98, 5);
        f.words(108, 8);
        f.reserved("0000");
        f.reserved("0000");
        group();
        // zone
        f.word(128);
        f.dwords(130, 16);
        group();
        // servo
        f.dwords(194, 2);
        f.words(202, 6);
        f.reserved("0000");
        group();
        items << f.items();
    }
    return items;
}

} // namespace online
