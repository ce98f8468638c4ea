// The present-value monitor's layout: the columns follow the window's width and the rows its
// height, and the text grows or shrinks with them. Places are in twips.
#include "online/ui/frmPVDisplay.h"

#include "core/ui/ClickLabel.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace velumo::online {

namespace {

constexpr int MinWidth = 7065;
constexpr int MinHeight = 6090;
constexpr int FirstLeft = 120;
constexpr int FirstTop = 360;
constexpr int ButtonWidth = 960;
constexpr int ButtonHeight = 336;

void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::toPixels(QRect(int(std::lround(left)), int(std::lround(top)),
                                              int(std::lround(width)), int(std::lround(height)))));
}

void moveTo(QWidget *widget, double left, double top)
{
    widget->move(Twips::toPixels(QPoint(int(std::lround(left)), int(std::lround(top)))));
}

void setPointSize(QWidget *widget, double size)
{
    QFont font = widget->font();
    font.setPointSizeF(size);
    widget->setFont(font);
}

QFont sized(const QFont &font, double size)
{
    QFont copy = font;
    copy.setPointSizeF(size);
    return copy;
}

// Text measured in the window's font at `size`, in twips.
int textWidth(const QFont &font, double size, const QString &text)
{
    return Twips::fromPixels(QFontMetrics(sized(font, size)).horizontalAdvance(text));
}

int textHeight(const QFont &font, double size)
{
    return Twips::fromPixels(QFontMetrics(sized(font, size)).height());
}

// The largest size, from `size` down in half points, at which the text fits the room.
double fittingSize(const QFont &font, double size, const QString &text, int room)
{
    constexpr double Smallest = 5;
    while (size > Smallest && QFontMetrics(sized(font, size)).horizontalAdvance(text) > room)
        size -= 0.5;
    return size;
}

// The room a title field gives its text: inside its frame and text margins, with the few pixels
// a line edit keeps clear on either side.
int textRoom(const QLineEdit *field)
{
    constexpr int Padding = 2;
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? 1 : 0;
    const QRect contents
            = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * Padding;
}

// The width of the size button set into the end of a group's title, for frames of that height.
double sizeButtonWidth(double frameHeight)
{
    const double titleHeight = frameHeight * 0.19;
    return 0.9 * std::max(titleHeight - 85, 60.0);
}

// The part of a title field its text cannot use: the size button with its gap, the field's frame
// and the line edit's padding on either side.
double titleSpare(double frameHeight)
{
    return sizeButtonWidth(frameHeight) + 40 + Twips::fromPixels(12);
}

constexpr double FrameHeightShare = 0.247;
// The frames' share of the width is what the buttons' column and the margins leave; a title
// field leaves room for the frame's edges.
constexpr int ColumnsSpare = 1653 + 360;
constexpr int TitleInset = 237;

} // namespace

int frmPVDisplay::longestTitle(double size) const
{
    int longest = 0;
    for (const QLineEdit *title : GroupTitle)
        longest = std::max(longest, textWidth(font(), size, title->text()));
    return longest;
}

void frmPVDisplay::fitTitle(int group)
{
    QLineEdit *title = GroupTitle[group];
    // The size button is set into the title's right end: the text keeps left of it.
    const QRect button = cmdResize[group]->geometry();
    title->setTextMargins(0, 0, std::max(0, title->geometry().right() - button.left() + 2), 0);
    setPointSize(title, m_textSize);
    setPointSize(title, fittingSize(title->font(), m_textSize, title->text(), textRoom(title)));
}

void frmPVDisplay::fitUnit(int row)
{
    QLabel *unit = Units[row];
    // Inside the line the group's box draws.
    const int room = unit->parentWidget()->contentsRect().right() - unit->x();
    setPointSize(unit, m_textSize);
    setPointSize(unit, fittingSize(unit->font(), m_textSize, unit->text(), room));
    unit->adjustSize();
}

void frmPVDisplay::resizeEvent(QResizeEvent *event)
{
    MonitorWindow::resizeEvent(event);
    if (windowState() & Qt::WindowMinimized)
        return;
    int fontSize = ArrangeColumns();
    ArrangeRows(fontSize);
    if (m_prevWindowState & Qt::WindowMaximized)
        ArrangeRows(fontSize);
    m_prevWindowState = windowState();
}

int frmPVDisplay::ArrangeColumns()
{
    // At least as wide as the longest group title needs at the first text size: no title has to
    // be drawn smaller than the values below it.
    const double frameHeight = std::max(Twips::fromPixels(height()), MinHeight) * FrameHeightShare;
    const double spare = titleSpare(frameHeight);
    double fontSize = 8;
    const int leastWidth
            = std::max(MinWidth, int(std::ceil(2 * (longestTitle(fontSize) + spare + TitleInset)))
                                         + ColumnsSpare);
    setMinimumSize(Twips::toPixels(QSize(leastWidth, MinHeight)));
    const int width = std::max(Twips::fromPixels(this->width()), leastWidth);
    moveTo(ButtonOk, width - 1473, 360);
    moveTo(ButtonHelp, width - 1473, 840);
    const double frameWidth = (width - ColumnsSpare) / 2.0;
    const double titleWidth = frameWidth - TitleInset;
    // The text grows while the longest title fills less than 70 % of its box, as far as it still
    // fits the box at the larger size.
    while (longestTitle(fontSize) < 0.7 * titleWidth && fontSize <= 13
           && longestTitle(fontSize + 2) <= titleWidth - spare)
        fontSize += 2;
    const double secondLeft = FirstLeft + frameWidth + 240;
    const double lefts[Groups] = {FirstLeft, secondLeft, FirstLeft, secondLeft, FirstLeft};
    for (int i = 0; i < Groups; ++i) {
        AxisGroup[i]->move(Twips::toPixels(int(lefts[i])), AxisGroup[i]->y());
        AxisGroup[i]->resize(Twips::toPixels(int(frameWidth)), AxisGroup[i]->height());
        GroupTitle[i]->resize(Twips::toPixels(int(titleWidth)), GroupTitle[i]->height());
    }
    FrameErrors->setGeometry(Twips::toPixels(int(secondLeft)), FrameErrors->y(),
                             Twips::toPixels(int(frameWidth)), FrameErrors->height());
    const double nextLeft = secondLeft + frameWidth - ButtonWidth;
    moveTo(ButtonNext, nextLeft, Twips::fromPixels(ButtonNext->y()));
    moveTo(BtnStart, nextLeft - ButtonWidth - 120, Twips::fromPixels(BtnStart->y()));
    return int(std::lround(fontSize));
}

void frmPVDisplay::ArrangeRows(int &fontSize)
{
    const int height = std::max(Twips::fromPixels(this->height()), MinHeight);
    const double frameHeight = height * FrameHeightShare;
    const double gap = frameHeight * 0.14;
    const double frameWidth = Twips::fromPixels(AxisGroup[0]->width());
    const double tops[Groups]
            = {FirstTop, FirstTop, FirstTop + frameHeight + gap, FirstTop + frameHeight + gap,
               FirstTop + 2 * frameHeight + 2 * gap};
    for (int i = 0; i < Groups; ++i)
        place(AxisGroup[i], Twips::fromPixels(AxisGroup[i]->x()), tops[i], frameWidth, frameHeight);
    place(FrameErrors, Twips::fromPixels(FrameErrors->x()), tops[4], frameWidth, frameHeight / 2);
    moveTo(lblError, 96, 288);
    const double buttonsTop = tops[4] + frameHeight / 2 + gap;
    place(BtnStart, Twips::fromPixels(BtnStart->x()), buttonsTop, ButtonWidth, ButtonHeight);
    place(ButtonNext, Twips::fromPixels(ButtonNext->x()), buttonsTop, ButtonWidth, ButtonHeight);
    place(ButtonOk, Twips::fromPixels(ButtonOk->x()), 360, ButtonWidth, ButtonHeight);
    place(ButtonHelp, Twips::fromPixels(ButtonHelp->x()), 840, ButtonWidth, ButtonHeight);

    // The text shrinks while a title's line is higher than the gap between the frames.
    double size = fontSize;
    while (textHeight(font(), size) > gap && size >= 10)
        size -= 2;
    fontSize = int(std::lround(size));
    const double titleTop = frameHeight * 0.08;
    const double titleHeight = frameHeight * 0.19;
    const double titleWidth = Twips::fromPixels(GroupTitle[0]->width());
    const double selectWidth = sizeButtonWidth(frameHeight);
    const double selectHeight = selectWidth / 0.9;
    m_textSize = fontSize;
    for (int i = 0; i < Groups; ++i) {
        place(GroupTitle[i], FirstLeft, titleTop, titleWidth, titleHeight);
        place(cmdResize[i], FirstLeft + titleWidth - (selectWidth + 40),
              titleTop + titleHeight / 2 - selectHeight / 2, selectWidth, selectHeight);
        fitTitle(i);
        for (int j = 0; j < 4; ++j) {
            const int k = 4 * i + j;
            const double top = frameHeight * (0.32 + 0.16 * j);
            for (QLabel *label : {AxisLabel[k], AxisValue[k]})
                setPointSize(label, fontSize);
            moveTo(AxisLabel[k], FirstLeft, top);
            moveTo(AxisValue[k], frameWidth * 0.33, top);
            moveTo(Units[k], frameWidth * 0.72, top);
            for (QLabel *label : {AxisLabel[k], AxisValue[k]})
                label->adjustSize();
            fitUnit(k);
        }
    }
    setPointSize(lblError, fontSize);
    lblError->adjustSize();
}

} // namespace velumo::online
