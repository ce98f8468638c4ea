// The position upload's decoder on any reply: a short reply is refused, a whole one gives its
// title and exactly its block's values, none with more decimals than a position value takes.
#include "positions/PositionImage.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_position_upload";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    const int k = bytes[0] % PositionImage::Blocks;
    const bool lq = bytes[0] & 0x10;
    const QByteArrayView reply(reinterpret_cast<const char *>(bytes) + 1, qsizetype(size - 1));
    const auto block = PositionImage::decodeBlock(reply, k, lq);
    if (block) {
        const int expected = k == 0 ? 112 : k == PositionImage::Blocks - 1 ? 96 : 128;
        if (block->values.size() != expected || block->title.contains(QChar(0)))
            std::abort();
        for (const QString &value : block->values) {
            const qsizetype point = value.indexOf(u'.');
            if (point >= 0 && value.size() - point - 1 > 4)
                std::abort();
        }
    } else if (reply.size() >= PositionImage::expectedReply(k, lq)) {
        std::abort();
    }
    return 0;
}
