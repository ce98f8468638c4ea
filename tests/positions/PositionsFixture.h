/*
 * Supplies what the position tests share: a grid without a window, and a fixture that points the
 * program's global state at a temporary folder. SetUp resets the program values and the event log
 * and installs the scripted prompts; TearDown undoes this, so that no test sees another's state. A
 * derived fixture with its own SetUp or TearDown has to call these too. Tests write input files
 * into the folder, run the code and then read back files, messages or log texts.
 */
#pragma once

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "positions/PositionGrid.h"
#include "positions/clsPosData.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace velumo::testing {

// The editor grid as a table of cell texts; cells not set are empty.
class TableGrid : public PositionGrid
{
public:
    bool visible = true;
    std::map<std::pair<int, int>, QString> cells;

    bool isVisible() const override { return visible; }
    QString cellText(int row, int column) const override
    {
        // Looked up with find, since the method is const and reading a cell must not create it.
        const auto found = cells.find({row, column});
        return found == cells.end() ? QString() : found->second;
    }
    void set(int address, const QString &value, const QString &label = {})
    {
        // Row 0 and column 0 hold no position data, so address 5 has its value in cell (6, 1) and
        // its label in (6, 2).
        cells[{address + 1, 1}] = value;
        cells[{address + 1, 2}] = label;
    }
};

// A temporary folder for files and the event log, the user scripted, messages on.
class PositionsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setLanguageOffset(0);
        // Reset as a whole before single values are set, or the reset would wipe them.
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::values().sProgramFolder = folder.path() + u'/';
        Trnx::values().LogEntries = 500;
        Trnx::values().bShowMessages = true;
        Trnx::ResetEventLog();
        setPrompts(&prompts);
        // The tables' files lie in their project's folder, where a plain save writes them.
        Trnx::projectFlags().g_sProjFile = path(QStringLiteral("project.mci"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(prompts.allAnswersUsed());
        // The prompts object is a member of the fixture, so the global pointer must be dropped
        // before it is destroyed.
        setPrompts(nullptr);
        Trnx::ResetEventLog();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        // A missing file and an empty one both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The event-log texts written so far, without their time stamps.
    QStringList logTexts() const
    {
        // The log is written out first, because the texts are read from the file.
        if (!Trnx::WriteEventLog())
            return {};
        QStringList texts;
        const QByteArray log = [this] {
            QFile file(folder.filePath(QStringLiteral("VLMO.LOG")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        for (QByteArray line : log.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            // The first 18 characters are the time stamp. Lines no longer than that carry no text,
            // such as the empty piece after the last line break.
            if (line.size() > 18)
                texts.append(QString::fromLatin1(line.mid(18)));
        }
        return texts;
    }

    QTemporaryDir folder;
    ScriptedPrompts prompts;
};

} // namespace velumo::testing
