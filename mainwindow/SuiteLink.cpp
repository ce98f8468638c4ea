/*
 * Holds the bridge object and the last failure for the questions put to the tool suite, and shapes
 * the suite's texts for this program. A caller gets an object from newObject(), passes call
 * results through note(), and can ask for failureReport() at the end. The free functions work on
 * their arguments alone.
 */
#include "mainwindow/SuiteLink.h"

#include "platform/StringTable.h"

#include <QDir>
#include <QFileInfo>

QString suiteUnitModel(const QString &modelName)
{
    // MV281 is looked for first, so it wins over MV481 wherever the two stand; "x-mv481B" becomes
    // "x-MV481".
    for (const QLatin1String series : {QLatin1String("MV281"), QLatin1String("MV481")}) {
        const qsizetype at = modelName.indexOf(series, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return modelName.left(at) + series;
    }
    return modelName;
}

QString suiteUnitNumberText(qint32 number)
{
    return number < 10 ? u'0' + QString::number(number) : QString::number(number);
}

std::optional<QString> withUnitTimeout(const QString &config)
{
    const QString timeout = QStringLiteral("TMO:10000");
    const qsizetype tmo = config.indexOf(u"TMO:", 0, Qt::CaseInsensitive);
    // In "FRAME:1;TMO:5000;X:2" the entry starts at 8 and its semicolon is at 16, giving
    // "FRAME:1;TMO:10000;X:2". Without a semicolon the entry runs to the end of the text.
    if (tmo >= 0) {
        const qsizetype end = config.indexOf(u';', tmo);
        return config.left(tmo) + timeout + (end < 0 ? QString() : config.mid(end));
    }
    const qsizetype frame = config.indexOf(u"FRAME:", 0, Qt::CaseInsensitive);
    if (frame >= 2)
        return config.left(frame) + timeout + u';' + config.mid(frame);
    return std::nullopt;
}

SuiteLink::SuiteLink(const QString &programFolder)
    : m_library(programFolder)
{}

bool SuiteLink::newObject()
{
    // The old object goes before anything can fail, so object() is null after a false return.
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
    // A success leaves an earlier failure standing, so a run of calls can be noted and reported
    // once. A failure without bridge text empties the old text, which belonged to another number.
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

SuiteTargetData SuiteLink::targetData(bool linked) const
{
    return {linked, sTargetDeviceName, sSIOUName, sSIOUModelName, lSIOUUnitNumber};
}
