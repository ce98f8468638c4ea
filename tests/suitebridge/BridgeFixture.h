/*
 * Gives the bridge tests a common base: it loads the library once per test process, makes a new
 * object for each test and offers helpers around it. A test writes a start-up file into its
 * scratch folder, passes the path to startup() and reads the outcome back through projectInfo() or
 * the object itself. The loaded library outlives a test; the object and the folder do not.
 */
#pragma once

#include "platform/SuiteBridgeLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The bridge library loaded from the program folder, a fresh object per test, and a scratch
// folder for start-up files.
class BridgeTest : public ::testing::Test
{
protected:
    static velumo::SuiteBridgeLibrary &library()
    {
        static velumo::SuiteBridgeLibrary lib(QStringLiteral(VELUMO_PROGRAM_DIR));
        return lib;
    }

    void SetUp() override
    {
        ASSERT_TRUE(library().load()) << library().errorString().toStdString();
        object = library().createObject();
        ASSERT_TRUE(object);
        // Drops error information left by an earlier test, since the library is shared.
        library().takeErrorInfo();
    }

    // Writes a start-up file whose lines are given with ' for each double quote.
    QString startupFile(const QString &lines, const QString &name = QStringLiteral("s.cfg"))
    {
        QString text = lines;
        text.replace(u'\'', u'"');
        const QString path = scratch.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }

    hlv::HResult startup(const QString &path, hlv::HVIAction *action = nullptr)
    {
        // Stands in when the caller passes no action, so a null place does not reach the library
        // from here; that case needs a direct call.
        hlv::HVIAction dummy = hlv::hvi_Latest;
        std::int32_t linked = -1;
        const hlv::HResult r = object->ProcessStartup(QStringLiteral("Velumo"), path,
                                                      action ? action : &dummy, &linked);
        // Holds for failed start-ups too: the flag must be overwritten with 0 whatever the result.
        EXPECT_EQ(linked, 0);
        return r;
    }

    struct ProjectInfo
    {
        QString name, hvk, basePath, key, targetKey, toolPath, toolFile, fileType;
    };
    ProjectInfo projectInfo()
    {
        ProjectInfo p;
        EXPECT_EQ(object->GetProjectInfo(&p.name, &p.hvk, &p.basePath, &p.key, &p.targetKey,
                                         &p.toolPath, &p.toolFile, &p.fileType),
                  hlv::S_OK);
        return p;
    }

    QTemporaryDir scratch;
    velumo::SuiteBridgeLibrary::Object object;
};
