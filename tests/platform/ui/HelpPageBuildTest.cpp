/*
 * Runs the CMake script as a child process on sources written to a temporary folder, then judges
 * it by its exit status and the page file it leaves. PageBuild holds one such run: source() fills
 * the source folder, run() starts cmake and page() reads the output back, so they are called in
 * that order.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The build step that puts a language's help page together from its frame and topic fragments:
// what it makes of good sources, and that it refuses faulty ones without touching the page the
// program already has.

namespace {

// The two @ words mark where the contents list and the topics go. "Intro" gives the order checks a
// fixed point ahead of both, and no other @ may appear here, since the finished page is searched
// for leftovers.
const QString frame = QStringLiteral("<html><head><title>T</title></head><body>\n"
                                     "<p>Intro</p>\n@CONTENTS@\n@TOPICS@\n</body></html>\n");

struct PageBuild
{
    // Removed together with the struct, so no sources, page or partial file carry over into
    // another build.
    QTemporaryDir scratch;

    QString sourceDir() const { return scratch.filePath(QStringLiteral("GB")); }
    QString output() const { return scratch.filePath(QStringLiteral("VLMOGB.html")); }

    // A failed open ends only this function, not the calling test. The file is closed on return,
    // so its text is on disk before cmake starts.
    void write(const QString &path, const QString &text) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    void source(const QString &name, const QString &text) const
    {
        write(sourceDir() + QLatin1Char('/') + name, text);
    }

    bool run() const
    {
        QProcess cmake;
        // cmake needs the -D definitions ahead of -P for the script to see them.
        cmake.start(QStringLiteral(VELUMO_CMAKE),
                    {QStringLiteral("-DSOURCE_DIR=") + sourceDir(),
                     QStringLiteral("-DOUTPUT=") + output(), QStringLiteral("-P"),
                     QStringLiteral(VELUMO_SOURCE_DIR "/cmake/BuildHelpPage.cmake")});
        // False also covers a cmake that could not start or took over a minute. The exit code
        // means something only after a normal exit, hence the order.
        return cmake.waitForFinished(60000) && cmake.exitStatus() == QProcess::NormalExit
               && cmake.exitCode() == 0;
    }

    QString page() const
    {
        QFile file(output());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

TEST(HelpPageBuild, TopicsFollowTheirIdsBehindTheContentsListAndKeepTheirText)
{
    PageBuild build;
    ASSERT_TRUE(build.scratch.isValid());
    build.source(QStringLiteral("page.html"), frame);
    build.source(QStringLiteral("4000.html"),
                 QStringLiteral("<h2 id=\"h4000\">Monitor</h2>\n<p>Reads; then waits.</p>\n"));
    // Written after 4000.html though its id is lower, so the order on the page can't come from the
    // order of writing. The leading zeros of the name are not part of the id: 0030 goes with h30.
    build.source(QStringLiteral("0030.html"),
                 QStringLiteral("<h2 id=\"h30\">About</h2>\n<p>C:\\Data &amp; more</p>\n"));
    ASSERT_TRUE(build.run());

    const QString page = build.page();
    const qsizetype about = page.indexOf(QStringLiteral("<h2 id=\"h30\">"));
    const qsizetype monitor = page.indexOf(QStringLiteral("<h2 id=\"h4000\">"));
    const qsizetype aboutLink = page.indexOf(QStringLiteral("<a href=\"#h30\">About</a>"));
    const qsizetype monitorLink = page.indexOf(QStringLiteral("<a href=\"#h4000\">Monitor</a>"));
    // indexOf gives -1 for a missing piece, so this chain of comparisons also proves that both
    // links and both headings were found.
    EXPECT_GT(aboutLink, page.indexOf(QStringLiteral("Intro")));
    EXPECT_GT(monitorLink, aboutLink);
    EXPECT_GT(about, monitorLink);
    EXPECT_GT(monitor, about);
    // Semicolons and backslashes are where list and escape handling would lose them.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Reads; then waits.</p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p>C:\\Data &amp; more</p>")));
    EXPECT_FALSE(page.contains(QLatin1Char('@')));
}

TEST(HelpPageBuild, FaultySourcesAreRefusedAndTheOldPageStays)
{
    // Each case has a single fault; in the first, 0030.html calls for the id h30 but its heading
    // says h31.
    const std::vector<std::pair<const char *, std::vector<std::pair<QString, QString>>>> cases = {
            {"heading id other than the file's",
             {{"page.html", frame}, {"0030.html", "<h2 id=\"h31\">About</h2>"}}},
            {"text before the heading",
             {{"page.html", frame}, {"0030.html", "<p>x</p><h2 id=\"h30\">About</h2>"}}},
            {"heading without text", {{"page.html", frame}, {"0030.html", "<h2 id=\"h30\"></h2>"}}},
            {"frame without a place for the topics",
             {{"page.html", "<html>@CONTENTS@</html>"}, {"0030.html", "<h2 id=\"h30\">A</h2>"}}},
            {"no topic", {{"page.html", frame}}},
            {"no frame", {{"0030.html", "<h2 id=\"h30\">About</h2>"}}},
    };
    for (const auto &[what, sources] : cases) {
        SCOPED_TRACE(what);
        PageBuild build;
        ASSERT_TRUE(build.scratch.isValid());
        for (const auto &[name, text] : sources)
            build.source(name, text);
        // Stands in for the page of an earlier build, which a refused run has to leave as it was.
        build.write(build.output(), QStringLiteral("old page"));
        EXPECT_FALSE(build.run());
        EXPECT_EQ(build.page(), QStringLiteral("old page"));
        EXPECT_FALSE(QFile::exists(build.output() + QStringLiteral(".partial")));
    }
}
