/*
 * Runs one program per gtest fixture on a private X desktop and drives it through window
 * operations, screen pictures and files. SetUp builds a scratch folder holding a home and a copy
 * of the program folder, then starts the desktop; startProgram launches the copy there with an
 * environment built from scratch. Waiting is done by polling through waitUntil, since no event
 * loop runs, and texts are read by cutting a window's area out of a screen picture and passing it
 * to tesseract. Anything that changes how the program starts, such as seeded settings or a
 * read-only program folder, must be set before startProgram.
 */
#include "tests/blackbox/BlackBox.h"

#include "tests/support/EndWithParent.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace velumo::blackbox {

namespace {

QString journeyName()
{
    // Null while no test is running, hence the plain fallback name. The result, such as
    // "FirstStart.LanguageQuestionCancelled", becomes the name of the picture folder.
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QStringLiteral("%1.%2").arg(QLatin1String(info->test_suite_name()),
                                              QLatin1String(info->name()))
                : QStringLiteral("journey");
}

// A copy of the build's program folder, the program linked where the file system allows it
// (copying it takes most of a second).
::testing::AssertionResult copyProgramFolder(const QString &target)
{
    if (!QDir().mkpath(target))
        return ::testing::AssertionFailure() << "cannot make " << target.toStdString();
    const QDir build = QFileInfo(QStringLiteral(VELUMO_PROGRAM)).dir();
    const QString program = QFileInfo(QStringLiteral(VELUMO_PROGRAM)).fileName();
    // Only plain files directly in the build folder are taken; subfolders are not entered. Shared
    // libraries often carry the executable bit too, so the ".so" test keeps them from being
    // skipped along with the other executables.
    for (const QFileInfo &file : build.entryInfoList(QDir::Files)) {
        const bool library = file.fileName().contains(QLatin1String(".so"));
        if (file.isExecutable() && !library && file.fileName() != program)
            continue; // the simulator runs from the build
        const QString copy = target + u'/' + file.fileName();
        // A hard link works only within one file system. When it is refused, control falls through
        // to the ordinary copy below, so the result is the same, only slower.
        if (file.fileName() == program
            && ::link(QFile::encodeName(file.filePath()).constData(),
                      QFile::encodeName(copy).constData())
                       == 0)
            continue;
        if (!QFile::copy(file.filePath(), copy))
            return ::testing::AssertionFailure() << "cannot copy " << file.filePath().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Only the owner has a write bit here, so clearing WriteOwner alone makes the folder read-only for
// everyone whom permissions bind.
constexpr QFile::Permissions WritableFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther;

// Binds the folder ($0) read-only over itself in a mount namespace of the command's own, then
// runs the rest of the command line there.
const char ReadOnlyBind[] = "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && "
                            "exec \"$@\"";

} // namespace

// Each ASSERT leaves at the first failure; gtest then skips the test body but still runs TearDown,
// which therefore has to cope with a program or desktop that never started. The home must exist
// before the desktop is started with it.
void BlackBox::SetUp()
{
    ASSERT_TRUE(m_scratch.isValid());
    ASSERT_TRUE(QDir().mkpath(home()));
    ASSERT_TRUE(copyProgramFolder(programFolder()));
    // A fresh folder of pictures for each run of the journey.
    m_shots = QStringLiteral(VELUMO_BINARY_DIR "/blackbox/") + journeyName();
    // Pictures are numbered from 1 in each run, so leftovers of a longer earlier run would
    // otherwise mix with the new ones.
    QDir(m_shots).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_shots));
    ASSERT_TRUE(m_desktop.start(home())) << m_desktop.error().toStdString();
}

void BlackBox::TearDown()
{
    // The program goes before the desktop it is a client of; the other way round it would lose its
    // display and end for that reason.
    endProgram();
    m_desktop.stop();
    // The scratch folder goes with everything in it.
    QFile::setPermissions(programFolder(), WritableFolder);
}

QString BlackBox::programFolder() const
{
    return m_scratch.filePath(QStringLiteral("program"));
}

// Changes nothing in a program already running: it only records what the next startProgram has to
// do. For root it first tries out the bind mount, and keeps the launcher command only if a write
// was really refused.
QString BlackBox::makeProgramFolderReadOnly()
{
    // For a plain user the flag is enough; startProgram takes the write bit away just before it
    // launches.
    if (::geteuid() != 0) {
        m_readOnlyFolder = true;
        return {};
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return QStringLiteral("run as root, where permissions do not stop writes, and no unshare "
                              "to bind the program folder read-only");
    // A mount namespace of root's own, else one inside a user namespace (where root may have no
    // right to mount): the first in which a write to the bound folder is refused.
    QString refusals;
    for (const QStringList &space :
         {QStringList{QStringLiteral("-m")},
          QStringList{QStringLiteral("-U"), QStringLiteral("-r"), QStringLiteral("-m")}}) {
        // With "sh -c script", the first word after the script becomes $0 and the rest "$@". So
        // the program folder is what gets bound, and whatever is appended to this list is the
        // command run inside the namespace.
        const QStringList launcher
                = space
                  + QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                QLatin1String(ReadOnlyBind), programFolder()};
        QProcess probe;
        // The inner shell inverts touch's result, so exit code 0 means that both mounts succeeded
        // and the write failed. If a mount fails, the && chain stops and its own non-zero code
        // comes back.
        probe.start(unshare,
                    launcher
                            + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                          QStringLiteral("! touch \"$0/probe\" 2>/dev/null"),
                                          programFolder()});
        const bool done = probe.waitForFinished(StepWaitMs);
        // Where the write did go through, the probe file now lies in the real folder and must not
        // stay beside the program.
        QFile::remove(programFolder() + QStringLiteral("/probe"));
        if (done && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
            m_readOnlyLauncher = QStringList{unshare} + launcher;
            m_readOnlyFolder = true;
            return {};
        }
        refusals += u' ' + QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
    }
    return QStringLiteral("run as root, where permissions do not stop writes, and a read-only "
                          "bind mount is refused here:")
           + refusals;
}

QString BlackBox::home() const
{
    return m_scratch.filePath(QStringLiteral("home"));
}

// Has to agree with the XDG_CONFIG_HOME that startProgram sets, or seeding and checking would look
// at a file the program does not use.
QString BlackBox::settingsFile() const
{
    return home() + QStringLiteral("/.config/Quelm/Velumo v2.ini");
}

QByteArray BlackBox::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Call it before startProgram. Opening with WriteOnly truncates, so settings from an earlier run
// are replaced as a whole. The defaults give "Language=sz:GB" and "OffSet=sz:0".
void BlackBox::seedLaterStart(const QString &language, int offset)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[General]\nLanguage=sz:%1\nOffSet=sz:%2\nTutorialFlag=sz:0\n")
                       .arg(language)
                       .arg(offset)
                       .toLatin1());
}

bool BlackBox::startProgram(const QStringList &arguments)
{
    // A journey may start the program more than once; the previous process must be gone before its
    // QProcess is replaced below.
    endProgram();
    const QString runtime = m_scratch.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // The XDG base directory specification requires the runtime folder to be accessible to its
    // owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The environment of a user who has just logged in to this desktop for the first time: an
    // empty home, and no session bus to talk to.
    QProcessEnvironment environment;
    // Nothing else is inherited, so the tester's own desktop and Qt settings cannot change the
    // outcome. The sanitizer options are passed on so that an instrumented build behaves as the
    // test run asked.
    for (const char *kept : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(kept))
            environment.insert(QLatin1String(kept), qEnvironmentVariable(kept));
    }
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_scratch.filePath(QStringLiteral("no-bus")));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("DISPLAY"), m_desktop.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    m_program = std::make_unique<QProcess>();
    velumo::test::endWithParent(*m_program);
    m_program->setProcessEnvironment(environment);
    m_program->setWorkingDirectory(home());
    // What the program writes (a sanitizer's report above all) goes into the test's log.
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    const QString program
            = programFolder() + u'/' + QFileInfo(QStringLiteral(VELUMO_PROGRAM)).fileName();
    if (!m_readOnlyLauncher.isEmpty()) {
        // The stored list begins with the unshare executable, which QProcess wants apart from its
        // arguments. Both unshare and the script's exec replace their process instead of forking,
        // so terminate() and the exit code reach the program itself.
        QStringList launcher = m_readOnlyLauncher;
        const QString unshare = launcher.takeFirst();
        m_program->start(unshare, launcher + QStringList{program} + arguments);
    } else {
        // Set at every start, in both directions, so the folder's state follows the flag and not
        // whatever an earlier start left.
        QFile::setPermissions(programFolder(), m_readOnlyFolder
                                                       ? WritableFolder & ~QFile::WriteOwner
                                                       : WritableFolder);
        m_program->start(program, arguments);
    }
    const bool started = m_program->waitForStarted(StepWaitMs);
    EXPECT_TRUE(started) << "velumo did not start: " << m_program->errorString().toStdString();
    return started;
}

bool BlackBox::programRunning() const
{
    if (!m_program)
        return false;
    // The process's state follows its end only when asked: nothing here runs an event loop.
    m_program->waitForFinished(0);
    return m_program->state() == QProcess::Running;
}

// Also returns -1 when no program was ever started. A limit of 0 just asks for the code of a
// program that has already ended.
int BlackBox::waitForExit(int timeoutMs)
{
    if (!m_program)
        return -1;
    // The state is checked first because waitForFinished returns false for a process that is no
    // longer running, which would look like a timeout.
    if (m_program->state() != QProcess::NotRunning && !m_program->waitForFinished(timeoutMs))
        return -1;
    return m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -1;
}

void BlackBox::endProgram()
{
    if (!m_program || m_program->state() == QProcess::NotRunning)
        return;
    // A polite request first, then a forced end, so this can take up to ten seconds. The QProcess
    // object is kept, and waitForExit can still read how the program ended.
    m_program->terminate();
    if (!m_program->waitForFinished(5000)) {
        m_program->kill();
        m_program->waitForFinished(5000);
    }
}

bool BlackBox::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the clock, so it runs at least once even with a limit of 0,
    // and once more after the last sleep. A slow condition, such as an OCR reading, can overrun
    // the limit.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
    return true;
}

QStringList BlackBox::shownTitles() const
{
    QStringList titles;
    for (WindowId window : m_desktop.windows(QStringLiteral(".*")))
        titles << m_desktop.title(window);
    return titles;
}

WindowId BlackBox::waitForWindow(const QString &titlePattern, int timeoutMs)
{
    WindowId found = 0;
    // A program that has ended shows nothing more.
    waitUntil(
            [&] {
                const QList<WindowId> windows = m_desktop.windows(titlePattern);
                // Assigned afresh at each poll, so a window that has vanished is not remembered.
                // Of several matches the last in the list is taken.
                found = windows.isEmpty() ? 0 : windows.last();
                return found != 0 || !programRunning();
            },
            timeoutMs);
    if (!found) {
        ADD_FAILURE() << "no window titled " << titlePattern.toStdString()
                      << "; shown: " << shownTitles().join(QStringLiteral(" | ")).toStdString()
                      << (programRunning() ? std::string()
                                           : "; the program has ended with exit code "
                                                     + std::to_string(waitForExit(0)));
        screenshot(QStringLiteral("missing-window"));
        return 0;
    }
    m_desktop.activate(found);
    return found;
}

bool BlackBox::waitUntilGone(WindowId window, int timeoutMs)
{
    return waitUntil([&] { return !m_desktop.visible(window); }, timeoutMs);
}

bool BlackBox::press(WindowId window, const QString &keys)
{
    // A 0 from a failed waitForWindow stops here; otherwise the keys would go to whichever window
    // has the keyboard. A window that refuses the keyboard is recorded as a failure, but the keys
    // are still sent.
    if (window == 0)
        return false;
    EXPECT_TRUE(m_desktop.activate(window)) << "window " << window << " does not take the keyboard";
    return m_desktop.keys(keys);
}

bool BlackBox::typeInto(WindowId window, const QString &text)
{
    if (window == 0)
        return false;
    EXPECT_TRUE(m_desktop.activate(window)) << "window " << window << " does not take the keyboard";
    return m_desktop.type(text);
}

QImage BlackBox::screenshot(const QString &name)
{
    const QImage screen = m_desktop.screen();
    // A picture is a by-product: one that cannot be taken or written fails nothing.
    if (!screen.isNull()) {
        // The counter is padded to two digits so that the files sort in the order taken: the first
        // picture named "language" becomes "01-language.png".
        screen.save(QStringLiteral("%1/%2-%3.png")
                            .arg(m_shots)
                            .arg(++m_shotCount, 2, 10, QLatin1Char('0'))
                            .arg(name));
    }
    return screen;
}

QByteArray BlackBox::ocr(const QImage &screen, const QRect &area, const QStringList &options,
                         int *scale)
{
    // The OCR tool reads small screen type best enlarged, in grey.
    *scale = area.height() < 100 ? 4 : 2;
    // A strip 41 pixels high is enlarged four times to 164, a window 600 high twice to 1200. The
    // factor goes back through scale, since positions tesseract reports refer to the enlarged
    // picture.
    const QImage part
            = screen.copy(area)
                      .scaled(area.size() * *scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_Grayscale8);
    // One file name serves every reading and is overwritten each time, so the tool must have
    // finished before the next call.
    const QString file = m_scratch.filePath(QStringLiteral("read.png"));
    if (!part.save(file))
        return {};
    return m_desktop
            .tool(QStringLiteral("tesseract"),
                  QStringList{file, QStringLiteral("stdout")} + options)
            .output;
}

QString BlackBox::readText(const QImage &screen, const QRect &area)
{
    // Required by ocr but not used here, as only the text matters. Page segmentation mode 6 treats
    // the area as a single uniform block of text.
    int scale = 1;
    return QString::fromUtf8(
                   ocr(screen, area, {QStringLiteral("--psm"), QStringLiteral("6")}, &scale))
            .simplified();
}

QRect BlackBox::findWord(WindowId window, const QString &word)
{
    const QRect area = m_desktop.geometry(window);
    if (area.isEmpty())
        return {};
    int scale = 1;
    // Sparse text, one word a row of the table: level, page, block, paragraph, line, word,
    // left, top, width, height, confidence, text.
    const QByteArray table
            = ocr(m_desktop.screen(), area,
                  {QStringLiteral("--psm"), QStringLiteral("11"), QStringLiteral("tsv")}, &scale);
    QRect found;
    for (const QByteArray &row : table.split('\n')) {
        const QList<QByteArray> cells = row.split('\t');
        // Rows for pages, blocks and lines have an empty text cell, and the last row may be cut
        // short. The comparison is exact and case-sensitive, so a word read with punctuation
        // attached does not match.
        if (cells.size() < 12 || QString::fromUtf8(cells[11]).trimmed() != word)
            continue;
        // Undoes the enlargement and moves the box to screen coordinates: with a window at left
        // 100 and scale 2, a cell value of 80 gives 100 + 80 / 2 = 140.
        const QRect place(area.left() + cells[6].toInt() / scale,
                          area.top() + cells[7].toInt() / scale, cells[8].toInt() / scale,
                          cells[9].toInt() / scale);
        if (found.isEmpty() || place.left() < found.left())
            found = place;
    }
    return found;
}

QString BlackBox::readWindow(WindowId window)
{
    // Empty geometry yields empty text instead of a reading. The text comes from the screen
    // picture, so another window lying over this one is read as well.
    const QRect area = m_desktop.geometry(window);
    if (area.isEmpty())
        return {};
    return readText(m_desktop.screen(), area);
}

QString BlackBox::waitForText(WindowId window, const QString &pattern, int timeoutMs)
{
    const QRegularExpression expected(pattern, QRegularExpression::CaseInsensitiveOption);
    QString text;
    const auto shows = [&] {
        // The assignment inside the call starts the text anew at each poll, so the sparse reading
        // appended below never piles up. The second, slower OCR run happens only when the first
        // reading does not match.
        if (expected.match(text = readWindow(window)).hasMatch())
            return true;
        // Words beside pictures (the tool bar's) can escape a reading of the window as one
        // block of text; read as sparse text, each is found wherever it stands.
        const QRect area = m_desktop.geometry(window);
        int scale = 1;
        text += QStringLiteral(" | ")
                + QString::fromUtf8(ocr(m_desktop.screen(), area,
                                        {QStringLiteral("--psm"), QStringLiteral("11")}, &scale))
                          .simplified();
        return expected.match(text).hasMatch();
    };
    if (waitUntil(shows, timeoutMs))
        return text;
    // Reached only on timeout, when text still holds both readings of the last poll. The failure
    // does not stop the test; the caller gets an empty string and goes on.
    ADD_FAILURE() << "the window " << m_desktop.title(window).toStdString() << " never showed "
                  << pattern.toStdString() << "; it shows: " << text.toStdString();
    screenshot(QStringLiteral("missing-text"));
    return {};
}

} // namespace velumo::blackbox
