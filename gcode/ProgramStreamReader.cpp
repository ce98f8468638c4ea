/*
 * Checks and joins upload replies block by block, then cuts the joined bytes into title and text.
 * The stream is complete only once addReply() has returned Done.
 */
#include "gcode/ProgramStreamReader.h"

#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "platform/TextFile.h"

namespace velumo {

ProgramStreamReader::Step ProgramStreamReader::addReply(QByteArrayView reply)
{
    const int lengthAt = m_lq ? 4 : 2;
    if (reply.size() < lengthAt + 2)
        return Step::Refused;
    // The word is big-endian: bytes 0x82 0x00 mean a last block of 512 bytes.
    const int word = (quint8(reply[lengthAt]) << 8) | quint8(reply[lengthAt + 1]);
    const int length = word & 0x7FFF;
    const bool last = word & 0x8000;
    // All checks come before the append. After 127 blocks, only one marked as last is still taken.
    if (length > BlockSize || lengthAt + 2 + length > reply.size()
        || (!last && m_blocks + 1 >= MaxBlocks))
        return Step::Refused;
    m_received += reply.sliced(lengthAt + 2, length);
    ++m_blocks;
    return last ? Step::Done : Step::More;
}

QString ProgramStreamReader::title() const
{
    QString hex;
    for (const char byte : m_received.left(TitleArea))
        hex += QString::number(quint8(byte), 16).toUpper().rightJustified(2, u'0');
    QString title = Trnx::HexToText(hex, qint32(hex.size()));
    // The title ends at its first NUL, whatever follows it.
    if (const qsizetype nul = title.indexOf(QChar(0)); nul >= 0)
        title.truncate(nul);
    return title;
}

QString ProgramStreamReader::text() const
{
    // The minimum keeps the slice valid while fewer than 64 bytes have arrived; the text is then
    // empty.
    return TextFile::decode(
            QByteArrayView(m_received).sliced(std::min<qsizetype>(TitleArea, m_received.size())),
            TextFile::codePageFor(Trnx::values().sLanguageCode));
}

QStringList ProgramStreamReader::lines() const
{
    QStringList pieces = text().split(QChar(0));
    pieces.removeLast(); // the piece after the last NUL is no line
    return pieces;
}

} // namespace velumo
