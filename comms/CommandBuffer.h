#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <array>

namespace CorvaneInterface {

// The one command buffer: eight 16-bit little-endian header words and the data bytes 0 to 2000.
// A command code is held as the number whose hex digits are the code's text ("0501" is 0x0501).
class CommandBufferRecord
{
public:
    static constexpr int HeaderSize = 16;
    static constexpr int DataSize = 2001;
    static constexpr int Size = HeaderSize + DataSize;

    quint16 word(int index) const;
    void setWord(int index, quint16 value);

    quint16 length() const { return word(1); }
    void setLength(quint16 value) { setWord(1, value); }
    quint16 code() const { return word(4); }
    void setCode(quint16 value) { setWord(4, value); }
    quint16 destination() const { return word(5); }
    void setDestination(quint16 value) { setWord(5, value); }
    quint16 word6() const { return word(6); }
    void setWord6(quint16 value) { setWord(6, value); }
    quint16 count() const { return word(7); }
    void setCount(quint16 value) { setWord(7, value); }

    // Data byte k (0 to 2000): byte 16 + k of the buffer.
    quint8 &Data(int k) { return m_bytes[HeaderSize + k]; }
    quint8 Data(int k) const { return m_bytes[HeaderSize + k]; }

    const quint8 *bytes() const { return m_bytes.data(); }
    // The first `count` bytes (at most the whole buffer), as sent.
    QByteArray head(int count) const;

private:
    std::array<quint8, Size> m_bytes{};
};

} // namespace CorvaneInterface
