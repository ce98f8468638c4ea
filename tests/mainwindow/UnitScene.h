/*
 * Opens a middleware project with one PLC in a temporary folder and makes that PLC and a new unit
 * the current ones for the scene's lifetime. The project is opened first because adding the PLC
 * and creating the links both take its number; the destructor undoes the steps in reverse.
 */
#pragma once

#include "comms/CommsProject.h"
#include "model/MCClass.h"
#include "model/clsPLC.h"
#include "model/ui/UnitDialogLinks.h"
#include "platform/middleware/Middleware.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace velumo::testing {

// One unit of one PLC in a middleware project, as the unit settings dialog needs them.
struct UnitScene
{
    UnitScene()
    {
        Middleware &rlx = middleware();
        rlx.RLXInitialize();
        rlx.RLXOpenProject(0, 0, QFile::encodeName(scratch.filePath(QStringLiteral("p.rlx"))), 5,
                           project);
        QByteArray name = padNul("LQ5PLC", 33),
                   device = padNul("[DEV]DEV:LQ5;TMO:5000;FRAME:2;", 4096),
                   comment = padNul("PLC", 255), key = padNul({}, 7);
        rlx.RLXAddPLC(project, name, device, comment, key);
        links = std::make_unique<HeldUnitDialogLinks>(project);
        plc = std::make_shared<clsPLC>();
        plc->PLCid = 1;
        plc->PLCname = QStringLiteral("PLCnLQ5(/home/u/p.mci");
        links->plcs = {plc};
        // The key buffer is read after RLXAddPLC and cut at its first NUL, so no padding reaches
        // the links.
        links->UpdateCorvaneArray(1, 1, QString::fromLatin1(key.left(key.indexOf('\0'))));
        links->UpdateCorvaneArray(3, 1, QStringLiteral("[DEV]DEV:LQ5;TMO:5000;FRAME:2;"));
        links->UpdateCorvaneArray(4, 1, QStringLiteral("LQ5PLC"));
        setObCurrentPLC(plc);
        setObCurrentMC(std::make_shared<MCClass>());
    }
    ~UnitScene()
    {
        clearObCurrentMC();
        setObCurrentPLC(nullptr);
        middleware().RLXCloseProject(project);
    }
    // Declared first, so destroyed last: the folder is removed only after the destructor body has
    // closed the project.
    QTemporaryDir scratch;
    qint32 project = 0;
    std::unique_ptr<HeldUnitDialogLinks> links;
    std::shared_ptr<clsPLC> plc;
};

} // namespace velumo::testing
