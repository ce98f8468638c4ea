// A job's program exported to a file of its own, chosen by its place in the job.
#include "scripts/clsJobs.h"

#include "gcode/clsGCodeProgram.h"
#include "platform/TextFile.h"
#include "scripts/UnitDocumentAdapters.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

TEST(JobExport, AProgramIsChosenByItsPlaceAndOnlyByANumber)
{
    velumo::testing::ScriptedPrompts prompts;
    QTemporaryDir dir;
    clsJobs job;
    for (const char *title : {"First", "Second"}) {
        auto program = std::make_unique<clsGCodeProgram>();
        program->sTitle = QLatin1String(title);
        program->sGCodeTextLine = QStringList{QStringLiteral("N000 P001 XY")};
        // The key is the count before the add plus one, so First is stored under "1" and Second
        // under "2".
        job.colMCPrograms.Add(std::make_shared<ProgramDocument>(std::move(program)),
                              QString::number(job.colMCPrograms.Count() + 1));
    }
    // With two programs the places run from 1 to 2, so "0" and "3" lie just outside them, while
    // "x" and the empty text are no numbers.
    for (const char *place : {"x", "", "0", "3"})
        EXPECT_FALSE(job.ExportProgram(QLatin1String(place))) << place;
    // A bad place is refused before the export asks for a file name.
    EXPECT_TRUE(prompts.asked().empty());

    const QString file = dir.filePath(QStringLiteral("second.mcp"));
    // The answer has to be queued before the export, which asks for its target file during the
    // call.
    prompts.answerFile(file, 1);
    EXPECT_TRUE(job.ExportProgram(QStringLiteral("2")));
    const auto lines = TextFile::readLines(file, CodePage::Windows1252);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->contains(QStringLiteral("TitlSecond")));
}

} // namespace
