#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// The blocks of a unit's position memory as an upload reads them: block k (0 to 15) holds
// 128 value codes (96 in the last), block 0 the title area before its first 112 values. An LQ
// unit's reply begins with the six bytes of its request header.
namespace PositionImage {

inline constexpr int Blocks = 16;

struct Block
{
    QString title; // block 0 only: up to its first NUL
    QStringList values;
};

// The reply data count a read of block k must bring.
int expectedReply(int k, bool lq);
// The title and value texts of one block's reply; nothing when the reply is shorter than the
// block, so that no stale byte is taken for a position.
std::optional<Block> decodeBlock(QByteArrayView reply, int k, bool lq);

} // namespace PositionImage
