/*
 * Turns the text of a suite start-up file into the fields of a StartupRecord. ReadStartupConfig
 * loads the bytes; readText decodes them, cuts them into lines and passes each to readLine with
 * the section in force, which carries over from line to line. The section decides whether
 * readProjectLine, readDeviceLine or readLine itself stores the line's quoted value. Lines before
 * the first known header set nothing. Nothing is cleared beforehand, so a second file read into
 * the same record overwrites only the values it gives.
 */
#include "suitebridge/StartupRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace hlv {

namespace {

bool has(const QString &line, const char *key)
{
    return line.contains(QLatin1String(key), Qt::CaseSensitive);
}

QString withTrailingBackslash(const QString &folder)
{
    // An empty folder comes out as a lone backslash.
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

// The leading decimal number of a text: leading blanks and one sign allowed, the digits up to
// the first other character; no digits gives 0. Values beyond 32 bits are held at the limit.
std::int32_t leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // The cap is one above INT32_MAX so that "-2147483648" still reaches INT32_MIN; a positive
        // 2147483648 is brought down to 2147483647 at the end. Capping at each digit also keeps
        // long numbers from overflowing 64 bits.
        if (value > qint64(INT32_MAX) + 1)
            value = qint64(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    return std::int32_t(qBound(qint64(INT32_MIN), value, qint64(INT32_MAX)));
}

// The file's 8-bit text: UTF-8 when it is valid UTF-8, else Latin-1.
QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing into a QString runs the decoding, so hasError has to be asked afterwards. Stateless
    // makes a sequence cut off at the end of the bytes count as an error too.
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

bool StartupRecord::ReadStartupConfig(const QString &path)
{
    QString name = path;
    while (name.startsWith(u'"'))
        name.remove(0, 1);
    while (name.endsWith(u'"'))
        name.chop(1);
    if (QFileInfo(name).isDir())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    // The outcome is noted first, but the bytes that did arrive are parsed either way.
    const bool complete = file.error() == QFile::NoError && file.atEnd();
    readText(content);
    return complete;
}

void StartupRecord::readText(const QByteArray &content)
{
    Section section = Section::None;
    const QString text = decode(content);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        readLine(line, section);
        start = end + 1;
    }
}

void StartupRecord::readLine(const QString &line, Section &section)
{
    // A line starting with a bracket ends the section even when its header is unknown, so the keys
    // below an unknown header are ignored. A line such as Config:="[DEV]..." does not start with
    // one and stays in its section.
    if (line.startsWith(u'['))
        section = Section::None;
    if (has(line, "[RelayPLC]"))
        section = Section::RelayPlc;
    else if (has(line, "[TargetCompo]"))
        section = Section::TargetComponent;
    else if (has(line, "[Project]"))
        section = Section::Project;
    else if (has(line, "[TargetSIOU]"))
        section = Section::TargetUnit;

    // Without two quotes the value is empty, and a matching key then stores that empty text.
    const QString value = ExtractQuotedValue(line);
    switch (section) {
    case Section::None:
        return;
    case Section::Project:
        readProjectLine(line, value);
        return;
    case Section::RelayPlc:
        readDeviceLine(line, value, relayName, relayConfig, false);
        return;
    case Section::TargetComponent:
        readDeviceLine(line, value, targetName, targetConfig, true);
        return;
    case Section::TargetUnit: {
        // The unit has no configuration of its own: a "Config:=" line there sets nothing.
        if (has(line, "Name:=") && !has(line, "ModelName:="))
            unitName = value;
        if (has(line, "ModelName:="))
            modelName = value;
        if (has(line, "UnitNumber:="))
            unitNumber = leadingInteger(value);
        return;
    }
    }
}

void StartupRecord::readProjectLine(const QString &line, const QString &value)
{
    // Keys match anywhere in the line, each on its own: one line may set several values.
    if (has(line, "Name:=") && !has(line, "FileName:=")) {
        // "FileName:=" also contains "Name:=", hence the exclusion above; without it the tool
        // file's name would replace the project's.
        projectName = value;
        hvkFileName = value + QStringLiteral(".hvk");
    }
    if (has(line, "BasePath:="))
        basePath = withTrailingBackslash(value);
    if (has(line, "PJKey:="))
        projectKey = value;
    if (has(line, "TargetKey:="))
        targetKey = value;
    if (has(line, "FilePath:="))
        toolBasePath = withTrailingBackslash(value);
    if (has(line, "FileName:="))
        toolFileName = value;
    if (has(line, "FileType:="))
        fileType = value;
}

void StartupRecord::readDeviceLine(const QString &line, const QString &value, QString &name,
                                   QString &config, bool takesModel)
{
    // The references point at the relay's or the target's own fields. The model name is shared
    // with the target unit, so the relay passes takesModel as false and the last line giving a
    // model wins.
    if (has(line, "Name:=") && !has(line, "ModelName:="))
        name = value;
    if (has(line, "Config:="))
        config = value;
    if (takesModel && has(line, "ModelName:="))
        modelName = value;
}

QString StartupRecord::ExtractQuotedValue(const QString &line)
{
    const qsizetype open = line.indexOf(u'"');
    if (open < 0)
        return {};
    // Only the first quoted pair counts. In UnitNumber:="3" the quotes are at 12 and 14, which
    // leaves one character from 13.
    const qsizetype close = line.indexOf(u'"', open + 1);
    if (close < 0)
        return {};
    return line.mid(open + 1, close - open - 1);
}

void StartupRecord::ClearValues()
{
    for (QString *text : {&projectName, &hvkFileName, &basePath, &projectKey, &targetKey,
                          &toolBasePath, &toolFileName, &fileType, &relayName, &relayConfig,
                          &targetName, &targetConfig})
        text->clear();
}

} // namespace hlv
