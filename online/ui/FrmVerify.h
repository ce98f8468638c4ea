#pragma once

#include "online/VerifySession.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace velumo {

// "MC Verify": the selected program, parameter set or position table held against the unit's
// copy. The verify starts by itself when the dialog is first shown; Cancel stops a running
// verify, and closes the dialog once it has ended.
class FrmVerify : public QDialog, public ::online::VerifyView
{
    Q_OBJECT
public:
    FrmVerify(const ::online::VerifyTarget &target, QWidget *parent = nullptr);
    ~FrmVerify() override;

    Q_INVOKABLE void LoadRes();
    // Esc and Cancel.
    void reject() override;
    ::online::VerifySession &session() { return *m_session; }
    bool started() const { return m_started; }
    int indicatorWidth() const { return m_indicator; }

    // VerifyView
    void setStage(const QString &text) override;
    void setName(const QString &text) override;
    void setBlocks(const QString &text) override;
    void setResult(const QString &text) override;
    void setIndicatorWidth(int twips) override;
    void showProgressBar(bool shown) override;
    int progressLength() const override { return ProgressLength; }

    static constexpr int ProgressLength = 2895;

    QGroupBox *Frame2 = nullptr;
    QLabel *LblNameMC = nullptr;
    QLabel *LblBlocks = nullptr;
    QLabel *LblProgressDesc = nullptr;
    QLabel *LblResult = nullptr;
    QLabel *LblProgress = nullptr;
    QLabel *LblProgind = nullptr;
    QPushButton *CmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *label(QWidget *parent, const char *name, int left, int top);

    std::unique_ptr<::online::VerifySession> m_session;
    QList<QLabel *> m_scale;
    QLabel *m_mcLabel = nullptr;
    QLabel *m_resultLabel = nullptr;
    bool m_started = false;
    int m_indicator = 20;
};

} // namespace velumo
