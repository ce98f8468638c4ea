// Position download and upload against the unit simulator: every model takes a full table and
// gives it back, cancel and refused values send nothing they should not, faults end in a
// logged failure.
#include "positions/clsPosData.h"

#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "core/DocumentHost.h"
#include "platform/TextFile.h"
#include "tests/support/UnitLinkFixture.h"

#include <iterator>

using namespace velumo;

namespace {

// Records the widths it is given instead of drawing them, so a test can read back the whole course
// of a transfer's progress display.
class WidthLabel : public ProgressLabel
{
public:
    std::vector<int> widths;
    void setWidth(int width) override { widths.push_back(width); }
};

// A full table whose values run through the forms a value can take.
QString valueFor(int i)
{
    // Nine forms, among them an empty text, a signed zero, a leading plus and the largest
    // magnitude a position may have. Nine and seven share no factor, so the mix with the override
    // below repeats only after 63 positions. Position 3 gives "3.25" because 3 % 7 is 3, while
    // position 12 gives "39999999" because 12 % 9 is 3 and 12 % 7 is 5.
    static const QStringList forms{QStringLiteral("-0.000"),
                                   QStringLiteral("0.005"),
                                   QStringLiteral("-12.5"),
                                   QStringLiteral("39999999"),
                                   QString(),
                                   QStringLiteral("+7"),
                                   QStringLiteral("0.0001"),
                                   QStringLiteral("-3999.9999"),
                                   QStringLiteral("12")};
    const QString form = forms[i % forms.size()];
    return i % 7 == 3 ? QString::number(i) + QStringLiteral(".25") : form;
}

// The text an upload should give for a stored value, found by encoding it and decoding the code
// again. A value does not always return as typed: "+7" comes back as "7" and an empty text as "0",
// while "-0.000" keeps its sign and decimals. The value has to be one that encode accepts, since
// the result is used without a check.
QString uploadedFor(const QString &value)
{
    const std::optional<QByteArray> code = PositionValue::encode(value);
    return PositionValue::decodeText(reinterpret_cast<const unsigned char *>(code->data()));
}

class PositionTransfer : public velumo::testing::UnitLinkFixture
{
};

TEST_F(PositionTransfer, EveryModelTakesAFullTableAndGivesItBack)
{
    // The same table goes through each simulated model in turn. The trace names the model, as the
    // loop would otherwise hide which one failed.
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        const QString model = velumo::testing::SimulatedModels[unit];
        SCOPED_TRACE(model.toStdString());
        selectUnit(unit);
        // The counter belongs to the shared interface data and runs on across models, so only its
        // growth during this download means anything.
        const quint32 writes = CorvaneInterface::data().WritesMaybeTaken;
        clsPosData set;
        set.sTitle = QStringLiteral("Table of ") + model;
        for (int i = 0; i < clsPosData::Positions; ++i)
            set.setPosvalue(i, valueFor(i));
        WidthLabel label;
        set.ProgressInd(&label);
        set.ProgressLen(3200);
        ASSERT_TRUE(set.Dload());
        // With a full length of 3200 the last width is 3155, so the bar ends 45 short of the
        // length it was given.
        EXPECT_EQ(label.widths.back(), 3200 - 45);
        EXPECT_EQ(label.widths.size(), 33u);
        // The transfer learns that the unit's memory changed (its flash reminder rests on it).
        EXPECT_GT(CorvaneInterface::data().WritesMaybeTaken, writes);

        // A fresh object, so whatever it holds after the upload can only have come from the unit.
        clsPosData back;
        ASSERT_TRUE(back.ULoadToMemory());
        EXPECT_EQ(back.sTitle, set.sTitle);
        for (int i = 0; i < clsPosData::Positions; ++i)
            ASSERT_EQ(back.Posvalue(i), uploadedFor(valueFor(i))) << "position " << i;
        // An upload counts as a change to the set, although nobody edited it.
        EXPECT_TRUE(back.isDirty());
    }
}

// Neither title nor values are set here. Empty positions travel as zero codes and so read back as
// "0", not as empty texts, and the missing title is replaced by a default one.
TEST_F(PositionTransfer, AnEmptyTableComesBackAsZerosUnderADefaultName)
{
    selectUnit(4);
    clsPosData set;
    ASSERT_TRUE(set.Dload());
    clsPosData back;
    ASSERT_TRUE(back.ULoadToMemory());
    EXPECT_EQ(back.sTitle, QStringLiteral("Blank Title1"));
    EXPECT_EQ(back.Posvalue(0), QStringLiteral("0"));
    EXPECT_EQ(back.Posvalue(1999), QStringLiteral("0"));
}

TEST_F(PositionTransfer, AValueOutsideThePositionFormIsNeverSent)
{
    selectUnit(2);
    clsPosData set;
    // Positions 0 to 16 are fine and only 17 is refused. The unchanged transaction number below
    // shows that the table is checked before the first command, so a bad value cannot leave a unit
    // with half a table.
    set.setPosvalue(17, QStringLiteral("999999999"));
    const qint32 before = CorvaneInterface::data().TransactionNumber;
    EXPECT_FALSE(set.Dload());
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before) << "nothing was sent";
    EXPECT_EQ(logTexts().last(),
              QStringLiteral("clsPosData Dload position 17 value \"999999999\" refused"));
}

TEST_F(PositionTransfer, ACancelBeforeTheFirstBlockSendsOnlyAborts)
{
    selectUnit(3);
    const QString before = status(3);
    clsPosData set;
    // The cancel is given before Dload starts, so the transfer meets it before any block has gone
    // out.
    set.CmdLink(true);
    const quint32 writes = CorvaneInterface::data().WritesMaybeTaken;
    EXPECT_FALSE(set.Dload());
    EXPECT_TRUE(status(3).contains(QStringLiteral("aborts=2"))) << status(3).toStdString();
    EXPECT_EQ(CorvaneInterface::data().WritesMaybeTaken, writes) << "an abort changes no memory";

    // The same set is used again without another CmdLink call. On this unit the cancelled download
    // must not even send an abort, which the transaction number shows.
    selectUnit(1);
    const qint32 sent = CorvaneInterface::data().TransactionNumber;
    EXPECT_FALSE(set.Dload());
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, sent) << "an RN700 unit gets nothing";
    (void)before;
}

TEST_F(PositionTransfer, ARefusedBlockEndsTheTransferWithItsLogLine)
{
    // Each row names the unit, the fault, the direction and the log line expected. Rows with
    // "after" let some commands through first, so that a later block is the one refused and the
    // log text has to tell it from the first.
    const struct
    {
        int unit;
        const char *fault;
        bool download;
        const char *log;
    } cases[] = {
            {0, "endcode 1100 code=0102 times=1", true, "clsPosData Dload Crv0102 fail"},
            {3, "endcode 1100 code=0202 after=2 times=1", true, "clsPosData Dload Crv0202a fail"},
            {1, "endcode 1100 code=0101 times=1", false, "clsPosData ULoadToMemory Crv0101 fail"},
            {2, "endcode 1100 code=0101 after=3 times=1", false,
             "clsPosData ULoadToMemory Crv0101/2 fail"},
            {4, "endcode 1100 code=0202 times=1", false, "clsPosData ULoadToMemory Crv0201a fail"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        // The order matters: the simulator is cleared of the previous row's fault, then the unit
        // is selected, and the new fault is set last so that its single refusal is left for the
        // transfer.
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        selectUnit(c.unit);
        fault(QString::fromLatin1(c.fault));
        // Queued beforehand, because the failure message comes up while the transfer is still
        // running.
        prompts.answer(MsgAnswer::Ok);
        clsPosData set;
        EXPECT_FALSE(c.download ? set.Dload() : set.ULoadToMemory());
        // A failed upload must not mark the set as changed, and neither must a failed download.
        EXPECT_FALSE(set.isDirty());
        EXPECT_TRUE(logTexts().contains(QString::fromLatin1(c.log)));
    }
}

// A unit's code may carry up to 7 decimals, a position value at most 4: what an upload gives is
// rounded to 4 (half away from zero), so that a saved table reads back whole and as uploaded.
TEST_F(PositionTransfer, MoreDecimalsThanAValueTakesAreRoundedSoTheUploadSavesAndReadsBack)
{
    // The top three bits of a code are the number of decimals, the next bit is the sign and the
    // low 28 bits are the magnitude. 0xB0000005 is thus 5 decimals, negative, magnitude 5:
    // -0.00005, which rounds to "-0.0001".
    const struct
    {
        quint32 code;
        const char *uploaded;
    } cases[] = {
            {0xE0BC614E, "1.2346"},   // 7 decimals, 12345678
            {0xE0BEBC20, "1.2500"},   // 7 decimals, trailing zeros only
            {0xB0000005, "-0.0001"},  // 5 decimals, negative, the half rounds away from zero
            {0xA0000004, "0.0000"},   // 5 decimals, below the half
            {0xCFFFFFFF, "268.4355"}, // 6 decimals, the largest magnitude
            {0x80003039, "1.2345"},   // 4 decimals: as the unit holds it
    };
    selectUnit(2);
    clsPosData seeded;
    seeded.sTitle = QStringLiteral("Taught");
    // Puts a complete table into the unit first, so that only block 0 has to be written by hand.
    // It must run before the buffer is filled below, as the interface has one command buffer for
    // its callers.
    ASSERT_TRUE(seeded.Dload());
    // Block 0 again, as a unit taught its positions writes them: raw codes after the title.
    auto &buffer = CorvaneInterface::data().CommandBuffer;
    constexpr int Header = 6;
    // The title takes the first 64 bytes of block 0 and the values follow it, four bytes each.
    constexpr int FirstValue = Header + 64;
    for (int k = 0; k < 512; ++k)
        buffer.Data(Header + k) = 0;
    buffer.Data(Header) = 'T';
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The codes go out highest byte first. The last case, 0x80003039 at index 5, lands at
        // offsets 90 to 93 as 80, 00, 30, 39.
        for (int b = 0; b < 4; ++b)
            buffer.Data(FirstValue + 4 * i + b) = quint8(cases[i].code >> (24 - 8 * b));
    }
    buffer.setCount(quint16(Header + 512));
    buffer.setLength(quint16(Header + 512 + 14));
    ASSERT_TRUE(CorvaneInterface::Crv0102(QStringLiteral("C00000000080")));
    // The call returning true is not enough here: the end code shows that the unit accepted the
    // block.
    ASSERT_EQ(CorvaneInterface::data().EndCode, QStringLiteral("0000"));

    clsPosData uploaded;
    ASSERT_TRUE(uploaded.ULoadToMemory());
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(uploaded.Posvalue(i), QString::fromLatin1(cases[i].uploaded)) << i;

    // The project file gets one line ahead of the position block, and the loader is given 1 to
    // match. The writer has to commit before the file is read.
    const QString project = m_program.filePath(QStringLiteral("taught.mci"));
    TextFileWriter out(project, CodePage::Windows1252);
    out.writeLine(u"Project line");
    ASSERT_TRUE(uploaded.WriteProjectBlock(out));
    ASSERT_TRUE(out.commit());
    clsPosData back;
    ASSERT_TRUE(back.LoadFile(project, 1));
    EXPECT_TRUE(prompts.messages().isEmpty()) << qPrintable(prompts.messages().join(u'|'));
    // Compared with the uploaded texts, not the raw codes: the rounding happens once, at the
    // upload, and saving and loading must change nothing more.
    for (int i = 0; i < clsPosData::Positions; ++i)
        ASSERT_EQ(back.Posvalue(i), uploaded.Posvalue(i)) << "position " << i;
}

} // namespace
