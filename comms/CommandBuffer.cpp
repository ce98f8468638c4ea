/*
 * Stores header words low byte first whatever the host's byte order, so 0x0501 becomes the bytes
 * 01 05, and cuts head() to the size of the buffer.
 */
#include "comms/CommandBuffer.h"

#include <algorithm>

namespace CorvaneInterface {

quint16 CommandBufferRecord::word(int index) const
{
    return quint16(m_bytes[2 * index] | (m_bytes[2 * index + 1] << 8));
}

void CommandBufferRecord::setWord(int index, quint16 value)
{
    m_bytes[2 * index] = quint8(value & 0xFF);
    m_bytes[2 * index + 1] = quint8(value >> 8);
}

QByteArray CommandBufferRecord::head(int count) const
{
    const int n = std::clamp(count, 0, Size);
    return QByteArray(reinterpret_cast<const char *>(m_bytes.data()), n);
}

} // namespace CorvaneInterface
