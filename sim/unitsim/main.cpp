// velumo-unitsim: the MC units of one PLC, served over UDP on the loopback interface, for the
// tool and its tests to talk to.
#include "sim/ControlScript.h"
#include "sim/SerialServer.h"
#include "sim/SimulatorControl.h"
#include "sim/SimulatorServer.h"
#include "sim/UnitSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace velumo::sim;

namespace {

// Start-up problems end here: the text goes to stderr and main returns the 2 it gets back, so the
// process exits with status 2 before it has printed the listening line.
int fail(const QString &message)
{
    QTextStream(stderr) << "velumo-unitsim: " << message << Qt::endl;
    return 2;
}

} // namespace

// The start-up order matters: units are added first, then the immediate commands run, then the
// delayed ones are scheduled, and only then do the servers open. A client that reaches the port
// therefore finds the units and start-up faults already in place.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velumo-unitsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Simulates the MC units of one PLC over UDP on 127.0.0.1. Give each unit as\n"
            "--unit N --model NAME, in pairs. Faults and control commands (as in the control\n"
            "frames) may be given at start-up."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("UDP port (default 47300; 0 picks a free one)."),
                                  QStringLiteral("N"), QStringLiteral("47300"));
    const QCommandLineOption unit(QStringLiteral("unit"), QStringLiteral("Unit number, 0 to 15."),
                                  QStringLiteral("N"));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Model of the unit before it: ")
                                           + UnitModel::names().join(QStringLiteral(", ")),
                                   QStringLiteral("NAME"));
    const QCommandLineOption state(
            QStringLiteral("state"),
            QStringLiteral("Folder for the units' flash images: the parameters as soon as "
                           "written, positions and programs once written to flash (on RN700 "
                           "units at once). A power cycle keeps what is there."),
            QStringLiteral("DIR"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("A fault, e.g. \"drop code=0201 times=1\"."),
                                   QStringLiteral("RULE"));
    const QCommandLineOption control(QStringLiteral("control"),
                                     QStringLiteral("A control command run at start-up."),
                                     QStringLiteral("COMMAND"));
    const QCommandLineOption serial(
            QStringLiteral("serial"),
            QStringLiteral("Also serve the frames back to back on a serial line: a device path "
                           "(e.g. /dev/pts/3), or \"pty\" to make a pseudo-terminal pair whose "
                           "other end is printed."),
            QStringLiteral("PATH"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Baud rate of the serial line (default 9600)."),
                                  QStringLiteral("N"), QStringLiteral("9600"));
    const QCommandLineOption scenario(
            QStringLiteral("control-file"),
            QStringLiteral("A file of control commands, one a line (# comments); \"after MS "
                           "COMMAND\" runs a command that long after start-up."),
            QStringLiteral("FILE"));
    parser.addOptions({port, unit, model, state, fault, control, serial, baud, scenario});
    // process() deals with --help and with unknown options by itself and ends the program there,
    // so the code below sees only a command line that parsed.
    parser.process(app);

    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // The upper bound protects the cast to quint16 further down: 65536 would wrap to 0, which asks
    // for a free port. Text that is not a number fails through portOk.
    if (!portOk || portNumber > 65535)
        return fail(QStringLiteral("bad port \"%1\"").arg(parser.value(port)));
    const QStringList units = parser.values(unit);
    const QStringList models = parser.values(model);
    // Units and models are matched by position, the first --unit with the first --model and so on.
    // Equal counts are thus a precondition of the loop below, which indexes both lists with the
    // same i.
    if (units.isEmpty() || units.size() != models.size())
        return fail(QStringLiteral("give each unit as --unit N --model NAME"));

    QString stateDir;
    if (parser.isSet(state)) {
        stateDir = parser.value(state);
        // mkpath also makes missing parent folders and succeeds when the folder is already there,
        // so a second run can use the same folder.
        if (!QDir().mkpath(stateDir))
            return fail(QStringLiteral("cannot make the state folder \"%1\"").arg(stateDir));
    }
    UnitSimulator simulator(stateDir);
    for (qsizetype i = 0; i < units.size(); ++i) {
        bool numberOk = false;
        // toInt only proves that the text is a number. Whether number and model are acceptable is
        // left to addUnit, which hands back a problem text when it refuses, and that text goes out
        // as it is.
        const int number = units[i].toInt(&numberOk);
        if (!numberOk)
            return fail(QStringLiteral("bad unit number \"%1\"").arg(units[i]));
        if (auto problem = simulator.addUnit(number, models[i]))
            return fail(*problem);
    }
    // Immediate commands run in this order: faults, then --control values, then the undelayed
    // lines of the control files, wherever the options stood on the command line. A rule such as
    // "drop code=0201 times=1" becomes the command "fault drop code=0201 times=1".
    QStringList commands;
    for (const QString &rule : parser.values(fault))
        commands << QStringLiteral("fault ") + rule;
    commands << parser.values(control);
    QList<ScriptLine> later;
    for (const QString &path : parser.values(scenario)) {
        QFile file(path);
        // A scenario is a short text; anything much larger is not one.
        if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
            return fail(QStringLiteral("cannot read the control file \"%1\"").arg(path));
        // The result holds either a problem text or the parsed lines. The text is tested for
        // first, because std::get for the list would throw if the other alternative were held.
        auto parsed = parseControlScript(file.readAll());
        if (const auto *problem = std::get_if<QString>(&parsed))
            return fail(path + QStringLiteral(", ") + *problem);
        for (const ScriptLine &line : std::get<QList<ScriptLine>>(parsed)) {
            // A delay of 0 counts as no delay, so such a line joins the immediate commands and can
            // stop the start-up if it fails.
            if (line.afterMs > 0)
                later.append(line);
            else
                commands << line.command;
        }
    }
    for (const QString &command : std::as_const(commands)) {
        const QString answer = runControl(simulator, command);
        // Any answer that does not begin with "OK" ends the program, so a mistyped fault cannot
        // leave the simulator running without it.
        if (!answer.startsWith(QStringLiteral("OK")))
            return fail(QStringLiteral("\"%1\": %2").arg(command, answer));
    }
    for (const ScriptLine &line : std::as_const(later)) {
        // The delay counts from here, but the timer can fire only once app.exec() runs. The line
        // is captured by copy, as the lambda runs after this loop has ended; the simulator is
        // captured by reference, which holds because it lives in main until exec() returns. A
        // failure at that point is only reported and the simulator goes on.
        QTimer::singleShot(int(line.afterMs), &app, [&simulator, line] {
            const QString answer = runControl(simulator, line.command);
            if (!answer.startsWith(QStringLiteral("OK")))
                QTextStream(stderr) << "velumo-unitsim: line " << line.lineNumber << ", \""
                                    << line.command << "\": " << answer << Qt::endl;
        });
    }

    SimulatorServer server(simulator);
    if (!server.listen(quint16(portNumber)))
        return fail(QStringLiteral("cannot listen on port %1: %2")
                            .arg(portNumber)
                            .arg(server.errorString()));
    SerialServer serialServer(simulator);
    if (parser.isSet(serial)) {
        const QString path = parser.value(serial);
        // "pty" is a reserved word here and not a path. The baud rate is used for a real device
        // alone.
        const bool opened = path == u"pty"
                                    ? serialServer.openPseudoTerminal()
                                    : serialServer.openDevice(path, parser.value(baud).toInt());
        if (!opened)
            return fail(serialServer.errorString());
    }
    // Whoever started us reads the port from this line, and the serial line from the next.
    std::printf("velumo-unitsim listening on 127.0.0.1:%u\n", unsigned(server.port()));
    if (parser.isSet(serial))
        std::printf("velumo-unitsim serial on %s\n", qPrintable(serialServer.devicePath()));
    // Output to a pipe is buffered in full, so without this flush a program waiting for the port
    // line would get nothing while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
