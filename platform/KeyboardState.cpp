#include "platform/KeyboardState.h"

#include <QKeyEvent>

namespace velumo {

namespace {

KeyStateTable table{};

struct KeyPair
{
    int qtKey;
    int virtualKey;
};

constexpr KeyPair namedKeys[] = {
        {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},       {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},       {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},         {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},         {Qt::Key_Home, 36},     {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},    {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},   {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
};

} // namespace

KeyStateTable keyboardState()
{
    return table;
}

void setKeyboardState(const KeyStateTable &newTable)
{
    table = newTable;
}

int virtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // digits and letters share their codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair &k : namedKeys) {
        if (k.qtKey == qtKey)
            return k.virtualKey;
    }
    return 0;
}

void recordKeyPress(int qtKey, bool autoRepeat, bool flipsToggle)
{
    const int vk = virtualKeyOf(qtKey);
    // Only a key going down counts: the same press seen again as it travels from a window to
    // its focused widget and on to the parents, or repeated while held, changes nothing.
    if (vk == 0 || autoRepeat || (table[vk] & 0x80))
        return;
    table[vk] = quint8((table[vk] | 0x80) ^ (flipsToggle ? 0x01 : 0x00));
}

void recordKeyRelease(int qtKey, bool autoRepeat)
{
    const int vk = virtualKeyOf(qtKey);
    if (vk == 0 || autoRepeat)
        return;
    table[vk] = quint8(table[vk] & ~0x80);
}

void releaseAllKeys()
{
    for (quint8 &state : table)
        state = quint8(state & ~0x80);
}

bool KeyboardStateRecorder::eventFilter(QObject *watched, QEvent *event)
{
    // Releases made while another program has the keyboard are never seen.
    if (event->type() == QEvent::ApplicationDeactivate)
        releaseAllKeys();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+Insert and Ctrl+Insert are the clipboard's paste and copy: the insert mode
        // stays as it is.
        const bool clipboardKey = key->key() == Qt::Key_Insert
                                  && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (event->type() == QEvent::KeyPress)
            recordKeyPress(key->key(), key->isAutoRepeat(), !clipboardKey);
        else
            recordKeyRelease(key->key(), key->isAutoRepeat());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velumo
