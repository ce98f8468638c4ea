#pragma once

#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <array>
#include <functional>

class QPushButton;

namespace velumo::ui {
class FlagPicture;
class PointerPicture;
} // namespace velumo::ui

// The first run's language question: five flags, a pointer that marks the chosen one (click a
// flag or drag the pointer onto it), OK to store the choice. However it closes, the main window
// loads next.
class Frmflags : public QDialog
{
    Q_OBJECT

public:
    explicit Frmflags(std::function<void()> loadMainWindow, QWidget *parent = nullptr);

    // The chosen position, 1 (English) to 5.
    int chosenPosition() const { return m_chosen; }

    // Chooses the flag at index 0 to 4: the click on it or the pointer dropped on it.
    void ImgFlag_Click(int index);
    // The pointer is picked up: it hides while it is dragged.
    void ImgPointer_DragStart();
    // The pointer was let go over the window's background: it shows again where it was.
    void ImgPointer_DropOnBackground();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CmdOK_Click();

    std::function<void()> m_loadMainWindow;
    QStringList m_names;
    QStringList m_codes;
    int m_chosen = 1;
    QLabel *m_lblFlag = nullptr;
    std::array<velumo::ui::FlagPicture *, 5> m_flags{};
    velumo::ui::PointerPicture *m_pointer = nullptr;
};

namespace velumo::ui {

// The mime type of the dragged pointer, which only the flags and the dialog accept.
inline constexpr char kPointerMime[] = "application/x-velumo-language-pointer";

// One flag of the language dialog: a click or a dropped pointer chooses it.
class FlagPicture : public QLabel
{
    Q_OBJECT

public:
    FlagPicture(Frmflags *dialog, int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Frmflags *m_dialog;
    int m_index;
};

// The pointer below the chosen flag; pressing and moving it starts a drag.
class PointerPicture : public QLabel
{
    Q_OBJECT

public:
    explicit PointerPicture(Frmflags *dialog);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Frmflags *m_dialog;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

} // namespace velumo::ui
