// Flash images: what a flash write keeps survives a power cycle and a restart of the simulator;
// so do the parameters, which every unit keeps as written (the power cycle they ask for brings
// them into effect). Positions and programs only written to RAM do not, except on RN700 units,
// which keep every write.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/UnitSimulator.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::commandBlock;
using velumo::sim::test::hex;
using velumo::sim::test::ReplyView;

namespace {

const Peer client{QHostAddress(QHostAddress::LocalHost), 40001};

ReplyView ask(UnitSimulator &simulator, quint16 code, quint16 destination, const QByteArray &data)
{
    return ReplyView::of(simulator.answer(commandBlock(code, destination, data), client));
}

// One area of a unit as each family writes and reads it, and asks for its flash write.
struct AreaCase
{
    const char *model;
    const char *area;
    quint16 destination;
    quint16 writeCode; // 0202 area write (read 0201, its header echoed) or 0102 (read 0101)
    const char *header;
    int size;
    quint16 flashCode; // 0: the model has no flash write
    const char *flashData;
    bool keptAtOnce; // a write is kept over a power cycle without a flash write
};

const AreaCase areaCases[] = {
        {"LQ5W-MV481", "parameters", 128, 0x0202, "000000000068", 104, 0x0202, "7000010000020001",
         true},
        {"LQ5W-MV481", "positions", 128, 0x0202, "100000000200", 512, 0x0202, "7000010200020001",
         false},
        {"T310K-MV281", "parameters", 0, 0x0202, "C0000000001A", 104, 0x0102,
         "C1000000000100000000", true},
        {"T310K-MV281", "positions", 0, 0x0102, "C00000000080", 512, 0x0102, "C1000100000100000000",
         false},
        {"RN700-MV281", "parameters", 0, 0x0202, "C0000000001A", 104, 0, "", true},
        {"RN700-MV281", "positions", 0, 0x0102, "C00000000080", 512, 0, "", true},
};

QByteArray readArea(UnitSimulator &simulator, const AreaCase &c)
{
    const ReplyView reply = ask(simulator, c.writeCode - 1, c.destination, hex(c.header));
    return c.writeCode == 0x0202 ? reply.data.mid(6) : reply.data;
}

TEST(FlashImages, APowerCycleAndARestartKeepTheParametersAndWhatAFlashWriteKept)
{
    for (const AreaCase &c : areaCases) {
        SCOPED_TRACE(std::string(c.model) + ' ' + c.area);
        QTemporaryDir state;
        const QByteArray first(c.size, 'A'), second(c.size, 'B');
        const QByteArray kept = c.keptAtOnce ? second : first;
        {
            UnitSimulator simulator(state.path());
            ASSERT_FALSE(simulator.addUnit(0, QString::fromLatin1(c.model)));
            ASSERT_EQ(ask(simulator, c.writeCode, c.destination, hex(c.header) + first).endCode,
                      endcode::Ok);
            if (c.flashCode) {
                ASSERT_EQ(ask(simulator, c.flashCode, c.destination, hex(c.flashData)).endCode,
                          endcode::Ok);
            }
            // Written after the flash write: the parameters stay, other areas only where the
            // model keeps every write.
            ask(simulator, c.writeCode, c.destination, hex(c.header) + second);
            simulator.unit(0)->powerCycle();
            EXPECT_EQ(readArea(simulator, c), kept) << "after a power cycle";
            simulator.unit(0)->powerCycle();
            EXPECT_EQ(readArea(simulator, c), kept) << "after a second power cycle";
            if (c.flashCode) {
                ASSERT_EQ(ask(simulator, c.flashCode, c.destination, hex(c.flashData)).endCode,
                          endcode::Ok);
                simulator.unit(0)->powerCycle();
                EXPECT_EQ(readArea(simulator, c), kept) << "after a flash write and power cycle";
            }
        }
        UnitSimulator restarted(state.path());
        ASSERT_FALSE(restarted.addUnit(0, QString::fromLatin1(c.model)));
        EXPECT_EQ(readArea(restarted, c), kept) << "after a restart";
    }
}

TEST(FlashImages, AnImageOfAnotherModelIsNotLoadedAndADamagedOneIsRefused)
{
    QTemporaryDir state;
    {
        UnitSimulator simulator(state.path());
        ASSERT_FALSE(simulator.addUnit(3, QStringLiteral("RN700-MV481")));
        ask(simulator, 0x0202, 3, hex("C0000000001A") + QByteArray(104, 'Z'));
    }
    const QString path = state.filePath(QStringLiteral("unit03-RN700-MV481.flash"));
    ASSERT_TRUE(QFile::exists(path));
    {
        // The same number with another model starts blank.
        UnitSimulator other(state.path());
        ASSERT_FALSE(other.addUnit(3, QStringLiteral("RN700-MV281")));
        EXPECT_EQ(other.unit(3)->ram(),
                  UnitImage::blank(*UnitModel::find(QStringLiteral("RN700-MV281"))));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 3);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    // A damaged image is refused by name, never taken as a blank unit whose next flash write
    // would overwrite the user's file.
    UnitSimulator damaged(state.path());
    const auto problem = damaged.addUnit(3, QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(path)) << problem->toStdString();
    EXPECT_FALSE(damaged.unit(3));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kept) << "the file is left as it is";
}

TEST(FlashImages, APowerCycleEndsTheAccessRightAndThePowerCycleRequest)
{
    UnitSimulator simulator;
    ASSERT_FALSE(simulator.addUnit(0, QStringLiteral("T310K-MV281")));
    ASSERT_EQ(ask(simulator, 0x0C01, 0, {}).endCode, endcode::Ok);
    ask(simulator, 0x0202, 0, hex("C0000000001A") + QByteArray(104, 'Q'));
    ASSERT_TRUE(simulator.unit(0)->powerCycleRequired());
    simulator.unit(0)->powerCycle();
    EXPECT_FALSE(simulator.unit(0)->accessHolder());
    EXPECT_FALSE(simulator.unit(0)->powerCycleRequired());
    const Peer other{QHostAddress(QHostAddress::LocalHost), 40009};
    EXPECT_EQ(ReplyView::of(simulator.answer(commandBlock(0x0C01, 0, {}), other)).endCode,
              endcode::Ok);
}

} // namespace
