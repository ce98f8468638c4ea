#include "mainwindow/SuiteLink.h"

#include "platform/StringTable.h"

#include <QDir>
#include <QFileInfo>

SuiteLink::SuiteLink(const QString &programFolder)
    : m_library(programFolder)
{}

bool SuiteLink::newObject()
{
    m_object.reset();
    if (!m_library.isLoaded() && !m_library.load()) {
        m_lastError = hlv::E_FAIL;
        m_lastErrorText = m_library.errorString();
        return false;
    }
    m_object = m_library.createObject();
    if (!m_object) {
        m_lastError = hlv::E_FAIL;
        m_lastErrorText.clear();
    }
    return bool(m_object);
}

hlv::HResult SuiteLink::note(hlv::HResult result)
{
    if (hlv::failed(result)) {
        m_lastError = result;
        const std::optional<hlv::ErrorInfo> info = m_library.takeErrorInfo();
        m_lastErrorText = info ? info->description : QString();
    }
    return result;
}

QString SuiteLink::failureReport() const
{
    return QStringLiteral("Halvon: ") + velumo::LoadResString(785) + QStringLiteral(": ")
           + QString::number(qint32(m_lastError)) + QStringLiteral(": ") + m_lastErrorText;
}

QString SuiteLink::toolFile() const
{
    QString folder = ToolBasePath;
    // The suite writes its folders with either separator; one is added when none ends it.
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'/';
    const QString file = folder + ToolFileName;
    // The suite ends its folders with a backslash; where only the other separator names the
    // file on this system, that name is the one.
    if (!QFileInfo::exists(file)) {
        QString slashed = file;
        slashed.replace(u'\\', u'/');
        slashed = QDir::cleanPath(slashed);
        if (QFileInfo::exists(slashed))
            return slashed;
    }
    return file;
}
