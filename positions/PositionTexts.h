#pragma once

#include "positions/PositionValue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

namespace velumo {

// The value or label texts of a position table, all in one buffer: a loaded table holds
// thousands of short texts, and one allocation each made loading, saving and freeing a
// project slow. A text replaced by a longer one goes to the end of the buffer; the buffer is
// packed again once more than half of it is dead.
class PositionTexts
{
public:
    static constexpr int Count = PositionValue::Positions;

    // The text of an address (0 to Count - 1); valid until the next change of the table.
    QStringView view(int address) const
    {
        return QStringView(m_buffer.constData() + m_start[address], m_size[address]);
    }
    // The same as a text of its own; empty texts come back null, as never-set ones did.
    QString text(int address) const;
    void set(int address, QStringView text);
    // The same for bytes of which each is its own character (the range 0x00-0xFF of Unicode).
    void setWidened(int address, QByteArrayView bytes);
    void fill(QStringView text);

private:
    template<typename View>
    void store(int address, View text);
    // Makes room for `more` characters past the used part.
    void grow(qsizetype more);
    void packIfWasteful();

    // The texts one after the other in the first m_used characters; the rest is room for the
    // next ones, so that storing a text changes no size of the buffer itself.
    QString m_buffer;
    qsizetype m_used = 0;
    std::array<quint32, Count> m_start{};
    std::array<quint32, Count> m_size{};
    qsizetype m_live = 0;
};

} // namespace velumo
