/*
 * Puts together the text of an error box from string table entries and the details of the failure,
 * then shows it. The overload for an Error unpacks its number and message and takes the same path.
 */
#include "platform/ErrorReport.h"

#include "platform/Prompts.h"
#include "platform/StringTable.h"

namespace velumo {

QString ErrorReportText(const QString &procName, int number, const QString &description)
{
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    return LoadResString(1932) + procName + twoBreaks + LoadResString(1933) + u' '
           + QString::number(number) + twoBreaks + LoadResString(1934) + u' ' + description;
}

void ShowErrorReport(const QString &procName, int number, const QString &description)
{
    msgBox(ErrorReportText(procName, number, description), MsgButtons::Ok, MsgIcon::Exclamation);
}

void ShowErrorReport(const QString &procName, const Error &error)
{
    ShowErrorReport(procName, error.number, error.message);
}

} // namespace velumo
