// Flash images: what a flash write keeps survives a power cycle and a restart of the simulator;
// what was only written to RAM does not, except on RN700 units, which keep every write.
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

// How each family writes its parameter area and asks for the parameter flash write.
struct Family
{
    const char *model;
    quint16 destination;
    const char *unitHeader;
    quint16 flashCode;
    const char *flashData; // empty: the unit keeps what is written without a flash write
};

const Family families[] = {
        {"LQ5W-MV481", 128, "000000000068", 0x0202, "7000010000020001"},
        {"T310K-MV281", 0, "C0000000001A", 0x0102, "C1000000000100000000"},
        {"RN700-MV281", 0, "C0000000001A", 0, ""},
};

QByteArray readUnitArea(UnitSimulator &simulator, const Family &family)
{
    return ask(simulator, 0x0201, family.destination, hex(family.unitHeader)).data.mid(6);
}

TEST(FlashImages, AFlashWriteSurvivesPowerCyclesAndRestarts)
{
    for (const Family &family : families) {
        QTemporaryDir state;
        const QByteArray first(104, 'A'), second(104, 'B');
        {
            UnitSimulator simulator(state.path());
            ASSERT_FALSE(simulator.addUnit(0, QString::fromLatin1(family.model)));
            ASSERT_EQ(ask(simulator, 0x0202, family.destination, hex(family.unitHeader) + first)
                              .endCode,
                      endcode::Ok);
            if (family.flashCode) {
                ASSERT_EQ(
                        ask(simulator, family.flashCode, family.destination, hex(family.flashData))
                                .endCode,
                        endcode::Ok)
                        << family.model;
            }
            // Written to RAM only: gone after a power cycle, except where writes are kept.
            ask(simulator, 0x0202, family.destination, hex(family.unitHeader) + second);
            simulator.unit(0)->powerCycle();
            const QByteArray expected = family.flashCode ? first : second;
            EXPECT_EQ(readUnitArea(simulator, family), expected) << family.model;
        }
        UnitSimulator restarted(state.path());
        ASSERT_FALSE(restarted.addUnit(0, QString::fromLatin1(family.model)));
        EXPECT_EQ(readUnitArea(restarted, family), family.flashCode ? first : second)
                << family.model << " after a restart";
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
