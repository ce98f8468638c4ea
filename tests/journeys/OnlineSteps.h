#pragma once

#include <QString>
#include <QStringList>

namespace velumo::test {
class SimulatorProcess;
}

namespace velumo::journeys {

class Journey;

// On-line steps through the On-line menu against a simulated unit, answered as a user would.

// Downloads every document of the unit of that node (All MC Files). A parameter set that never
// had a file is saved as parameterFile first; when the download asks for the unit to be
// power-cycled, the simulated unit (that unit number) is power-cycled before the answer OK.
// The messages the download showed.
QStringList downloadWholeUnit(Journey &journey, velumo::test::SimulatorProcess &sim,
                              const QString &unitNode, int unitNumber,
                              const QString &parameterFile);
// Uploads every document of the unit into the unit of that node, agreeing to replace what it
// holds; the messages the upload showed.
QStringList uploadWholeUnit(Journey &journey, const QString &unitNode);
// Verifies the document of that node against the unit; the result the verify window shows.
QString verifyNode(Journey &journey, const QString &documentNode);
// Flash Memory Write of every area; the messages it showed.
QStringList flashWriteAll(Journey &journey);

} // namespace velumo::journeys
