#pragma once

#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "platform/Registry.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velumo::testing {

// A fresh run of the program: an empty settings store, an empty program folder, every
// program-wide value as before start-up and no event log yet.
class CoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        ASSERT_TRUE(m_program.isValid());
        SettingsStore::setFolder(m_config.path());
        newRun();
    }
    void TearDown() override
    {
        newRun();
        SettingsStore::setFolder(QString());
    }

    // Forgets everything held in memory, as the next start of the program does.
    void newRun()
    {
        Trnx::values() = Trnx::ProgramValues{};
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        Trnx::values().sProgramFolder = programFolder();
        Trnx::setLanguageOffset(0);
        Trnx::ResetEventLog();
    }

    QString programFolder() const { return m_program.path() + u'/'; }
    void addProgramFile(const QString &name, const QByteArray &content = {})
    {
        QFile file(programFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static Registry key(const QString &path = QStringLiteral("SOFTWARE\\Quelm\\Velumo v2"),
                        quint32 root = Registry::HKCurrentUser)
    {
        Registry reg;
        reg.setRoot(root);
        reg.setPath(path);
        return reg;
    }
    static void store(const QString &name, const QString &text)
    {
        key().SetValue(name, Registry::TypeString, text);
    }
    static QString stored(const QString &name)
    {
        qint32 type = Registry::TypeString;
        return key().GetValue(name, type);
    }

    QTemporaryDir m_config;
    QTemporaryDir m_program;
};

} // namespace velumo::testing
