#pragma once

#include <QString>
#include <memory>

class QComboBox;

namespace velumo {
class MCClass;
class TreeClass;
} // namespace velumo

namespace velumo::journeys {

class Journey;

// A row of a combo box chosen with the arrow keys, as the user does.
void chooseRow(QComboBox &box, int row);

// Steps several journeys share, each done through the menus, the tree and the dialogs.

// The settings of a program that has run before: English, no welcome.
void laterStart(Journey &journey, const QString &language = QStringLiteral("GB"));
// Fills in the PLC dialog when it comes (as Edit > New PLC or a new project opens it): that
// name and device type, reached over UDP on the loopback at that port; `defined` is set once
// it has been answered.
void answerPlcDialog(Journey &journey, const QString &name, int port, const QString &type,
                     bool &defined);
// Edit > New PLC of that device type, defined in the PLC dialog as reached over UDP on the
// loopback at that port.
void newPlc(Journey &journey, const QString &name, int port,
            const QString &type = QStringLiteral("RN700"));
// The PLC's node clicked, then Edit > New MC with the unit dialog filled in; the model chosen.
// A unit reached on a serial line of its own gets that port (a COM name or a device path).
QString newUnit(Journey &journey, const QString &plc, const QString &name,
                const QString &unitNumber, int modelRow, const QString &comPort = {});
// The unit of that title in the project, or null.
std::shared_ptr<MCClass> findUnit(const TreeClass &project, const QString &title);

} // namespace velumo::journeys
