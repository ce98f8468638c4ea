// Position memory: the 16 blocks of the position download land where the upload reads them, for
// both families, and the position flash write keeps them across a power cycle.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "sim/UnitSimulator.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::commandBlock;
using velumo::sim::test::hex;
using velumo::sim::test::ReplyView;

namespace {

struct PositionFamily
{
    const char *model;
    quint16 destination;
    quint16 writeCode;
    quint16 readCode;
    quint16 flashCode;
    const char *flashData;
};

// Block k: LQ "10 00 2k 00 02 00" (last write 81 80, last read 01 80) by 0202/0201; the others
// "C0 2k 00 00 00 80" (last 00 60) by 0102/0101, counting 4-byte items.
QByteArray blockHeader(const PositionFamily &family, int k, bool writing)
{
    const bool last = k == 15;
    QByteArray header;
    if (family.writeCode == 0x0202) {
        header = hex("1000") + char(2 * k) + '\0';
        header += last ? (writing ? hex("8180") : hex("0180")) : hex("0200");
    } else {
        header = hex("C0") + char(2 * k) + hex("0000");
        header += last ? hex("0060") : hex("0080");
    }
    return header;
}

TEST(PositionMemory, BlocksRoundTripAndFlashKeepsThem)
{
    const PositionFamily families[] = {
            {"LQ5W-MV281", 128, 0x0202, 0x0201, 0x0202, "7000010200020001"},
            {"T310K-MV281", 0, 0x0102, 0x0101, 0x0102, "C1000100000100000000"},
            {"RN700-MV481", 0, 0x0102, 0x0101, 0, ""},
    };
    const Peer client{QHostAddress(QHostAddress::LocalHost), 40001};
    for (const PositionFamily &family : families) {
        UnitSimulator simulator;
        ASSERT_FALSE(simulator.addUnit(0, QString::fromLatin1(family.model)));
        QByteArray image(8064, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char((i * 31) >> 3);
        const auto send = [&](quint16 code, const QByteArray &data) {
            return ReplyView::of(
                    simulator.answer(commandBlock(code, family.destination, data), client));
        };
        for (int k = 0; k < 16; ++k) {
            const QByteArray bytes = image.mid(512 * k, 512);
            ASSERT_EQ(send(family.writeCode, blockHeader(family, k, true) + bytes).endCode,
                      endcode::Ok)
                    << family.model << " block " << k;
        }
        if (family.flashCode) {
            ASSERT_EQ(send(family.flashCode, hex(family.flashData)).endCode, endcode::Ok);
        }
        simulator.unit(0)->powerCycle();
        QByteArray back;
        for (int k = 0; k < 16; ++k) {
            const ReplyView reply = send(family.readCode, blockHeader(family, k, false));
            ASSERT_EQ(reply.endCode, endcode::Ok) << family.model << " block " << k;
            // Area reads echo their header; memory reads send the bytes alone.
            back += family.readCode == 0x0201 ? reply.data.mid(6) : reply.data;
        }
        EXPECT_EQ(back, image) << family.model;
    }
}

} // namespace
