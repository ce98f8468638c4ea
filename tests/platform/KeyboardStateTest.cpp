/*
 * Checks a keyboard state table that an event filter keeps from Qt key events. The fixture sends
 * events to a plain QObject; the recorder sees them first and updates the shared state, which the
 * tests read by virtual key code. Each entry holds a held-down bit and a toggle bit, and the two
 * change by different rules.
 */
#include "platform/KeyboardState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

class KeyboardStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The state is shared by the whole process, so it is cleared before and after each test; a
        // toggle left on would turn the next test's results round.
        setKeyboardState({});
        m_target.installEventFilter(&m_recorder);
    }
    void TearDown() override { setKeyboardState({}); }

    void send(QEvent::Type type, int key, bool autoRepeat = false,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&m_target, &event);
    }
    void click(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::KeyPress, key, false, modifiers);
        send(QEvent::KeyRelease, key, false, modifiers);
    }
    // The lowest bit is the toggle, which stays after the key is released; the highest bit, read
    // below, is set only while the key is held.
    static bool toggled(int vk) { return keyboardState()[vk] & 0x01; }
    static bool down(int vk) { return keyboardState()[vk] & 0x80; }

    QObject m_target;
    KeyboardStateRecorder m_recorder;
};

} // namespace

TEST_F(KeyboardStateTest, KeysMapToTheirVirtualCodes)
{
    struct Case
    {
        int qtKey;
        int vk;
    };
    // Keys without a code here, such as Key_Eacute and Key_F13, give 0.
    const Case cases[] = {
            {Qt::Key_Insert, 45}, {Qt::Key_CapsLock, 20}, {Qt::Key_NumLock, 144},
            {Qt::Key_A, 65},      {Qt::Key_Z, 90},        {Qt::Key_0, 48},
            {Qt::Key_F1, 112},    {Qt::Key_F12, 123},     {Qt::Key_Shift, 16},
            {Qt::Key_Delete, 46}, {Qt::Key_Eacute, 0},    {Qt::Key_F13, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(virtualKeyOf(c.qtKey), c.vk);
    }
}

TEST_F(KeyboardStateTest, EachPressFlipsTheToggleOnce)
{
    EXPECT_FALSE(toggled(VirtualKey::Insert));
    send(QEvent::KeyPress, Qt::Key_Insert);
    EXPECT_TRUE(down(VirtualKey::Insert));
    EXPECT_TRUE(toggled(VirtualKey::Insert));
    // The same press seen again (a parent's turn) and repeats while held change nothing.
    send(QEvent::KeyPress, Qt::Key_Insert);
    // The key is already down, so neither a second press nor a repeat flips the toggle back.
    send(QEvent::KeyPress, Qt::Key_Insert, true);
    EXPECT_TRUE(toggled(VirtualKey::Insert));
    send(QEvent::KeyRelease, Qt::Key_Insert);
    EXPECT_FALSE(down(VirtualKey::Insert));
    EXPECT_TRUE(toggled(VirtualKey::Insert));
    click(Qt::Key_Insert);
    EXPECT_FALSE(toggled(VirtualKey::Insert));

    click(Qt::Key_CapsLock);
    EXPECT_TRUE(toggled(VirtualKey::CapsLock));
    EXPECT_FALSE(toggled(VirtualKey::Insert));
}

// Shift+Insert pastes and Ctrl+Insert copies: neither is a press of the insert mode's toggle.
TEST_F(KeyboardStateTest, TheClipboardKeysLeaveTheInsertToggle)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(int(modifiers));
        send(QEvent::KeyPress, Qt::Key_Insert, false, modifiers);
        EXPECT_TRUE(down(VirtualKey::Insert));
        send(QEvent::KeyRelease, Qt::Key_Insert, false, modifiers);
        // The toggle is read after the release, so this covers both halves of the key stroke.
        EXPECT_FALSE(toggled(VirtualKey::Insert));
    }
    click(Qt::Key_Insert, Qt::AltModifier);
    EXPECT_TRUE(toggled(VirtualKey::Insert)) << "only Shift and Ctrl make it a clipboard key";
}

TEST_F(KeyboardStateTest, LosingTheKeyboardReleasesEveryKey)
{
    send(QEvent::KeyPress, Qt::Key_Insert);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(&m_target, &deactivate);
    // No release event will come for a key let go elsewhere, so losing the keyboard clears the
    // down bit but keeps the toggle. Otherwise the next press would pass for a repeat.
    EXPECT_FALSE(down(VirtualKey::Insert));
    EXPECT_TRUE(toggled(VirtualKey::Insert));
    send(QEvent::KeyPress, Qt::Key_Insert); // counts as a new press
    EXPECT_FALSE(toggled(VirtualKey::Insert));
}
