// The commands of the units and the PLC CPU, answered in-process: addressing, the access right,
// the parameter areas, directories, the power-cycle questions and malformed commands.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/SimulatorControl.h"
#include "sim/UnitSimulator.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::commandBlock;
using velumo::sim::test::hex;
using velumo::sim::test::ReplyView;

namespace {

// One PLC with a unit of every model: 0 RN700-MV481, 1 LQ5W-MV481, 2 T310K-MV281,
// 3 RN700-MV281, 4 LQ5W-MV281.
class UnitCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *models[]
                = {"RN700-MV481", "LQ5W-MV481", "T310K-MV281", "RN700-MV281", "LQ5W-MV281"};
        for (int unit = 0; unit < 5; ++unit)
            ASSERT_FALSE(simulator.addUnit(unit, QString::fromLatin1(models[unit])));
    }

    // Hands the block straight to the simulator, without sockets or frames, so the caller's
    // identity is the peer argument. Tests that are not about the access right speak as clientA.
    ReplyView ask(quint16 code, quint16 destination, const QByteArray &data = {},
                  const Peer &peer = clientA)
    {
        return ReplyView::of(simulator.answer(commandBlock(code, destination, data), peer));
    }

    UnitSimulator simulator;
    // The two clients share an address and differ in their port, so an access right tied to the
    // address alone would not tell them apart.
    static inline const Peer clientA{QHostAddress(QHostAddress::LocalHost), 40001};
    static inline const Peer clientB{QHostAddress(QHostAddress::LocalHost), 40002};
};

TEST_F(UnitCommands, DestinationsReachTheUnitsThePlcOrNothing)
{
    struct Case
    {
        quint16 destination;
        quint16 endCode;
        const char *why;
    };
    const Case cases[] = {
            {0, endcode::Ok, "RN700 unit 0 at its number"},
            {2, endcode::Ok, "T310K unit 2 at its number"},
            {129, endcode::Ok, "LQ unit 1 at 1 + 128"},
            {132, endcode::Ok, "LQ unit 4 at 4 + 128"},
            {1, endcode::NoResponse, "an LQ unit is not reached at its plain number"},
            {128, endcode::NoResponse, "a non-LQ unit is not reached at number + 128"},
            {7, endcode::NoResponse, "no unit 7"},
    };
    for (const Case &c : cases) {
        const ReplyView reply = ask(0x0501, c.destination);
        // NoResponse still arrives as a readable block that repeats the command code; here it is
        // an end code, not silence.
        EXPECT_EQ(reply.endCode, c.endCode) << c.why;
        EXPECT_EQ(reply.code, 0x0501) << c.why;
    }
    // The PLC CPU answers the link selection at 16.
    EXPECT_EQ(ask(0x0520, 16, hex("05")).endCode, endcode::Ok);
}

TEST_F(UnitCommands, ControllerDataCarriesTheFirmwareVersionAfterBlankV)
{
    // 0501 goes out with L = 16 and n = 0: two stale bytes follow the header.
    QByteArray block = commandBlock(0x0501, 0, hex("ABCD"));
    // The count is set to 0 while L stays at 16 for the two bytes behind the header. Such surplus
    // bytes are tolerated, whereas a word that claims more than was sent is refused with
    // FormatError.
    velumo::link::writeLe16(block, 14, 0);
    const ReplyView reply = ReplyView::of(simulator.answer(block, clientA));
    ASSERT_EQ(reply.endCode, endcode::Ok);
    EXPECT_TRUE(reply.data.contains(" v3.02")) << reply.data.constData();
    EXPECT_EQ(reply.length, 14 + reply.data.size());
    simulator.unit(1)->setFirmwareVersion(QStringLiteral("3.01"));
    EXPECT_TRUE(ask(0x0501, 129).data.endsWith(" v3.01"));
}

TEST_F(UnitCommands, AccessRightBelongsToOneClientAtATime)
{
    // Read as area C000, byte address 0000 and count 001A. Units outside the LQ series count this
    // area in words of four bytes: 0x1A is 26 words, which makes the 104 bytes that follow.
    const QByteArray unitArea = hex("C0000000001A") + QByteArray(104, '\x11');
    EXPECT_EQ(ask(0x0C01, 0, {}, clientA).endCode, endcode::Ok);
    EXPECT_EQ(ask(0x0C01, 0, {}, clientA).endCode, endcode::Ok) << "taking it again";
    EXPECT_EQ(ask(0x0C01, 0, {}, clientB).endCode, endcode::AccessRefused);
    // A client that does not hold the right cannot give it back for the holder either.
    EXPECT_EQ(ask(0x0C03, 0, {}, clientB).endCode, endcode::AccessRefused);
    EXPECT_EQ(ask(0x0202, 0, unitArea, clientB).endCode, endcode::AccessRefused)
            << "another client may not write while A holds the right";
    EXPECT_EQ(ask(0x0201, 0, hex("C0000000001A"), clientB).endCode, endcode::Ok)
            << "reading needs no right";
    EXPECT_EQ(ask(0x0202, 0, unitArea, clientA).endCode, endcode::Ok);
    EXPECT_EQ(ask(0x0C03, 0, {}, clientA).endCode, endcode::Ok);
    EXPECT_EQ(ask(0x0C01, 0, {}, clientB).endCode, endcode::Ok);
    // The right of one unit does not lock another.
    EXPECT_EQ(ask(0x0C01, 2, {}, clientA).endCode, endcode::Ok);
    // LQ units have no such command; the tool writes an abort instead.
    EXPECT_EQ(ask(0x0C01, 129).endCode, endcode::UnknownCommand);
    // Area 7000, address 0, two bytes of data with the command word 0001. No right was taken
    // first; the unit counts the write as one abort.
    EXPECT_EQ(ask(0x0202, 129, hex("7000000000020001")).endCode, endcode::Ok);
    EXPECT_EQ(simulator.unit(1)->abortCount(), 1);
}

TEST_F(UnitCommands, ParameterAreasRoundTripWithTheDownloadHeadersOfEachFamily)
{
    struct Case
    {
        quint16 destination;
        const char *unitHeader;
        const char *pairXY;
        const char *pairZU; // the last write carries bit 0x8000 in its count
        const char *readZU;
    };
    // The three parts lie end to end: 104 bytes at 0, 432 at 0x68 (104) and 432 at 0x218 (536). LQ
    // units count bytes, so 432 is 01B0, while the others count four-byte words, so it is 006C
    // (108). With bit 0x8000 set, the last counts become 81B0 and 806C.
    const Case cases[] = {
            {0, "C0000000001A", "C0000068006C", "C0000218806C", "C0000218006C"},
            {2, "C0000000001A", "C0000068006C", "C0000218806C", "C0000218006C"},
            {3, "C0000000001A", "C0000068006C", "C0000218806C", "C0000218006C"},
            {129, "000000000068", "0000006801B0", "0000021881B0", "0000021801B0"},
            {132, "000000000068", "0000006801B0", "0000021881B0", "0000021801B0"},
    };
    for (const Case &c : cases) {
        QByteArray unitArea(104, '\0'), pairXY(432, '\0'), pairZU(432, '\0');
        // The pattern in pairXY depends on the destination, so data kept in another unit would not
        // compare equal; pairZU runs backwards, so swapped parts show up as well.
        for (int i = 0; i < 432; ++i) {
            pairXY[i] = char(i * 7 + c.destination);
            pairZU[i] = char(255 - i);
        }
        unitArea.replace(0, 5, "Title");
        // Nobody holds the access right here, and the writes are still accepted: the right shuts
        // out other clients but is not a precondition.
        EXPECT_EQ(ask(0x0202, c.destination, hex(c.unitHeader) + unitArea).endCode, endcode::Ok);
        EXPECT_EQ(ask(0x0202, c.destination, hex(c.pairXY) + pairXY).endCode, endcode::Ok);
        EXPECT_EQ(ask(0x0202, c.destination, hex(c.pairZU) + pairZU).endCode, endcode::Ok);

        const ReplyView zu = ask(0x0201, c.destination, hex(c.readZU));
        ASSERT_EQ(zu.endCode, endcode::Ok) << c.destination;
        EXPECT_EQ(zu.data.left(6), hex(c.readZU)) << "the read header is echoed first";
        EXPECT_EQ(zu.data.mid(6), pairZU) << c.destination;
        EXPECT_EQ(ask(0x0201, c.destination, hex(c.pairXY)).data.mid(6), pairXY);
        EXPECT_EQ(ask(0x0201, c.destination, hex(c.unitHeader)).data.mid(6), unitArea);
        EXPECT_TRUE(simulator.unitAt(c.destination)->powerCycleRequired());
    }
}

TEST_F(UnitCommands, AreaCommandsRefuseWhatTheUnitDoesNotHold)
{
    struct Case
    {
        quint16 code;
        quint16 destination;
        QByteArray data;
        quint16 endCode;
        const char *why;
    };
    // The parameter area ends at 0x3C8: 104 + 432 + 432 = 968 bytes. One four-byte word at 03C4
    // reaches exactly that end, two words would run to 03CC, and 03C8 is already outside. On LQ
    // units the same address is refused for a single byte.
    const Case cases[] = {
            {0x0201, 0, hex("000000000068"), endcode::NoSuchArea, "LQ parameter area on RN700"},
            {0x0201, 129, hex("C0000000001A"), endcode::NoSuchArea, "RN700 area on LQ"},
            {0x0201, 0, hex("C00003C40001"), endcode::Ok, "the last word"},
            {0x0201, 0, hex("C00003C80001"), endcode::AddressRange, "one word past the end"},
            {0x0201, 0, hex("C00003C40002"), endcode::AddressRange, "running past the end"},
            {0x0201, 129, hex("000003C80001"), endcode::AddressRange, "one byte past the end"},
            {0x0201, 0, hex("C0000000"), endcode::FormatError, "header cut short"},
            {0x0202, 0, hex("C0000000001A") + QByteArray(100, '\0'), endcode::FormatError,
             "fewer bytes than the count says"},
            {0x0202, 0, hex("801100000001") + QByteArray(2, '\0'), endcode::AddressRange,
             "a directory cannot be written"},
            {0x0202, 129, hex("7000AAAA00020001"), endcode::AddressRange,
             "an unknown command word"},
            {0x4242, 0, {}, endcode::UnknownCommand, "an unknown command code"},
    };
    for (const Case &c : cases) {
        const ReplyView reply = ask(c.code, c.destination, c.data);
        EXPECT_EQ(reply.endCode, c.endCode) << c.why;
        EXPECT_EQ(reply.code, c.code) << c.why;
    }
    // A refused read still echoes the header it was given.
    EXPECT_EQ(ask(0x0201, 0, hex("C00003C80001")).data, hex("C00003C80001"));
}

TEST_F(UnitCommands, BlocksWhoseWordsDisagreeWithTheirBytesAreRefused)
{
    QByteArray longer = commandBlock(0x0201, 0, hex("C0000000001A"));
    velumo::link::writeLe16(longer, 2, 30); // L says more bytes than were sent
    QByteArray counted = commandBlock(0x0201, 0, hex("C0000000001A"));
    velumo::link::writeLe16(counted, 14, 7); // n says more data than L holds
    for (const QByteArray &block : {longer, counted}) {
        const ReplyView reply = ReplyView::of(simulator.answer(block, clientA));
        EXPECT_EQ(reply.endCode, endcode::FormatError);
        EXPECT_EQ(reply.code, 0x0201);
        // A block refused for its own words brings back the command code but no data, unlike a
        // refused read, which echoes its header.
        EXPECT_TRUE(reply.data.isEmpty());
    }
}

TEST_F(UnitCommands, DirectoriesListTheStoredProgramsPerTask)
{
    // RN700 unit 0: 60 programs in task 1, 3 in task 4; program 0x105 shows the full 12 bits.
    // The directory word counts the program's lines (each ended by a 0x00 byte after the title).
    const auto lines = [](int count) { return QByteArray(64, 'T') + QByteArray(count, '\0'); };
    auto &programs = simulator.unit(0)->ram().programs;
    // Program p gets p lines, so number and line count agree in the expected entries: 00320032 is
    // program 50 with 50 lines.
    for (int p = 1; p <= 60; ++p)
        programs[quint16(p)] = StoredProgram{1, lines(p)};
    programs[0x105] = StoredProgram{4, lines(12)};
    programs[0x200] = StoredProgram{4, {}};
    programs[0x201] = StoredProgram{4, {}};

    // The directory starts with six bytes whose first word is the number of programs, here 003C
    // for 60. Counts for this area are in two-byte words, so 0003 asks for just these six bytes.
    const ReplyView count1 = ask(0x0201, 0, hex("801100000003"));
    ASSERT_EQ(count1.endCode, endcode::Ok);
    EXPECT_EQ(count1.data.mid(6, 2), hex("003C"));
    EXPECT_EQ(ask(0x0201, 0, hex("802100000003")).data.mid(6, 2), hex("0000"));
    // The first 50 entries from address 6, then the rest from 01FA, 10 bytes each.
    const ReplyView first = ask(0x0201, 0, hex("8011000600FA"));
    ASSERT_EQ(first.data.size(), 6 + 500);
    EXPECT_EQ(first.data.mid(6, 4), hex("00010001"));
    EXPECT_EQ(first.data.mid(6 + 49 * 10, 4), hex("00320032"));
    // 01FA is 506, six bytes of head plus 50 entries of 10 bytes. 0032 asks for 50 words, the 100
    // bytes of the last ten programs, which start with 0x33.
    const ReplyView second = ask(0x0201, 0, hex("801101FA0032"));
    ASSERT_EQ(second.data.size(), 6 + 100);
    EXPECT_EQ(second.data.mid(6, 4), hex("00330033"));
    const ReplyView task4 = ask(0x0201, 0, hex("80810006000F"));
    EXPECT_EQ(task4.data.mid(6, 4), hex("0105000C"));

    // LQ unit 1: 120 programs in task 2 list 100; an empty task answers 1104 with its count.
    auto &lqPrograms = simulator.unit(1)->ram().programs;
    for (int p = 0; p < 120; ++p)
        lqPrograms[quint16(0x1000 + p)] = StoredProgram{2, lines(4)};
    EXPECT_EQ(ask(0x0201, 129, hex("200200000006")).data.mid(6, 2), hex("0064"));
    // LQ directories are read in bytes: 01F4 is 500 and 01FA asks for 506. A six-byte head and 50
    // entries take 506 bytes, so entry 51, program 0x1032, starts six bytes into this read and 12
    // into the reply, behind the echoed header.
    const ReplyView lqSecond = ask(0x0201, 129, hex("200201F401FA"));
    ASSERT_EQ(lqSecond.endCode, endcode::Ok);
    EXPECT_EQ(lqSecond.data.mid(12, 4), hex("10320004")) << "entry 51 where the first was";
    // EndOfData is not a bare refusal: the reply still carries the header and the zero count.
    const ReplyView empty = ask(0x0201, 129, hex("200300000006"));
    EXPECT_EQ(empty.endCode, endcode::EndOfData);
    EXPECT_EQ(empty.data.mid(6, 2), hex("0000"));
}

TEST_F(UnitCommands, PowerCycleQuestionsAnswerAfterAParameterDownload)
{
    // Non-LQ: 0220 at 16 says where unit 2's blocks lie; area 82 word 1 holds the FAL.
    const ReplyView where = ask(0x0220, 16, hex("00124D430000000C"));
    ASSERT_EQ(where.endCode, endcode::Ok);
    ASSERT_GE(where.data.size(), 24);
    const QByteArray block82 = where.data.mid(22, 2);
    // The block number just learned goes into the read behind the area byte 82; the final 0A asks
    // for ten words, which come back as 20 bytes. The first read, before the download, must find
    // them zero.
    const QByteArray falRead = QByteArray(1, '\x82') + block82 + hex("00000A");
    EXPECT_EQ(ask(0x0101, 16, falRead).data, QByteArray(20, '\0'));
    ASSERT_EQ(ask(0x0202, 2, hex("C0000000001A") + QByteArray(104, '\1')).endCode, endcode::Ok);
    const ReplyView fal = ask(0x0101, 16, falRead);
    ASSERT_EQ(fal.endCode, endcode::Ok);
    ASSERT_EQ(fal.data.size(), 20) << "exactly two bytes per word, no header echo";
    EXPECT_EQ(fal.data.mid(2, 2), hex("0111"));
    // Another unit's blocks lie elsewhere and stay clear.
    const ReplyView where0 = ask(0x0220, 16, hex("00104D430000000C"));
    EXPECT_NE(where0.data.mid(22, 2), block82);
    EXPECT_NE(where0.data.mid(18, 2), where.data.mid(18, 2));
    EXPECT_EQ(ask(0x0220, 16, hex("001F4D430000000C")).endCode, endcode::AddressRange)
            << "no unit 15";
    EXPECT_EQ(ask(0x0101, 16, hex("820FFF00000A")).endCode, endcode::EndOfData);

    // LQ: area 5001 word 0 is 11 once parameters were written; a power cycle clears it.
    EXPECT_EQ(ask(0x0201, 129, hex("500100000012")).data.mid(6, 2), hex("0000"));
    ASSERT_EQ(ask(0x0202, 129, hex("000000000068") + QByteArray(104, '\1')).endCode, endcode::Ok);
    const ReplyView lq = ask(0x0201, 129, hex("500100000012"));
    ASSERT_EQ(lq.data.size(), 6 + 18);
    EXPECT_EQ(lq.data.mid(6, 2), hex("000B"));
    simulator.unit(1)->powerCycle();
    EXPECT_EQ(ask(0x0201, 129, hex("500100000012")).data.mid(6, 2), hex("0000"));
}

TEST_F(UnitCommands, LqMonitorAreasAnswerInFullLength)
{
    struct Case
    {
        const char *header;
        int areaBytes;
    };
    // The last four digits are the count in bytes, for example 0064 for 100, and the reply is that
    // plus the six bytes of the echoed header.
    const Case cases[] = {
            {"500100000012", 18}, {"500200000010", 16},  {"500300000008", 8},
            {"400100000014", 20}, {"401F00000064", 100}, {"500400000002", 2},
    };
    for (const Case &c : cases) {
        const ReplyView reply = ask(0x0201, 129, hex(c.header));
        EXPECT_EQ(reply.endCode, endcode::Ok) << c.header;
        EXPECT_EQ(reply.data.size(), 6 + c.areaBytes) << c.header;
    }
    EXPECT_EQ(ask(0x0201, 129, hex("402000000014")).endCode, endcode::NoSuchArea)
            << "there are five groups";
    simulator.unit(1)->setJobRequest(0x0105);
    EXPECT_EQ(ask(0x0201, 129, hex("500400000002")).data.mid(6), hex("0105"));
}

// The request names a page of records (the reads done so far) and the records a page holds:
// each read goes on where the last ended, and only the last page of a unit outside the LQ series
// ends with 1104. Unit 0 holds 25 records, unit 3 exactly one page, unit 1 (LQ) 25.
TEST_F(UnitCommands, ErrorLogIsReadPageByPage)
{
    // Record i consists of ten bytes with the value i, so the first record of a page shows where
    // the page starts.
    for (const int unit : {0, 1, 3}) {
        for (int i = 0; i < (unit == 3 ? 20 : 25); ++i)
            simulator.unit(unit)->errorLog().append(QByteArray(10, char(i)));
    }
    struct Case
    {
        quint16 destination;
        int page;
        int perPage;
        int records;
        int firstRecord;
        quint16 endCode;
    };
    // A page starts at page times perPage: page 2 with 10 per page starts at record 20 and gives
    // the five left of 25, while with 20 per page it would start at 40 and gives none. Unit 3 ends
    // with EndOfData on its first page because its 20 records fill it exactly.
    const Case cases[] = {
            {0, 0, 20, 20, 0, endcode::Ok},       {0, 1, 20, 5, 20, endcode::EndOfData},
            {0, 2, 20, 0, 0, endcode::EndOfData}, {0, 2, 10, 5, 20, endcode::EndOfData},
            {0, 1, 10, 10, 10, endcode::Ok},      {3, 0, 20, 20, 0, endcode::EndOfData},
            {129, 0, 20, 20, 0, endcode::Ok},     {129, 1, 20, 5, 20, endcode::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.destination << " page " << c.page << " of " << c.perPage);
        // Two big-endian words, page and records per page; both stay below 256 here, so the high
        // bytes are 0.
        const QByteArray request = QByteArray(1, '\0') + char(c.page) + '\0' + char(c.perPage);
        const ReplyView reply = ask(0x2102, c.destination, request);
        EXPECT_EQ(reply.endCode, c.endCode);
        ASSERT_EQ(reply.data.size(), 6 + 10 * c.records);
        if (c.records > 0) {
            EXPECT_EQ(reply.data.mid(6, 10), QByteArray(10, char(c.firstRecord)));
        }
        // The second word of the six-byte head tells how many records follow, which may be fewer
        // than were asked for.
        EXPECT_EQ(reply.data.mid(2, 2), QByteArray(1, '\0') + char(c.records));
    }
    EXPECT_EQ(ask(0x2103, 0).endCode, endcode::Ok);
    const ReplyView empty = ask(0x2102, 0, hex("00000014"));
    EXPECT_EQ(empty.data.size(), 6);
    EXPECT_EQ(empty.endCode, endcode::EndOfData) << "an empty log is at its end";
    // The code NoResponse does not mean that nothing happened: the read after it finds the log of
    // unit 1 empty.
    EXPECT_EQ(ask(0x2103, 129).endCode, endcode::NoResponse) << "LQ units clear without answer";
    EXPECT_EQ(ask(0x2102, 129, hex("00000014")).data.size(), 6);
}

TEST_F(UnitCommands, ErrorLogRecordsFromCodeDateAndTime)
{
    struct Case
    {
        const char *command;
        const char *record; // empty: refused
    };
    // A record is the code, two zero bytes, then minute, second, day, hour, year and month, with
    // the decimal digits taken as hex digits. So 0019 at 99-12-25 14:05:09 becomes 0019 0000 05 09
    // 25 14 99 12, and of the year 2024 just 24 remains. Twenty digits are taken as a finished
    // record.
    const Case cases[] = {
            {"error-log 0 0019 99-12-25 14:05:09", "00190000050925149912"},
            {"error-log 0 A5F0 2024-01-02 03:04:05", "A5F00000040502032401"},
            {"error-log 0 00190000050925149912", "00190000050925149912"},
            {"error-log 0 0019 99-12-25 14:5:09", ""},
            {"error-log 0 019 99-12-25 14:05:09", ""},
            {"error-log 0 0019 99/12/25 14:05:09", ""},
            {"error-log 0 0019 99-12-x5 14:05:09", ""},
    };
    for (const Case &c : cases) {
        // Without this the records of earlier cases would come back together with the new one.
        simulator.unit(0)->errorLog().clear();
        const QString answer = runControl(simulator, QString::fromLatin1(c.command));
        if (!*c.record) {
            EXPECT_TRUE(answer.startsWith(u"ERROR")) << c.command;
            continue;
        }
        ASSERT_EQ(answer, u"OK") << c.command;
        EXPECT_EQ(ask(0x2102, 0, hex("00000014")).data.mid(6).toHex().toUpper(),
                  QByteArray(c.record))
                << c.command;
    }
}

} // namespace
