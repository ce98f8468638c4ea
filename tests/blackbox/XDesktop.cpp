#include "tests/blackbox/XDesktop.h"

#include "tests/support/EndWithParent.h"
#include "tests/support/XvfbOptions.h"

#include <QColorSpace>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace velumo::blackbox {

using velumo::test::endWithParent;

namespace {

void finish(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// Whether a program that did not come up in time still runs, or how it ended.
QString howItStands(QProcess &process)
{
    process.waitForFinished(0);
    if (process.state() != QProcess::NotRunning)
        return QStringLiteral("it still runs");
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("it could not be run");
    return process.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("it ended through a signal")
                   : QStringLiteral("it ended with exit code %1").arg(process.exitCode());
}

} // namespace

XDesktop::XDesktop() = default;

XDesktop::~XDesktop()
{
    stop();
}

bool XDesktop::start(const QString &home)
{
    if (startServer() && startWindowManager(home))
        return true;
    stop();
    return false;
}

bool XDesktop::startServer()
{
    m_server = std::make_unique<QProcess>();
    endWithParent(*m_server);
    m_server->setStandardErrorFile(QProcess::nullDevice());
    // The server writes its display number and a line end on the given descriptor once it
    // accepts clients.
    QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1")};
    for (const char *option : velumo::test::XvfbOptions)
        arguments << QLatin1String(option);
    m_server->start(QStringLiteral("Xvfb"), arguments);
    QByteArray number;
    const QDeadlineTimer deadline(StepWaitMs);
    while (!number.contains('\n') && !deadline.hasExpired()
           && m_server->state() != QProcess::NotRunning) {
        m_server->waitForReadyRead(PollMs);
        number += m_server->readAllStandardOutput();
    }
    number = number.trimmed();
    if (!number.isEmpty() && m_server->state() == QProcess::Running) {
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
        return true;
    }
    m_error = QStringLiteral("Xvfb did not start: waited %1 s for it to name its display, %2 "
                             "(is the xvfb package installed? bash tools/setup.sh)")
                      .arg(StepWaitMs / 1000)
                      .arg(howItStands(*m_server));
    return false;
}

bool XDesktop::startWindowManager(const QString &home)
{
    m_windowManager = std::make_unique<QProcess>();
    endWithParent(*m_windowManager);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager->setProcessEnvironment(environment);
    // Both outputs into one file: openbox writes its messages (why it ends among them) to its
    // standard output. A file, as a pipe nobody reads could stop the window manager once full.
    m_windowManager->setProcessChannelMode(QProcess::MergedChannels);
    if (m_windowManagerOutput.open())
        m_windowManager->setStandardOutputFile(m_windowManagerOutput.fileName());
    else
        m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (waitForWindowManager())
        return true;
    m_windowManager->waitForFinished(0);
    // From the start: the file outlives an earlier start of this desktop.
    m_windowManagerOutput.seek(0);
    const QByteArray said = m_windowManagerOutput.readAll().trimmed();
    m_error = QStringLiteral("openbox did not start: waited %1 s for it to name its check "
                             "window on the root window (_NET_SUPPORTING_WM_CHECK), %2%3 "
                             "(is the openbox package installed? bash tools/setup.sh)")
                      .arg(StepWaitMs / 1000)
                      .arg(howItStands(*m_windowManager),
                           said.isEmpty()
                                   ? QString()
                                   : QStringLiteral("; it said: ") + QString::fromLocal8Bit(said));
    return false;
}

bool XDesktop::waitForWindowManager()
{
    const QDeadlineTimer deadline(StepWaitMs);
    while (!deadline.hasExpired()) {
        // A window manager that has taken the screen names its check window on the root.
        const ToolRun run
                = tool(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (run.ok && run.output.contains("window id"))
            return true;
        // The wait between two looks also sees the window manager end.
        if (m_windowManager->waitForFinished(PollMs))
            return false;
    }
    return false;
}

void XDesktop::stop()
{
    if (m_windowManager)
        finish(*m_windowManager);
    if (m_server)
        finish(*m_server);
    m_windowManager.reset();
    m_server.reset();
}

ToolRun XDesktop::tool(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    QProcess process;
    endWithParent(process);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // The OCR tool reads one small picture at a time: its worker threads would only fight over
    // the cores the other tests use.
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs)) {
        finish(process);
        run.errors = program.toUtf8() + " did not finish in time";
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

QList<WindowId> XDesktop::windows(const QString &titlePattern) const
{
    const ToolRun search = tool(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral(".")});
    QList<WindowId> ids;
    for (const QByteArray &line : search.output.split('\n')) {
        if (!line.trimmed().isEmpty())
            ids << line.trimmed().toULongLong();
    }
    if (ids.isEmpty())
        return {};
    // One run names them all.
    QStringList naming;
    for (WindowId id : ids)
        naming << QStringLiteral("getwindowname") << QString::number(id);
    const QStringList titles
            = QString::fromUtf8(tool(QStringLiteral("xdotool"), naming).output).split(u'\n');
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(titlePattern));
    QList<WindowId> found;
    for (qsizetype i = 0; i < ids.size() && i < titles.size(); ++i) {
        if (pattern.match(titles[i]).hasMatch())
            found << ids[i];
    }
    return found;
}

QString XDesktop::title(WindowId window) const
{
    const ToolRun run = tool(QStringLiteral("xdotool"),
                             {QStringLiteral("getwindowname"), QString::number(window)});
    return run.ok ? QString::fromUtf8(run.output).trimmed() : QString();
}

QRect XDesktop::geometry(WindowId window) const
{
    // xwininfo gives the client area's place on the screen, the window manager's frame aside.
    const ToolRun run
            = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!run.ok)
        return {};
    auto field = [&](const char *name) {
        const qsizetype at = run.output.indexOf(name);
        if (at < 0)
            return -1;
        const qsizetype end = run.output.indexOf('\n', at);
        return run.output.mid(at + qsizetype(qstrlen(name)), end - at - qsizetype(qstrlen(name)))
                .trimmed()
                .toInt();
    };
    return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                 field("Height:"));
}

WindowId XDesktop::activeWindow() const
{
    const ToolRun run = tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    return run.ok ? run.output.trimmed().toULongLong() : 0;
}

bool XDesktop::visible(WindowId window) const
{
    const ToolRun run
            = tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    return run.ok && run.output.contains("IsViewable");
}

bool XDesktop::activate(WindowId window) const
{
    const QDeadlineTimer deadline(StepWaitMs);
    while (!deadline.hasExpired()) {
        if (activeWindow() == window)
            return true;
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("windowactivate"), QString::number(window)});
        QThread::msleep(PollMs);
    }
    return false;
}

bool XDesktop::keys(const QString &keys) const
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                          QStringLiteral("--delay"), QStringLiteral("40")};
    arguments += keys.split(u' ', Qt::SkipEmptyParts);
    return tool(QStringLiteral("xdotool"), arguments).ok;
}

bool XDesktop::type(const QString &text) const
{
    return tool(QStringLiteral("xdotool"),
                {QStringLiteral("type"), QStringLiteral("--clearmodifiers"),
                 QStringLiteral("--delay"), QStringLiteral("15"), QStringLiteral("--"), text},
                30000)
            .ok;
}

bool XDesktop::click(const QPoint &at, bool doubleClick) const
{
    // The pointer comes from a pixel beside the point: a pointer that has not moved since a
    // dialog over it closed has its clicks kept from the window below by the server.
    const auto moveTo = [](const QPoint &point) {
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                           QString::number(point.x()), QString::number(point.y())};
    };
    return tool(QStringLiteral("xdotool"),
                moveTo(at + QPoint(1, 0)) + moveTo(at)
                        + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                      doubleClick ? QStringLiteral("2") : QStringLiteral("1"),
                                      QStringLiteral("1")})
            .ok;
}

QImage XDesktop::screen() const
{
    const ToolRun run
            = tool(QStringLiteral("import"),
                   {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    QImage picture = run.ok ? QImage::fromData(run.output, "PNG") : QImage();
    // The screen's pixels as they are: a picture made of parts of it, or a grey copy for the OCR
    // tool, would otherwise carry a colour profile that does not fit it.
    picture.setColorSpace(QColorSpace());
    return picture;
}

QString XDesktop::clipboard() const
{
    const ToolRun run = tool(
            QStringLiteral("xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
            5000);
    return run.ok ? QString::fromUtf8(run.output) : QString();
}

} // namespace velumo::blackbox
