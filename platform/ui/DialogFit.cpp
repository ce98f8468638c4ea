#include "platform/ui/DialogFit.h"

#include "platform/ui/CaptionFit.h"
#include "platform/ui/ScreenArea.h"

#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QStyle>

namespace velumo {

namespace {

// Window managers draw titles larger than the 8-point dialog font.
constexpr qreal kTitlePoints = 10.0;
// The frame's icon, minimise, maximise and close: each as wide as the title bar is high.
constexpr int kFrameButtons = 4;
constexpr int kTitleMargin = 16;

} // namespace

int windowTitleWidth(const QWidget &window)
{
    const QString title = window.windowTitle();
    if (title.isEmpty())
        return 0;
    // The desktop's own title font (its general font when it names none for titles): the
    // program's narrower dialog font would leave a title bar too little room.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), kTitlePoints));
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtons * button + kTitleMargin;
}

void DialogFit::fit(QWidget &dialog)
{
    // Only a dialog of a fixed size keeps its controls where its twips put them; one with a
    // layout sizes them to their captions, one that can be resized places them itself.
    if (!dialog.layout() && dialog.minimumSize() == dialog.maximumSize())
        CaptionFit::fitCaptions(&dialog);
    const int needed = windowTitleWidth(dialog);
    if (needed <= dialog.width())
        return;
    if (dialog.minimumWidth() == dialog.maximumWidth())
        dialog.setFixedWidth(needed);
    else {
        dialog.setMinimumWidth(needed);
        dialog.resize(needed, dialog.height());
    }
}

bool DialogFit::eventFilter(QObject *watched, QEvent *event)
{
    const bool shown = event->type() == QEvent::Show;
    if (shown || event->type() == QEvent::WindowTitleChange) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && (shown || dialog->isVisible())
            && !dialog->inherits("QMessageBox")) {
            fit(*dialog);
            // Widened where it was placed, it opens in its screen's free area all the same.
            if (shown)
                ScreenArea::keepInside(*dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velumo
