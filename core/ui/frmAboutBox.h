#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velumo::ui {
class ClickLabel;
}

// The About box: product, version, the middleware's version with its information window, and
// the legal warning. Icon, notice, icon, notice opens the credits.
class frmAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit frmAboutBox(QWidget *parent = nullptr);
    ~frmAboutBox() override;

    Q_INVOKABLE void LoadRes();

    // The hidden click sequence: 0 at load, 3 after icon, notice, icon.
    int clickState() const { return m_clickState; }
    void picIcon_Click();
    void LblCright_Click();
    void Form_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool closesOnKey(QKeyEvent *event);

    int m_clickState = 0;
    velumo::ui::ClickLabel *m_picIcon = nullptr;
    QLabel *m_lblProduct = nullptr;
    QLabel *m_version = nullptr;
    velumo::ui::ClickLabel *m_lblCright = nullptr;
    QLabel *m_lblPylonet = nullptr;
    QPushButton *m_cmdPylonet = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QLabel *m_label1 = nullptr;
};
