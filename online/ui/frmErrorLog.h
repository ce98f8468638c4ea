#pragma once

#include "online/ui/MonitorWindow.h"

class QTreeWidget;

namespace velumo::online {

// The unit's error log: read when the window opens (an LQ unit at once, the others read after
// read until their log ends), then listed until the user clears the log or closes the window.
class frmErrorLog : public MonitorWindow
{
    Q_OBJECT

public:
    explicit frmErrorLog(QWidget *parent = nullptr);

    QTreeWidget *ListView1 = nullptr;
    QPushButton *ButtonClear = nullptr;
    // Reads that ended and asked for another; the next read starts there (at most at 20).
    int nReadCount = 0;

    void LoadRes() override;

protected:
    bool firstPass() override;
    void poll() override {}
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A read or a clear is under way: a clear must wait, one command at a time.
    bool busy() const;
    void fitColumns();
    void clearClicked();
    void clearLog();
};

} // namespace velumo::online
