#pragma once

#include "online/ui/FrmVerify.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QTest>

namespace velumo::testing {

// Waits for the verify dialog's run, which starts once the dialog shows, to end: its stage or
// its result says so. False when it did not end in time.
inline bool verifyRunEnded(FrmVerify &dialog)
{
    const QStringList ends{LoadResString(519), LoadResString(523)};
    return QTest::qWaitFor(
            [&] {
                return dialog.started() && !dialog.session().busy()
                       && (ends.contains(dialog.LblProgressDesc->text())
                           || !dialog.LblResult->text().isEmpty());
            },
            20000);
}

} // namespace velumo::testing
