// The journeys' desktop on a busy machine: a window manager that takes long to come is waited
// for as long as a journey's steps wait, one that does not come is reported with what was waited
// for, how it ended and what it said, and the server stays as it is while the manager connects.
#include "tests/blackbox/XDesktop.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velumo::blackbox {
namespace {

class DesktopStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tools.isValid());
        ASSERT_TRUE(QDir().mkpath(home()));
        m_path = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", m_path); }

    QString home() const { return m_tools.filePath(QStringLiteral("home")); }

    // An "openbox" ahead of the real one on the path: a shell script with that body.
    void windowManagerScript(const QByteArray &body)
    {
        const QString script = m_tools.filePath(QStringLiteral("openbox"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        ASSERT_TRUE(QFile::setPermissions(script,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", m_tools.path().toLocal8Bit() + ':' + m_path);
    }

    // The real openbox, run by such a script after the given shell lines.
    void windowManagerAfter(const QByteArray &lines)
    {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(real.isEmpty()) << "openbox is not installed (bash tools/setup.sh)";
        windowManagerScript(lines + "\nexec '" + real.toLocal8Bit() + "' \"$@\"");
    }

private:
    QTemporaryDir m_tools;
    QByteArray m_path;
};

// The window manager of a loaded machine: the real one, twelve seconds late.
TEST_F(DesktopStart, WaitsForAWindowManagerThatComesLate)
{
    windowManagerAfter("sleep 12");
    XDesktop desktop;
    EXPECT_TRUE(desktop.start(home())) << desktop.error().toStdString();
}

// openbox says why it ends on its standard output, other window managers on their error output;
// a desktop started again reports what the second one said.
TEST_F(DesktopStart, AWindowManagerThatEndsIsReportedWithWhatItSaid)
{
    struct Case
    {
        const char *said;
        const char *redirection;
    };
    XDesktop desktop;
    for (const Case &run : {Case{"no theme to load", ""}, Case{"no menu file", " >&2"}}) {
        SCOPED_TRACE(run.said);
        windowManagerScript(QByteArray("echo '") + run.said + "'" + run.redirection + "\nexit 3");
        ASSERT_FALSE(desktop.start(home()));
        const QString error = desktop.error();
        for (const char *part : {"_NET_SUPPORTING_WM_CHECK", "exit code 3", run.said})
            EXPECT_TRUE(error.contains(QLatin1String(part))) << error.toStdString();
    }
}

// While the window manager starts, the only clients are short looks at the root window. A server
// that resets each time one leaves turns away a window manager connecting at that moment; here the
// reset shows as the root window losing a property that a tool set on it before it left.
TEST_F(DesktopStart, TheServerKeepsItsStateWhenItsLastClientLeaves)
{
    windowManagerAfter("xprop -root -f VELUMO_MARK 8s -set VELUMO_MARK kept || exit 5\n"
                       "sleep 1\n"
                       "xprop -root VELUMO_MARK | grep -q kept"
                       " || { echo 'the root window lost its mark'; exit 4; }");
    XDesktop desktop;
    EXPECT_TRUE(desktop.start(home())) << desktop.error().toStdString();
}

} // namespace
} // namespace velumo::blackbox
