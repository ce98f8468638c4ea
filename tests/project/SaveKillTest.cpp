#include "ProjectFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace velumo;
using namespace velumo::testing;

namespace {

using SaveKill = ProjectFixture;

// A save killed at any point leaves a whole project file: the old one or the new one, never a
// part of either.
TEST_F(SaveKill, AKilledSaveLeavesAWholeFile)
{
    const QString file = path("killed.mci");
    QRandomGenerator random(20261216);
    int trials = 0;
    for (; trials < 100; ++trials) {
        QProcess helper;
        helper.setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        helper.setProcessEnvironment(environment);
        helper.start(QStringLiteral(PROJECT_SAVE_HELPER), {file, path("temp") + QLatin1Char('/')});
        ASSERT_TRUE(helper.waitForStarted());
        // Killed at a random point after its first save, while it saves again and again.
        ASSERT_TRUE(helper.waitForReadyRead(60000)) << "trial " << trials;
        QThread::msleep(random.bounded(0, 60));
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished());
        ASSERT_NE(helper.exitStatus(), QProcess::NormalExit) << "the helper stopped by itself";
        const QStringList saved = lines(file);
        ASSERT_GE(saved.size(), 6) << "trial " << trials;
        EXPECT_TRUE(saved[4].startsWith(QLatin1String("TitlRound "))) << "trial " << trials;
        EXPECT_EQ(saved.last(), QStringLiteral("Eopl")) << "trial " << trials;
        EXPECT_TRUE(bytes(file).endsWith("Eopl\r\n")) << "trial " << trials;
        EXPECT_EQ(saved.size(), 5 + 2 + 8 + 6 + 4 * 4003 + 1 + 1) << "trial " << trials;
    }
    EXPECT_EQ(trials, 100);
}

} // namespace
