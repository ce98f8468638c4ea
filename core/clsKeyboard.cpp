/*
 * Keeps one copy of the key table, in which bit 0x01 of an entry is the key's toggle and bit 0x80
 * its down state.
 */
#include "core/clsKeyboard.h"

bool clsKeyboard::toggle(int virtualKey)
{
    m_table = velumo::keyboardState();
    return m_table[virtualKey] & 0x01;
}

void clsKeyboard::setToggle(int virtualKey, bool on)
{
    // Changes the toggle bit alone: 0x80 switched on becomes 0x81, so a held key stays down.
    m_table[virtualKey] = quint8(on ? (m_table[virtualKey] | 0x01) : (m_table[virtualKey] & ~0x01));
    velumo::setKeyboardState(m_table);
}

bool clsKeyboard::CapState()
{
    return toggle(velumo::VirtualKey::CapsLock);
}

void clsKeyboard::setCapState(bool on)
{
    setToggle(velumo::VirtualKey::CapsLock, on);
}

bool clsKeyboard::InsState()
{
    return toggle(velumo::VirtualKey::Insert);
}

void clsKeyboard::setInsState(bool on)
{
    setToggle(velumo::VirtualKey::Insert, on);
}

bool clsKeyboard::KeyPressed(int virtualKey)
{
    // Guards the table index; toggle and setToggle need no such test, as they get only the Caps
    // Lock and Insert codes.
    if (virtualKey < 0 || virtualKey > 255)
        return false;
    m_table = velumo::keyboardState();
    return m_table[virtualKey] & 0x80;
}

void clsKeyboard::setKeyPressed(int virtualKey, bool down)
{
    if (virtualKey < 0 || virtualKey > 255)
        return;
    m_table[virtualKey]
            = quint8(down ? (m_table[virtualKey] | 0x80) : (m_table[virtualKey] & ~0x80));
    velumo::setKeyboardState(m_table);
}
