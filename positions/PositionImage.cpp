/*
 * Decodes one upload reply into a title and value texts, checking its length through expectedReply
 * before any byte is read and then walking the block in slots of four bytes.
 */
#include "positions/PositionImage.h"

#include "core/TextHelpers.h"
#include "positions/PositionValue.h"

namespace PositionImage {

namespace {
constexpr int Header = 6;
constexpr int TitleBytes = 62;
constexpr int TitleSlots = 16;
} // namespace

int expectedReply(int k, bool lq)
{
    return (lq ? Header : 0) + (k == Blocks - 1 ? 384 : 512);
}

std::optional<Block> decodeBlock(QByteArrayView reply, int k, bool lq)
{
    if (k < 0 || k >= Blocks || reply.size() < expectedReply(k, lq))
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(reply.data()) + (lq ? Header : 0);
    Block block;
    int first = 0;
    if (k == 0) {
        QString hex;
        // The title starts two bytes later in an LQ block; either way its 62 bytes stay within the
        // 64 bytes of the 16 title slots.
        for (int b = 0; b < TitleBytes; ++b)
            hex += QString::number(bytes[(lq ? 2 : 0) + b], 16).toUpper().rightJustified(2, u'0');
        block.title = Trnx::HexToText(hex, 2 * TitleBytes);
        // The title ends at its first NUL, whatever follows it.
        if (const qsizetype nul = block.title.indexOf(QChar(0)); nul >= 0)
            block.title.truncate(nul);
        first = TitleSlots;
    }
    // Over all blocks this gives 15 * 128 + 96 - 16 = 2000 values.
    const int end = k == Blocks - 1 ? 96 : 128;
    block.values.reserve(end - first);
    for (int slot = first; slot < end; ++slot)
        block.values.append(PositionValue::uploadedText(bytes + 4 * slot));
    return block;
}

} // namespace PositionImage
