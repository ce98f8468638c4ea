/*
 * Lays out the details frame from positions given in twips and fills its headings and program
 * list. The constructor gives headings a bracketed placeholder, which LoadRes replaces with text
 * in the current language. The value labels start empty and are written from outside through the
 * accessors, whereas program titles go in through listPrograms, which works out their places.
 */
#include "mainwindow/DetailsPanel.h"

#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Twips are 1/1440 of an inch, so the layout numbers below are not pixels.
int px(int twips)
{
    return velumo::Twips::toPixels(twips);
}

} // namespace

DetailsPanel::DetailsPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame1"));
    m_headProject = label("LblProj", 120, 240, 630, 195, "(Project:)");
    m_project = label("LblProject", 840, 240, 1215, 255);
    m_headPLC = label("lblPLC", 120, 720, 375, 255, "(PLC:)");
    m_plcType = label("LblPLCtype", 600, 720, 1455, 255);
    m_headStatus = label("LblPCStatus", 120, 1200, 1245, 195, "(Controller Status)");
    m_status = label("LblStatus", 1800, 1200, 200, 200);
    m_status->setFrameStyle(QFrame::Box);
    m_status->setAutoFillBackground(true);
    m_headMC = label("LblMC", 120, 1680, 375, 195, "(MC:)");
    m_mcType = label("LblMCtype", 720, 1680, 1335, 255);
    m_headData = label("LblData", 120, 2160, 480, 195, "(Data:)");
    m_posData = label("LblPosData", 720, 2160, 1305, 255);
    label("LblCorvane", 120, 2400, 1935, 255);
    m_headPrograms = label("LblProgList", 120, 2640, 750, 195, "(Programs)");
    m_programs = new QComboBox(this);
    m_programs->setObjectName(QStringLiteral("CboProg"));
    // The height comes from the combo box's own size hint, since a fixed one could clip its text
    // under another style or font.
    m_programs->setGeometry(px(120), px(3120), px(1935), m_programs->sizeHint().height());
}

// The frame is the label's parent and deletes it, so callers may drop the returned pointer, as
// LblCorvane's does.
QLabel *DetailsPanel::label(const char *name, int left, int top, int width, int height,
                            const char *placeholder)
{
    auto *l = new QLabel(QLatin1String(placeholder), this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
}

void DetailsPanel::LoadRes()
{
    const std::pair<QLabel *, int> headings[]
            = {{m_headProject, 1250}, {m_headPLC, 1251},  {m_headStatus, 1252},
               {m_headMC, 506},       {m_headData, 1254}, {m_headPrograms, 577}};
    // A language without a text for a heading leaves it showing what it shows.
    for (const auto &[heading, id] : headings) {
        // An id without a text gives no value, which is told apart from a text that is present but
        // empty.
        if (const std::optional<QString> text = velumo::FindResString(id))
            heading->setText(*text);
    }
}

void DetailsPanel::listPrograms(const std::vector<std::pair<int, QString>> &idsAndTitles)
{
    m_programs->clear();
    for (const auto &[id, title] : idsAndTitles) {
        // A program whose place lies past the end of the list so far (its lower numbers are
        // missing) goes to the end rather than out of the list.
        const int position = std::clamp(id - 1, 0, m_programs->count());
        // Ids 1, 3, 2 in that order: 1 goes to place 0, 3 is held back from 2 to 1, and 2 then
        // goes to 1 and pushes 3 down. An id of 0 or less goes to the front, and a repeated id is
        // inserted rather than replacing the earlier title.
        m_programs->insertItem(position, title);
    }
}
