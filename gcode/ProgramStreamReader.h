#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace velumo {

// Collects the blocks of a program as the unit answers an upload: each reply carries a length
// word (bit 15 on the last block) and that many bytes of the program stream, a 64-byte title
// area and then the compiled lines, each ended by a 0x00 byte. An LQ unit's reply has the
// length word at bytes 4-5 (data from 6), the others at 2-3 (data from 4).
class ProgramStreamReader
{
public:
    // No program needs more blocks (64 KB): a unit that never marks a last block cannot keep
    // an upload going for ever.
    static constexpr int MaxBlocks = 128;
    static constexpr int BlockSize = 512;
    static constexpr int TitleArea = 64;

    enum class Step { More, Done, Refused };

    explicit ProgramStreamReader(bool lq)
        : m_lq(lq)
    {}
    // Takes one block's reply. Refused when its length word does not fit the reply or a block,
    // or when the blocks do not end; nothing of such a reply is taken.
    Step addReply(QByteArrayView reply);
    int blocks() const { return m_blocks; }
    const QByteArray &received() const { return m_received; }
    // The title area's text up to its first NUL.
    QString title() const;
    // The text behind the title area, and its lines: each piece that a NUL ends.
    QString text() const;
    QStringList lines() const;

private:
    bool m_lq;
    int m_blocks = 0;
    QByteArray m_received;
};

} // namespace velumo
