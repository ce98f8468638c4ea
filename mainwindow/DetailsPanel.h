#pragma once

#include <QFrame>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;

// The details frame of the project panel: the applied MC unit's project, PLC, model, position
// data, lamp square and program list. Hidden for the whole run; the main window keeps it filled.
class DetailsPanel : public QFrame
{
    Q_OBJECT

public:
    explicit DetailsPanel(QWidget *parent = nullptr);

    QLabel *LblProject() const { return m_project; }
    QLabel *LblPLCtype() const { return m_plcType; }
    QLabel *LblStatus() const { return m_status; }
    QLabel *LblMCtype() const { return m_mcType; }
    QLabel *LblPosData() const { return m_posData; }
    QComboBox *CboProg() const { return m_programs; }

    // The captions of the headings in the current language.
    void LoadRes();
    // Lists program titles at their ids' positions (id 1 first); every program is listed.
    void listPrograms(const std::vector<std::pair<int, QString>> &idsAndTitles);

private:
    QLabel *label(const char *name, int left, int top, int width, int height,
                  const char *placeholder = "");

    QLabel *m_headProject = nullptr;
    QLabel *m_headPLC = nullptr;
    QLabel *m_headStatus = nullptr;
    QLabel *m_headMC = nullptr;
    QLabel *m_headData = nullptr;
    QLabel *m_headPrograms = nullptr;
    QLabel *m_project = nullptr;
    QLabel *m_plcType = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_mcType = nullptr;
    QLabel *m_posData = nullptr;
    QComboBox *m_programs = nullptr;
};
