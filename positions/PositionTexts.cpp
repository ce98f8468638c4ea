#include "positions/PositionTexts.h"

#include "core/ShortTextCopy.h"

#include <algorithm>

namespace velumo {

namespace {

void copyText(QChar *to, QStringView text)
{
    copyShortText(reinterpret_cast<char16_t *>(to), text);
}

// Windows-1252 bytes of the plain range, one byte to a character, widened in line like a text.
void copyText(QChar *to, QByteArrayView bytes)
{
    char16_t *out = reinterpret_cast<char16_t *>(to);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
}

} // namespace

QString PositionTexts::text(int address) const
{
    const QStringView stored = view(address);
    return stored.isEmpty() ? QString() : stored.toString();
}

void PositionTexts::set(int address, QStringView text)
{
    const QChar *begin = m_buffer.constData();
    if (!text.isEmpty() && text.data() >= begin && text.data() < begin + m_buffer.size()) {
        // A text of this table: copied first, since storing may move the buffer.
        const QString own = text.toString();
        store(address, own);
        return;
    }
    store(address, text);
}

void PositionTexts::setWidened(int address, QByteArrayView bytes)
{
    // Bytes never lie in the table's own buffer of characters.
    store(address, bytes);
}

void PositionTexts::fill(QStringView text)
{
    m_buffer.clear();
    m_buffer.reserve(text.size() * Count);
    for (int address = 0; address < Count; ++address) {
        m_start[address] = quint32(m_buffer.size());
        m_size[address] = quint32(text.size());
        m_buffer += text;
    }
    m_live = m_buffer.size();
}

template<typename View>
void PositionTexts::store(int address, View text)
{
    const qsizetype size = text.size();
    m_live -= m_size[address];
    if (size <= qsizetype(m_size[address])) {
        // Fits where the old text was.
        copyText(m_buffer.data() + m_start[address], text);
    } else {
        // Room doubled by hand, so that a table filled text by text is copied few times.
        const qsizetype needed = m_buffer.size() + size;
        if (needed > m_buffer.capacity())
            m_buffer.reserve(std::max<qsizetype>(needed, 2 * m_buffer.capacity() + 256));
        m_start[address] = quint32(m_buffer.size());
        m_buffer.resize(needed);
        copyText(m_buffer.data() + m_start[address], text);
    }
    m_size[address] = quint32(size);
    m_live += size;
    packIfWasteful();
}

void PositionTexts::packIfWasteful()
{
    const qsizetype dead = m_buffer.size() - m_live;
    if (dead < 4096 || dead <= m_live)
        return;
    QString packed;
    packed.reserve(m_live);
    for (int address = 0; address < Count; ++address) {
        const QStringView stored = view(address);
        m_start[address] = quint32(packed.size());
        packed += stored;
    }
    m_buffer = std::move(packed);
}

} // namespace velumo
