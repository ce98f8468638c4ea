// Plays the tool suite: writes a start-up file, starts the program with it and watches, through
// the communications project the program keeps in its temporary folder, that the suite's PLCs
// and unit are taken up.
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "platform/Registry.h"
#include "platform/SettingsStore.h"
#include "platform/middleware/CommsProjectFile.h"
#include "project/TreeClass.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velumo::testing {
namespace {

// Each test gets its own temporary folder: SetUp fills in the settings, startupFile writes the
// suite's file, start launches the program on it, and entriesWhen polls what the program writes.
class SuitePeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // start() hands "config" and "tmp" to the program through its environment; "work" holds
        // the files a test writes itself.
        for (const char *folder : {"config", "tmp", "work"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QLatin1String(folder)));
        // The program's settings for this run: no welcome window, English.
        SettingsStore::setFolder(path("config"));
        Registry settings;
        settings.setRoot(Registry::HKCurrentUser);
        settings.setPath(QStringLiteral("SOFTWARE\\Quelm\\Velumo v2"));
        settings.SetValue(QStringLiteral("TutorialFlag"), Registry::TypeString,
                          QStringLiteral("0"));
        settings.SetValue(QStringLiteral("Language"), Registry::TypeString, QStringLiteral("GB"));
        SettingsStore::setFolder(QString());
    }
    void TearDown() override
    {
        // The tests leave the program running. Waiting after the kill makes sure it has ended
        // before the temporary folder is removed with the fixture.
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
    QString path(const char *folder) const { return home.path() + u'/' + QLatin1String(folder); }

    QString startupFile(const QString &text)
    {
        // The blank in the name is deliberate: it tests that the program copes with such a path,
        // quoted in one test and bare in the other.
        const QString name = path("work") + QStringLiteral("/suite start.cfg");
        // The file is closed, and so flushed, when this local object goes out of scope, before the
        // caller starts the program.
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toLatin1());
        return name;
    }
    void start(const QStringList &arguments)
    {
        // Starting from the system environment keeps what the program needs to run; the entries
        // below redirect only its display, settings, data and temporary files.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("config"));
        env.insert(QStringLiteral("TMPDIR"), path("tmp"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(VELUMO_PROGRAM), arguments);
        // A failed ASSERT leaves only this helper, not the test. entriesWhen then finds no running
        // program and returns an empty list at once.
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    }
    // The PLC entries of the program's communications project once `done` holds for them
    // (or what there was after 30 s).
    QList<PlcEntry> entriesWhen(const std::function<bool(const QList<PlcEntry> &)> &done)
    {
        QList<PlcEntry> entries;
        QElapsedTimer clock;
        clock.start();
        // A program that ends early stops the wait, so a crash does not cost the full 30 seconds.
        while (clock.elapsed() < 30000 && program.state() == QProcess::Running) {
            const QStringList files = QDir(path("tmp")).entryList({QStringLiteral("*.rlx")});
            for (const QString &file : files) {
                if (const auto read = CommsProjectFile::read(path("tmp") + u'/' + file)) {
                    // The last list read is kept even when the condition fails, so after a
                    // time-out the test's comparisons show what was really there.
                    entries = *read;
                    if (done(entries))
                        return entries;
                }
            }
            // Unlike a plain sleep, qWait processes events, which lets QProcess notice that the
            // program has ended.
            QTest::qWait(100);
        }
        return entries;
    }
    static QString device(const QList<PlcEntry> &entries, const char *name)
    {
        // The first entry of that name wins. A missing entry and one with an empty configuration
        // both give an empty text.
        for (const PlcEntry &e : entries)
            if (e.name == name)
                return QString::fromLatin1(e.device);
        return {};
    }

    QTemporaryDir home;
    QProcess program;
};

TEST_F(SuitePeer, ANewSuiteProjectGetsTheRelayAndTargetPLCsAndTheTargetUnit)
{
    const QString cfg = startupFile(
            QStringLiteral("[RelayPLC]\r\nName:=\"Gate\"\r\n"
                           "Config:=\"[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;\"\r\n"
                           "[TargetCompo]\r\nName:=\"Cell\"\r\n"
                           "Config:=\"[DEV]DEV:RN700;CPU:CPU02;[NET]NET:TREKOS;TMO:3000;\"\r\n"
                           "ModelName:=\"RN700-MV481\"\r\n"
                           "[TargetSIOU]\r\nName:=\"Axis\"\r\nUnitNumber:=\"3\"\r\n"));
    // The suite quotes a path with a blank in it.
    start({u'"' + cfg + u'"'});
    // Waiting for the new time-out, not just for the entry, avoids taking a list in which Cell
    // still has the 3000 from the start-up file.
    const QList<PlcEntry> entries = entriesWhen([](const QList<PlcEntry> &e) {
        return device(e, "Cell").contains(QStringLiteral("TMO:10000"));
    });
    EXPECT_EQ(device(entries, "Gate"),
              QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;"));
    // The target unit's time-out went into its PLC's configuration.
    EXPECT_EQ(device(entries, "Cell"),
              QStringLiteral("[DEV]DEV:RN700;CPU:CPU02;[NET]NET:TREKOS;TMO:10000;"));
    EXPECT_EQ(program.state(), QProcess::Running) << "the program stays up with its project";
}

TEST_F(SuitePeer, TheToolFileTheSuiteNamesIsOpened)
{
    // Press exists only in this saved project, while the start-up file names the PLC Cell. An
    // entry for Press therefore shows that the tool file was opened.
    TreeClass project;
    project.ProjFile = path("work") + QStringLiteral("/Line 3.mci");
    project.ProjTitle = QStringLiteral("Line 3");
    auto plc = std::make_shared<clsPLC>();
    plc->PLCid = 1;
    // The stored texts carry a four-letter tag in front: the title "PLCtPress" is expected in the
    // communications project as "Press".
    plc->PLCname = QStringLiteral("PLCnRN700-CPU01");
    plc->PLCtitle = QStringLiteral("PLCtPress");
    auto unit = std::make_shared<MCClass>();
    unit->MCid = 1;
    unit->setName(QStringLiteral("RN700-MV481"));
    unit->MCName = QStringLiteral("McNaRN700-MV481");
    unit->MCTitle = QStringLiteral("McTiSpindle");
    unit->MCUnitNumber = QStringLiteral("McUn01");
    plc->colMCunit.Add(unit, QStringLiteral("1"));
    project.colPLCs().Add(plc, QStringLiteral("1"));
    project.PLCCount = 1;
    project.MCCount = 1;
    project.ReDimArray1();
    project.growTables();
    // The configuration stored here is the text the final check looks for at the start of the
    // Press entry.
    project.UpdateCorvaneArray(3, 1, QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;"));
    ASSERT_TRUE(project.SaveProject());

    const QString cfg = startupFile(QStringLiteral("[TargetCompo]\nName:=\"Cell\"\n"
                                                   "Config:=\"[DEV]DEV:RN700;\"\n[Project]\n"
                                                   "Name:=\"Line 4\"\nFilePath:=\"%1\"\n"
                                                   "FileName:=\"Line 3.mci\"\nFileType:=\"Open\"\n")
                                            .arg(path("work")));
    // No shell is involved, so the path arrives as one argument despite its blank.
    start({cfg});
    // The project's PLC is made known to the link as the project opens.
    const QList<PlcEntry> entries
            = entriesWhen([](const QList<PlcEntry> &e) { return !device(e, "Press").isEmpty(); });
    // Only the beginning is compared, which leaves room for further settings after the stored
    // ones.
    EXPECT_TRUE(device(entries, "Press").startsWith(QStringLiteral("[DEV]DEV:RN700;CPU:CPU01;")))
            << device(entries, "Press").toStdString();
}

} // namespace
} // namespace velumo::testing
