/*
 * Declares an axis parameter editor whose input controls fall into three kinds: edit boxes, option
 * groups and combo lists. Parameter fields and option groups are kept in vectors and asked for by
 * mnemonic, while the lists, the plain text boxes and a number of frames have a member of their
 * own. The page builders share small helpers that make frames, labels, groups and fields, and
 * widgets are paired with string numbers so that texts stay apart from layout.
 */
#pragma once

#include "paramwindows/ParamEditorWindow.h"

#include <QStringList>
#include <vector>

class ParamField;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

// The machine parameters of one axis (window 2) on six pages: motor settings, motor limits,
// encoder, limits, origin search and wiring check. Option groups store the index of the chosen
// button; the minimum setting unit and display unit lists re-format every window of the set.
class frmMachineParameters : public ParamEditorWindow
{
    Q_OBJECT

public:
    frmMachineParameters();

    void LoadRes() override;
    void refreshDisplay() override;
    void DisplayControl(const QString &mnemonic) override;

    QTabWidget *tabParameters() const { return m_tabs; }
    ParamField *field(const QString &mnemonic) const;
    // The option buttons of a parameter's group, by index.
    QRadioButton *option(const QString &mnemonic, int index) const;
    QComboBox *cboMinimumSettingUnit() const { return m_cboMsu; }
    QComboBox *cboDisplayUnit() const { return m_cboDu; }
    QComboBox *cboOriginSearchMethod() const { return m_cboOsm; }
    QLineEdit *txtAPSV() const { return m_apsv; }
    QLineEdit *txtInitialSV() const { return m_initialSv; }
    QLineEdit *txtSoftReset() const { return m_softReset; }

protected:
    void InitParamKeys() override;
    void SetModelLayout() override;
    bool closesOnCtrlF4() const override { return true; }
    bool statusLineClears() const override { return true; }

private:
    // A button's position in the vector is the index that option() takes, so reordering the
    // buttons changes the value each one stands for.
    struct OptionGroup
    {
        QString mnemonic;
        QGroupBox *frame;
        std::vector<QRadioButton *> buttons;
    };
    // The widget is held as a plain QWidget because captions sit on different classes: a group box
    // has a title, a label or button has a text, and QWidget offers no common setter for them.
    struct Caption
    {
        QWidget *widget;
        int string;
    };

    void buildMotorPages(QWidget *motor, QWidget *limits);
    void buildEncoderPage(QWidget *page);
    void buildLimitsPage(QWidget *page);
    void buildOriginPage(QWidget *page);
    void buildWiringPage(QWidget *page);
    QGroupBox *frame(QWidget *page, const char *name, int string, QRect place);
    QLabel *label(QWidget *parent, const char *name, int string, QRect place);
    // The braced lists live no longer than the call, so whatever is needed later must be copied. A
    // reference into m_groups stays valid only until the vector next grows.
    OptionGroup &optionGroup(QGroupBox *frame, const char *mnemonic, const char *name,
                             std::initializer_list<QRect> places,
                             std::initializer_list<int> strings);
    ParamField *addField(QWidget *parent, const char *mnemonic, bool locale, int maxLength,
                         QRect place);
    // Takes no mnemonic and returns a plain QLineEdit, so such a box is not a ParamField and
    // cannot be reached through field().
    QLineEdit *readOnlyField(QWidget *parent, const char *name, QRect place);
    QComboBox *combo(QWidget *page, const char *name, QRect place);
    void FillComboLists();
    void showList(QComboBox *box, const char *mnemonic);
    void showOptions(const OptionGroup &group);
    void optionClicked(const QString &mnemonic, int index);
    void comboClicked(QComboBox *box, int index);
    void setCaption(QWidget *widget, const QString &text);

    QStringList sParamKeys;
    // Has no initialiser, unlike the pointers below, so the constructor must set it before
    // tabParameters() is called.
    QTabWidget *m_tabs;
    std::vector<Caption> m_captions;
    std::vector<OptionGroup> m_groups;
    std::vector<ParamField *> m_fields;
    std::vector<QLabel *> m_unitLabels;
    QComboBox *m_cboMsu = nullptr;
    QComboBox *m_cboDu = nullptr;
    QComboBox *m_cboOsm = nullptr;
    QLineEdit *m_apsv = nullptr;
    QLabel *m_lblApsv = nullptr;
    QLineEdit *m_initialSv = nullptr;
    QLineEdit *m_softReset = nullptr;
    QGroupBox *m_frameAbs = nullptr;
    QGroupBox *m_frameEncPulseRatio = nullptr;
    QGroupBox *m_frameEncoderPolarity = nullptr;
    QGroupBox *m_frameSoftLimits = nullptr;
    QGroupBox *m_frameAxisMode = nullptr;
    QGroupBox *m_frameSearchDirection = nullptr;
    QGroupBox *m_frameDecelMethod = nullptr;
    QGroupBox *m_frameProxLogic = nullptr;
    QGroupBox *m_frameDecelMethod2 = nullptr;
    QGroupBox *m_frameZPhase = nullptr;
};
