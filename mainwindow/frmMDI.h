#pragma once

#include <QMainWindow>

class QMdiArea;
class QWidget;

// The main window: the MDI area for editor and monitor windows, the project panel on the
// left and the status bar. It forwards its work to one collaborator per topic.
class frmMDI : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }
    QWidget *PicPanel() const { return m_picPanel; }

private:
    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_picPanel = nullptr;
};
