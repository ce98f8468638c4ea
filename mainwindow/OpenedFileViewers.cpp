#include "mainwindow/OpenedFileViewers.h"

#include "mainwindow/frmMDI.h"
#include "model/ui/FrmSelectMC.h"
#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/Prompts.h"
#include "platform/Seams.h"
#include "platform/StringTable.h"
#include "project/FileOpening.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace {

// The parameter sets opened from their own files: they belong to no unit, so the main window
// keeps them for as long as it lives.
class OpenedSets : public QObject
{
public:
    explicit OpenedSets(QObject *parent)
        : QObject(parent)
    {}
    std::vector<std::shared_ptr<ParameterSetDocument>> sets;
};

// The main window whose slots are installed; a main window that goes clears only its own.
velumo::SeamOwner installedFor;

} // namespace

void installOpenedFileViewers(frmMDI &main)
{
    auto *kept = new OpenedSets(&main);
    FileHandling::OpenedFileViewers &viewers = FileHandling::openedFileViewers();
    QPointer<frmMDI> window(&main);
    viewers.chooseUnitModel = [window]() -> QString {
        velumo::FrmSelectMC chooser(window);
        chooser.setNewParam(false);
        chooser.exec();
        return chooser.OkPressed() ? chooser.MCName() : QString();
    };
    QPointer<OpenedSets> holder(kept);
    viewers.parameters = [holder](std::unique_ptr<clsParameters> set) {
        if (!holder || !clsParamsMaster::instance()) {
            velumo::msgBox(velumo::LoadResString(1895), velumo::MsgButtons::Ok,
                           velumo::MsgIcon::Information);
            return;
        }
        auto document = std::make_shared<ParameterSetDocument>(std::move(set));
        if (document->Edit())
            holder->sets.push_back(std::move(document));
    };
    installedFor.connectedBy(main, [] {
        FileHandling::OpenedFileViewers &v = FileHandling::openedFileViewers();
        v.chooseUnitModel = nullptr;
        v.parameters = nullptr;
    });
}
