// Reading a program file one compiled line at a time, to hold it against a unit's program.
#include "gcode/clsGCodeProgram.h"

#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "platform/StringTable.h"

namespace velumo {

namespace {

// Reads a program file for comparison, first its head and then one compiled line for each call.
// VerifyTitle picks the reader by file type and leaves m_verifyFile standing at the first program
// line, from where VerifyLine goes on. So VerifyTitle has to come first, and the file stays open
// until its lines end, a read fails or CloseFile is called.
const QString NotFound = QStringLiteral("<NOT FOUND>");

// Compares the first four characters without regard to case, so "Prog 12" matches PROG and a
// shorter line matches no tag.
bool startsWithTag(const QString &line, const char *tag)
{
    return line.left(4).compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

} // namespace

// The lines are read only for a type that has a reader: a file of another type is looked at no
// further than its head.
template<typename OpenLines>
QString clsGCodeProgram::verifyTitle(const QString &fileName, int fileType, OpenLines openLines)
{
    // Drops the earlier file even if the new type has no reader, so VerifyLine cannot go on with
    // old lines.
    CloseFile();
    switch (fileType) {
    case 2:
        return VerifyTitle2(fileName, openLines());
    case 12:
        return V1VerifyTitle(fileName, openLines());
    default:
        return NotFound;
    }
}

QString clsGCodeProgram::VerifyTitle(const QString &fileName)
{
    return verifyTitle(fileName, FileHandling::GetMCFileType(fileName),
                       [&fileName] { return DocumentLines::open(fileName); });
}

QString clsGCodeProgram::VerifyTitle(const QString &fileName, QByteArrayView bytes)
{
    return verifyTitle(fileName, FileHandling::GetMCFileType(fileName, bytes),
                       [bytes] { return DocumentLines::read(bytes); });
}

// Expects DESC, EDSC, MCTY and PROG in this order; a missing one runs the reader to its end and
// gives NotFound.
QString clsGCodeProgram::VerifyTitle2(const QString &fileName, const Result<DocumentLines> &opened)
{
    const auto failed = [this](const Error &error) {
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.VerifyTitle ") + error.message);
        CloseFile();
        return NotFound;
    };
    sFilename = fileName;
    nthLine = 0;
    if (!opened)
        return failed(opened.error());
    m_verifyFile = std::make_shared<DocumentLines>(*opened);
    DocumentLines &lines = *m_verifyFile;
    Result<QString> line = lines.next();
    while (line && !startsWithTag(*line, "DESC"))
        line = lines.next();
    if (!line)
        return failed(line.error());
    sComment.clear();
    for (line = lines.next(); line && !startsWithTag(*line, "EDSC"); line = lines.next()) {
        if (!line->isEmpty())
            sComment += *line + QStringLiteral("\r\n");
    }
    if (!line)
        return failed(line.error());
    line = lines.next();
    if (line && startsWithTag(*line, "TITL"))
        sTitle = line->mid(4);
    // Starts on the line just tested for TITL, so a file without a title line does not lose its
    // MCTY line.
    while (line && !startsWithTag(*line, "MCTY"))
        line = lines.next();
    if (!line)
        return failed(line.error());
    // Must be set before the rules are read, as InitSystem derives the table tag from it. The MCTY
    // line only marks a place; its content is not used.
    sMCType = Trnx::values().currentUnitModel;
    if (!DBLoaded)
        ReadRulesSilent();
    ResetFirstLine();
    // Stops on the PROG line itself, so the next line read is the first of the program.
    while (line && !startsWithTag(*line, "PROG"))
        line = lines.next();
    if (!line)
        return failed(line.error());
    return sTitle;
}

QString clsGCodeProgram::V1VerifyTitle(const QString &fileName, const Result<DocumentLines> &opened)
{
    const auto failed = [this](const Error &error) {
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.V1VerifyTitle ") + error.message);
        CloseFile();
        return NotFound;
    };
    nthLine = 0;
    sFilename = fileName;
    if (!opened)
        return failed(opened.error());
    m_verifyFile = std::make_shared<DocumentLines>(*opened);
    const Result<QString> first = m_verifyFile->next();
    if (!first)
        return failed(first.error());
    // Cuts five leading characters, so "12345Drill" gives "Drill"; for JP the last five are the
    // title.
    sTitle = Trnx::values().currentUnitLanguage == u"JP" ? first->right(5) : first->mid(5);
    if (const Result<void> second = m_verifyFile->skip(1); !second)
        return failed(second.error());
    sComment = LoadResString(969) + QStringLiteral("\r\n") + sFilename;
    sCode.clear();
    sMCType = Trnx::values().currentUnitModel;
    if (!DBLoaded)
        ReadRulesSilent();
    ResetFirstLine();
    return sTitle;
}

// An empty result can mean no open file, the end of the lines or a critical failure. After a
// critical failure the file stays open and the next call goes on with the following line.
QString clsGCodeProgram::VerifyLine()
{
    if (!m_verifyFile)
        return {};
    const Result<QString> line = m_verifyFile->next();
    if (!line) {
        CloseFile();
        return {};
    }
    // Keeps ErrHandler and AddErr from writing to the window, and stays set afterwards.
    fSilent = true;
    CriticalFailure = 0;
    ++nthLine;
    const QString compiled = ProcessLine(*line);
    return CriticalFailure != 0 ? QString() : compiled;
}

void clsGCodeProgram::CloseFile()
{
    m_verifyFile.reset();
}

} // namespace velumo
