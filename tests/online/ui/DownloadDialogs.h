#pragma once

#include "online/ui/FrmTransfer1.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace velumo::testing {

// The download dialog over the documents as a unit's node opens it, shown, with that option
// chosen (0 All MC Files, 1 Parameters, 2 Programs, 3 Positions) and the absolute-encoder values
// not kept.
inline std::unique_ptr<FrmTransfer1> shownDownloadDialog(::online::TransferUnit &documents,
                                                         int option)
{
    TransferDialogSetup setup;
    setup.selectedImage = 3;
    auto dialog = std::make_unique<FrmTransfer1>(documents, setup);
    dialog->show();
    dialog->Check_KeepAbsEncVal->setChecked(false);
    QTest::mouseClick(dialog->OptTransfer[size_t(option)], Qt::LeftButton);
    return dialog;
}

// The summary of a download that stopped: what the unit confirmed, what it may hold in part
// (or took without confirming), and what it never got.
inline QString stoppedSummary(const QStringList &confirmed, const QStringList &inPart,
                              const QStringList &notSent)
{
    const QString separator = QStringLiteral(", ");
    if (inPart.isEmpty())
        return confirmed.isEmpty() ? LoadResString(1898).arg(notSent.join(separator))
                                   : LoadResString(1897).arg(confirmed.join(separator),
                                                             notSent.join(separator));
    QStringList lines{LoadResString(1823)};
    if (!confirmed.isEmpty())
        lines << LoadResString(1824).arg(confirmed.join(separator));
    lines << LoadResString(1825).arg(inPart.join(separator));
    if (!notSent.isEmpty())
        lines << LoadResString(1826).arg(notSent.join(separator));
    return lines.join(u'\n');
}

} // namespace velumo::testing
