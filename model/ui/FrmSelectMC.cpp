/*
 * Asks for a unit model in a modal dialog and keeps the answer for the caller to read after it
 * closes. The first show fills the list from the current unit's models, so the choice of which
 * models to offer must be set before then. OK copies the selected text and then closes; Cancel
 * leaves the name and the pressed flag as they were. Closing runs through done(), which takes back
 * the modal flag that loading set.
 */
#include "model/ui/FrmSelectMC.h"

#include "core/ProgramValues.h"
#include "model/MCClass.h"
#include "model/ProjectTreeNodes.h"
#include "platform/Help.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace velumo {

namespace {
QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}
} // namespace

FrmSelectMC::FrmSelectMC(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelectMC"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(5235, 1560)));
    setProperty(velumo::HelpContextIdProperty, kHelpContextId);
    m_label = new QLabel(this);
    m_label->setGeometry(at(360, 360, 1335, 555));
    m_models = new QComboBox(this);
    m_models->setObjectName(QStringLiteral("CboMCs"));
    m_models->setGeometry(at(1800, 360, 1815, 315));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("CmdOK"));
    m_ok->setGeometry(at(4080, 120, 960, 336));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(at(4080, 600, 960, 336));
    m_help = new QPushButton(this);
    m_help->setObjectName(QStringLiteral("CmdHelp"));
    m_help->setGeometry(at(4080, 1080, 960, 336));

    // The answer is stored before accept(), because a caller waiting in a modal show reads it as
    // soon as the dialog closes.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_mcName = m_models->currentText();
        m_okPressed = true;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] {
        // Help goes the way of F1 in any window: the topic of the dialog's context id.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(this, &press);
    });
}

FrmSelectMC::~FrmSelectMC() = default;

void FrmSelectMC::LoadRes()
{
    setWindowTitle(LoadResString(368));
    m_label->setText(LoadResString(452));
    m_ok->setText(LoadResString(1));
    m_cancel->setText(LoadResString(2));
    m_help->setText(LoadResString(3));
}

void FrmSelectMC::showEvent(QShowEvent *event)
{
    // A dialog can get more than one show event; filling again would lose the user's selection and
    // reset the OK flag.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void FrmSelectMC::load()
{
    m_loaded = true;
    Trnx::values().fModalDialogShown = true;
    LoadRes();
    m_models->clear();
    for (const QString &model : obCurrentMC()->MotionControllers) {
        // Without the new-parameter flag every model starting with LQ is left out: "LQ5W-MV281" is
        // skipped, "T310K-MV281" stays.
        if (model.left(2) != QLatin1String("LQ") || m_newParam)
            m_models->addItem(model);
    }
    m_models->setCurrentIndex(0);
    m_okPressed = false;
}

// OK, Cancel and the close box all end here, so the modal flag set in load() is cleared whichever
// way the user leaves.
void FrmSelectMC::done(int result)
{
    // Back to the main window alone: its menus follow what it shows.
    if (shell().forms().empty())
        shell().SetMenus(treeNodes().hasProject() ? 0 : 6);
    Trnx::values().fModalDialogShown = false;
    QDialog::done(result);
}

} // namespace velumo
