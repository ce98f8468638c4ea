/*
 * Runs pdftotext as a child process, with the final "-" sending the text to standard output.
 */
#include "tests/journeys/PdfText.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace velumo::journeys {

QString pdfText(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A failed start, a 20-second timeout, a crash or a non-zero exit code fails the test here.
    if (!reader.waitForFinished(20000) || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace velumo::journeys
