#pragma once

#include <QObject>

class QWidget;

namespace velumo {

// The width a window needs for its whole title in its frame: the title in the desktop's title
// font, bold and at least as large as window managers commonly draw it, beside the frame's icon
// and its buttons.
int windowTitleWidth(const QWidget &window);

// Makes every dialog, as it is shown or its texts change language, show all it holds: a dialog
// of a fixed size placed in twips makes room for captions longer than its twips allow (CaptionFit),
// and every dialog is at least as wide as its title needs; one of a fixed size gets a fixed width
// that large and keeps its height. Message boxes size themselves as they show and are widened by
// their maker instead. Installed on the application.
class DialogFit final : public QObject
{
public:
    using QObject::QObject;

    static void fit(QWidget &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace velumo
