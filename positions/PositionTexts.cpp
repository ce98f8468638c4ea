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
    if (!text.isEmpty() && text.data() >= begin && text.data() < begin + m_used) {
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
    // The one text at every address: the buffer is made in a few block copies rather than
    // text by text.
    m_buffer = text.toString().repeated(Count);
    const quint32 size = quint32(text.size());
    for (int address = 0; address < Count; ++address)
        m_start[address] = quint32(address) * size;
    m_size.fill(size);
    m_used = m_live = m_buffer.size();
}

template<typename View>
void PositionTexts::store(int address, View text)
{
    const qsizetype size = text.size();
    m_live += size - qsizetype(m_size[address]);
    if (size > qsizetype(m_size[address])) {
        // A longer text goes to the end of the used part.
        if (m_used + size > m_buffer.size())
            grow(size);
        m_start[address] = quint32(m_used);
        m_used += size;
    }
    copyText(m_buffer.data() + m_start[address], text);
    m_size[address] = quint32(size);
    if (m_used - m_live >= 4096)
        packIfWasteful();
}

void PositionTexts::grow(qsizetype more)
{
    // Room doubled, so that a table filled text by text is copied few times.
    m_buffer.resize(std::max<qsizetype>(m_used + more, 2 * m_buffer.size() + 256));
}

void PositionTexts::packIfWasteful()
{
    const qsizetype dead = m_used - m_live;
    if (dead < 4096 || dead <= m_live)
        return;
    QString packed(m_live, Qt::Uninitialized);
    qsizetype at = 0;
    for (int address = 0; address < Count; ++address) {
        copyText(packed.data() + at, view(address));
        m_start[address] = quint32(at);
        at += m_size[address];
    }
    m_buffer = std::move(packed);
    m_used = at;
}

} // namespace velumo
