#pragma once

#include <QObject>
#include <array>

namespace velumo {

// The program's keyboard state table, standing in for the system's: one byte per virtual-key
// code, bit 7 set while the key is down, bit 0 flipped by each press (the toggle of Insert,
// Caps Lock, Num Lock). Qt reports keys only while the program has the focus and knows no
// system-wide Insert toggle, so the table holds what the program has seen: the Insert toggle
// is the program's own insert/overwrite mode, and the lock toggles start off.
using KeyStateTable = std::array<quint8, 256>;

namespace VirtualKey {
constexpr int CapsLock = 20;
constexpr int Insert = 45;
constexpr int NumLock = 144;
} // namespace VirtualKey

KeyStateTable keyboardState();
void setKeyboardState(const KeyStateTable &table);

// The virtual-key code of a Qt key, 0 for keys the table does not track.
int virtualKeyOf(int qtKey);

// A key went down or up. A press flips the toggle only when the key was up, so a repeat of a
// held key, or the same press reported again, changes nothing; a press that is no toggle (such
// as Shift+Insert, a paste) does not flip it.
void recordKeyPress(int qtKey, bool autoRepeat = false, bool flipsToggle = true);
void recordKeyRelease(int qtKey, bool autoRepeat = false);
// Every key counts as up (the program lost the keyboard, so its releases go unseen).
void releaseAllKeys();

// Keeps the table up to date from the key events it sees; the program installs one on the
// application so every window's keys count.
class KeyboardStateRecorder final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace velumo
