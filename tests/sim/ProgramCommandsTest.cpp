// Program memory: downloads in 512-byte blocks and uploads of the same stream for both families,
// the task a program joins, the deletes, and the refusals of a full or confused transfer.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/UnitSimulator.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::be16;
using velumo::sim::test::commandBlock;
using velumo::sim::test::hex;
using velumo::sim::test::ReplyView;

namespace {

// The stream a download carries: a 64-byte title area, then each line ended by a 0x00 byte.
QByteArray programStream(const QByteArray &title, int lines, int lineLength = 10)
{
    // Padding and truncation together make the title area exactly 64 bytes, so a stream measures
    // 64 + lines * (lineLength + 1) bytes: 16 lines of 27 characters give 64 + 16 * 28 = 512.
    QByteArray stream = title.leftJustified(64, '\0', true);
    for (int line = 0; line < lines; ++line) {
        QByteArray text = "N" + QByteArray::number(line).rightJustified(3, '0') + " G01";
        // The X filler brings each line to exactly lineLength characters, and a longer text would
        // be cut, so the block sizes in the tests can be worked out beforehand.
        stream += text.leftJustified(lineLength, 'X', true) + '\0';
    }
    return stream;
}

// Units 0 RN700-MV481, 2 T310K-MV281 and LQ unit 1 (at 129).
class ProgramCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(simulator.addUnit(0, QStringLiteral("RN700-MV481")));
        ASSERT_FALSE(simulator.addUnit(1, QStringLiteral("LQ5W-MV481")));
        ASSERT_FALSE(simulator.addUnit(2, QStringLiteral("T310K-MV281")));
    }

    ReplyView ask(quint16 code, quint16 destination, const QByteArray &data = {})
    {
        // Requests go straight into the simulator, without a socket, and carry the same peer each
        // time, so the commands of one transfer come from one client.
        return ReplyView::of(simulator.answer(commandBlock(code, destination, data), client));
    }

    static bool isLq(quint16 destination) { return destination >= 128; }

    // Sends a stream as the program download does; the end code of the first refusal, or 0000.
    quint16 download(quint16 destination, int number, const QByteArray &stream,
                     QList<quint16> *lengthWords = nullptr)
    {
        // Outside the LQ family the blocks carry no program number, so 0332 has to name it first.
        // LQ blocks carry the number in their area word and need no start.
        if (!isLq(destination)) {
            const quint16 start
                    = ask(0x0332, destination, hex("0000") + be16(number) + hex("00000000"))
                              .endCode;
            if (start != endcode::Ok)
                return start;
        }
        for (int k = 0; k * 512 < stream.size(); ++k) {
            const QByteArray bytes = stream.mid(k * 512, 512);
            // The >= makes a stream that ends on a block boundary finish with that full block: 512
            // bytes go out as one block marked last, with no empty block after it.
            const bool last = (k + 1) * 512 >= stream.size();
            // The low bits hold the byte count and bit 15 marks the last block, so a single block
            // of 75 bytes (0x4B) has the length word 0x804B.
            const int lengthWord = int(bytes.size()) | (last ? 0x8000 : 0);
            if (lengthWords)
                lengthWords->append(quint16(lengthWord));
            const QByteArray header = isLq(destination)
                                              ? be16(0x3000 + number) + be16(k) + be16(lengthWord)
                                              : be16(k) + be16(lengthWord);
            const quint16 code
                    = ask(isLq(destination) ? 0x0202 : 0x0333, destination, header + bytes).endCode;
            // The first refusal ends the transfer, leaving the remaining blocks unsent, and its
            // code is what the out-of-memory checks compare.
            if (code != endcode::Ok)
                return code;
        }
        return endcode::Ok;
    }

    // Reads a program back as the upload does; nothing when a command is refused.
    std::optional<QByteArray> upload(quint16 destination, int number,
                                     QList<quint16> *lengthWords = nullptr)
    {
        // The short circuit spares LQ units the 0330 request. For the others it selects the
        // program, because the 0331 reads below name only a block.
        if (!isLq(destination)
            && ask(0x0330, destination, hex("0000") + be16(number) + hex("00000000")).endCode
                       != endcode::Ok)
            return std::nullopt;
        QByteArray stream;
        // The limit of 200 blocks, 102400 bytes, keeps a missing last-block mark from looping
        // forever; running out of blocks counts as a failed upload.
        for (int k = 0; k < 200; ++k) {
            const ReplyView reply = isLq(destination)
                                            ? ask(0x0201, destination,
                                                  be16(0x3000 + number) + be16(k) + hex("0200"))
                                            : ask(0x0331, destination, be16(k));
            if (reply.endCode != endcode::Ok)
                return std::nullopt;
            // The length word follows four bytes in an LQ reply (program area and block number)
            // and two bytes in the others, and the stream bytes start right after it.
            const int at = isLq(destination) ? 4 : 2;
            const quint16 lengthWord = quint16(velumo::sim::readBe16(reply.data, at));
            if (lengthWords)
                lengthWords->append(lengthWord);
            stream += reply.data.mid(at + 2);
            if (lengthWord & 0x8000)
                return stream;
        }
        return std::nullopt;
    }

    // Returns four bytes, the program number and its line count. Tasks count from 1 and entries
    // from 0, and the read is made just long enough to include the wanted entry.
    QByteArray directoryEntry(quint16 destination, int task, int index)
    {
        // LQ reads start at area offset 0 and count bytes. Six bytes of echoed header and six area
        // bytes precede the entries, so entry 3 asks for 46 bytes and is found at data byte 42.
        if (isLq(destination))
            return ask(0x0201, destination,
                       be16(0x2000 + task) + hex("0000") + be16(6 + 10 * (index + 1)))
                    .data.mid(12 + 10 * index, 4);
        // Each task has its own area, and this read starts at the entries and counts words, five
        // to a 10-byte entry. Entry 3 asks for 20 words and lies at data byte 36, after the six
        // echoed bytes.
        const int areas[] = {0x8011, 0x8021, 0x8041, 0x8081};
        return ask(0x0201, destination, be16(areas[task - 1]) + hex("0006") + be16(5 * (index + 1)))
                .data.mid(6 + 10 * index, 4);
    }

    // GoogleTest builds a new fixture for each test, so programs, parameters and half-finished
    // transfers never carry over from one test to the next.
    UnitSimulator simulator;
    const Peer client{QHostAddress(QHostAddress::LocalHost), 40001};
};

TEST_F(ProgramCommands, DownloadedStreamsUploadUnchangedInTheSameBlocks)
{
    struct Case
    {
        int lines;
        int lineLength;
        QList<quint16> lengthWords;
    };
    // The last case is 64 + 40 * 36 = 1504 bytes: two full blocks and one of 480 (0x1E0), which
    // with the last-block bit reads 0x81E0.
    const Case cases[] = {
            {1, 10, {0x804B}},                 // 64 + 10 + 1 bytes
            {16, 27, {0x8200}},                // exactly one full block
            {1, 448, {0x0200, 0x8001}},        // 513 bytes: a last block of one byte
            {40, 35, {0x0200, 0x0200, 0x81E0}} // three blocks
    };
    for (quint16 destination : {0, 2, 129}) {
        // Numbers run from 7 to 10 without deleting anything, so the four programs are all still
        // stored when the directory is read after the loop.
        int number = 7;
        for (const Case &c : cases) {
            const QByteArray stream
                    = programStream("Title " + QByteArray::number(number), c.lines, c.lineLength);
            QList<quint16> sent, received;
            ASSERT_EQ(download(destination, number, stream, &sent), endcode::Ok) << destination;
            EXPECT_EQ(sent, c.lengthWords) << destination << " lines " << c.lines;
            const auto back = upload(destination, number, &received);
            ASSERT_TRUE(back) << destination << " program " << number;
            EXPECT_EQ(*back, stream) << destination << " program " << number;
            EXPECT_EQ(received, c.lengthWords) << destination;
            ++number;
        }
        // The directory lists each program with its number of lines.
        EXPECT_EQ(directoryEntry(destination, 1, 0), be16(7) + be16(1)) << destination;
        // Entry 3 is program 10, the fourth case. Its count of 40 covers the lines only, not the
        // title area.
        EXPECT_EQ(directoryEntry(destination, 1, 3), be16(10) + be16(40)) << destination;
    }
}

TEST_F(ProgramCommands, ConfusedOrOversizedTransfersAreRefused)
{
    // The length word 804B agrees with the 75 bytes sent, which leaves the missing 0332 as the
    // reason for the refusal.
    EXPECT_EQ(ask(0x0333, 0, hex("0000804B") + QByteArray(75, '\0')).endCode, endcode::FormatError)
            << "a block without a download start";
    ASSERT_EQ(ask(0x0332, 0, hex("0000000500000000")).endCode, endcode::Ok);
    EXPECT_EQ(ask(0x0333, 0, hex("00010010") + QByteArray(16, '\0')).endCode, endcode::FormatError)
            << "block 1 before block 0";
    // A new start is accepted after the refused block, so the next check begins again at block 0
    // and tests the length word alone: 0x20 announces 32 bytes where 16 follow.
    EXPECT_EQ(ask(0x0332, 0, hex("0000000500000000")).endCode, endcode::Ok);
    EXPECT_EQ(ask(0x0333, 0, hex("00000020") + QByteArray(16, '\0')).endCode, endcode::FormatError)
            << "a length word that disagrees with the bytes";
    EXPECT_EQ(ask(0x0330, 0, hex("0000000500000000")).endCode, endcode::NoProgram)
            << "nothing was stored";
    EXPECT_EQ(ask(0x0331, 0, hex("0000")).endCode, endcode::NoProgram);
    EXPECT_EQ(ask(0x0201, 129, hex("300500000200")).endCode, endcode::ProgramMissing);
    EXPECT_EQ(ask(0x0332, 129, hex("0000000500000000")).endCode, endcode::UnknownCommand)
            << "LQ units take programs through their program areas";

    // Program memory: 32 KB on T310K units.
    EXPECT_EQ(download(2, 1, programStream("big", 800, 40)), endcode::OutOfMemory);
    // This stream takes 64 + 600 * 41 = 24664 bytes. The 800-line one before it needs 32864, just
    // over the 32768 available, and program 2 below would add 12364 to what is stored here.
    EXPECT_EQ(download(2, 1, programStream("fits", 600, 40)), endcode::Ok);
    EXPECT_EQ(download(2, 2, programStream("no room", 300, 40)), endcode::OutOfMemory);
    // The 28764 bytes fit only if the old program 1 is not counted against the memory, since both
    // together would need 53428.
    EXPECT_EQ(download(2, 1, programStream("replaces", 700, 40)), endcode::Ok)
            << "a program replaces the one of its number";
}

TEST_F(ProgramCommands, ProgramsJoinTheTaskWhoseRangeHoldsTheirNumber)
{
    // Unit area: task 1 takes programs 1-99, task 3 takes 200-299 (T1MS at byte 84 ...).
    QByteArray unitArea(104, '\0');
    // Each task has a first and a last number, four bytes in all, so task 1 starts at byte 84 and
    // task 3 at byte 92. Tasks 2 and 4 keep zeros and take none of the programs used here.
    unitArea.replace(84, 4, be16(1) + be16(99));
    unitArea.replace(92, 4, be16(200) + be16(299));
    // The ranges have to be written before the downloads, which are sorted into tasks by them. The
    // count 001A is 26 items of four bytes, the 104 bytes of the area.
    ASSERT_EQ(ask(0x0202, 0, hex("C0000000001A") + unitArea).endCode, endcode::Ok);
    ASSERT_EQ(download(0, 5, programStream("a", 3)), endcode::Ok);
    ASSERT_EQ(download(0, 250, programStream("b", 4)), endcode::Ok);
    EXPECT_EQ(ask(0x0332, 0, hex("0000009600000000")).endCode, endcode::ParameterConflict)
            << "program 150 lies in no task";
    EXPECT_EQ(ask(0x0201, 0, hex("801100000003")).data.mid(6, 2), be16(1));
    EXPECT_EQ(ask(0x0201, 0, hex("804100000003")).data.mid(6, 2), be16(1));
    EXPECT_EQ(directoryEntry(0, 3, 0), be16(250) + be16(4));
}

TEST_F(ProgramCommands, DeletesRemoveWhatTheyName)
{
    // RN700: 0308 with a task mask. T310K and LQ units default every program to task 1, so
    // give LQ unit 1 two tasks first.
    ASSERT_EQ(download(0, 3, programStream("x", 1)), endcode::Ok);
    // The byte after FFFF is the task mask, one bit per task: 02 names task 2 alone, and 0F below
    // names tasks 1 to 4.
    EXPECT_EQ(ask(0x0308, 0, hex("FFFF02") + QByteArray(8, '\0')).endCode, endcode::Ok);
    EXPECT_EQ(simulator.unit(0)->ram().programs.size(), 1u) << "task 2 held nothing";
    EXPECT_EQ(ask(0x0308, 0, hex("FFFF0F") + QByteArray(8, '\0')).endCode, endcode::Ok);
    EXPECT_TRUE(simulator.unit(0)->ram().programs.empty());
    EXPECT_EQ(ask(0x0308, 0, hex("00000F") + QByteArray(8, '\0')).endCode, endcode::FormatError);

    QByteArray unitArea(104, '\0');
    // Task 1 takes programs 1-9 and task 2 takes 10-19, so the four downloads below split evenly
    // between them.
    unitArea.replace(84, 8, be16(1) + be16(9) + be16(10) + be16(19));
    ASSERT_EQ(ask(0x0202, 129, hex("000000000068") + unitArea).endCode, endcode::Ok);
    for (int number : {1, 2, 11, 12})
        ASSERT_EQ(download(129, number, programStream("p", 2)), endcode::Ok);
    struct Case
    {
        const char *data;
        quint16 endCode;
        size_t left;
    };
    // The word after 7000 holds the task in its first digit and the program in the other three:
    // 200B is program 11 (0x00B) of task 2. FFF in place of a number clears the whole task, and
    // 0999 clears every task.
    const Case cases[] = {
            {"7000100B00020001", endcode::ProgramMissing, 4}, // program 11 is not in task 1
            {"7000200B00020001", endcode::Ok, 3},             // it is in task 2
            {"7000200B00020001", endcode::ProgramMissing, 3}, // and gone now
            {"70001FFF00020001", endcode::Ok, 1},             // all of task 1
            {"7000099900020001", endcode::Ok, 0},             // all programs
    };
    // The cases depend on their order, as each starts from the programs the one before it left.
    // Clearing task 1 removes 1 and 2, so only 12 remains for the final delete.
    for (const Case &c : cases) {
        EXPECT_EQ(ask(0x0202, 129, hex(c.data)).endCode, c.endCode) << c.data;
        EXPECT_EQ(simulator.unit(1)->ram().programs.size(), c.left) << c.data;
    }
    EXPECT_EQ(simulator.unit(1)->lastCommandWord(), 0x0999);
}

TEST_F(ProgramCommands, ProgramsSurviveAPowerCycleOnlyAfterTheirFlashWrite)
{
    struct Case
    {
        quint16 destination;
        int unit;
        quint16 flashCode;
        const char *flashData;
    };
    const Case cases[] = {
            {129, 1, 0x0202, "7000010400020001"},
            {2, 2, 0x0102, "C1000200000100000000"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(download(c.destination, 21, programStream("kept", 2)), endcode::Ok);
        // The flash write sits between the two downloads, so it can keep only program 21; program
        // 22 exists in RAM alone when the power goes.
        ASSERT_EQ(ask(c.flashCode, c.destination, hex(c.flashData)).endCode, endcode::Ok);
        ASSERT_EQ(download(c.destination, 22, programStream("lost", 2)), endcode::Ok);
        simulator.unit(c.unit)->powerCycle();
        const auto &programs = simulator.unit(c.unit)->ram().programs;
        EXPECT_EQ(programs.count(21), 1u) << c.destination;
        EXPECT_EQ(programs.count(22), 0u) << c.destination;
    }
    // RN700 units keep programs without a flash write.
    ASSERT_EQ(download(0, 23, programStream("kept", 2)), endcode::Ok);
    simulator.unit(0)->powerCycle();
    EXPECT_EQ(simulator.unit(0)->ram().programs.count(23), 1u);
}

} // namespace
