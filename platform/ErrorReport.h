#pragma once

#include "platform/Result.h"

#include <QString>

namespace velumo {

// The report with which a procedure's error tail tells the user what failed: string 1932, the
// procedure's name (given with its leading blank, as " bAddOldFile"), two line breaks, string
// 1933, a blank, the error number, two line breaks, string 1934, a blank and the error text.
QString ErrorReportText(const QString &procName, int number, const QString &description);

// Shows the report in a warning box with an OK button through the prompts.
void ShowErrorReport(const QString &procName, int number, const QString &description);
void ShowErrorReport(const QString &procName, const Error &error);

} // namespace velumo
