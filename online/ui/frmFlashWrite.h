#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velumo {

class MCClass;

// Flash Memory Write: the current unit's program, parameter and position areas, each ticked one
// written into its flash memory in that order, with a progress bar. It opens with the areas
// ticked that the unit holds from a download and not yet in its flash memory. The unit link is
// held while the dialog is open.
class frmFlashWrite : public QDialog
{
    Q_OBJECT
public:
    explicit frmFlashWrite(QWidget *parent = nullptr);
    ~frmFlashWrite() override;

    Q_INVOKABLE void LoadRes();
    void cmdOK_Click();

    QGroupBox *ChoiceFrame = nullptr;
    QCheckBox *WritePrograms = nullptr;
    QCheckBox *WriteParameters = nullptr;
    QCheckBox *WritePositionData = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *HelpButton = nullptr;
    QLabel *LblDisp = nullptr;
    QLabel *LblProgress = nullptr;
    // The bar's width in twips, as last drawn.
    int barWidth() const { return m_barWidth; }

private:
    void setBarWidth(int twips);
    // The areas' boxes and the three buttons, off while a run is under way.
    void setChoiceEnabled(bool enabled);
    int m_barWidth = 0;
    // The unit the dialog writes: the current unit when it opened.
    std::shared_ptr<MCClass> m_unit;
};

} // namespace velumo
