// The chart window at the size it opens with: the row labels under the chart can be read
// whole, and its frames and buttons lie inside the window.
#include "online/clsDododArida.h"
#include "online/ui/FrmDododArida2.h"
#include "platform/Locale.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace velumo;

namespace {

class ChartWindowLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<FrmDododArida2>(trace);
        // No unit is asked: the window only shows what it draws.
        window->timer1()->stop();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    struct Shown
    {
        QString text;
        QRectF at;
    };
    // The texts the chart shows below its plot area, from left to right.
    std::vector<Shown> rowLabelsShown() const
    {
        QChart *chart = window->chart();
        std::vector<Shown> shown;
        for (QGraphicsItem *item : chart->scene()->items()) {
            auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            if (!text || !text->isVisible())
                continue;
            const QRectF at = text->sceneBoundingRect();
            if (at.top() >= chart->plotArea().bottom() && !text->toPlainText().isEmpty())
                shown.push_back({text->toPlainText(), at});
        }
        std::sort(shown.begin(), shown.end(),
                  [](const Shown &a, const Shown &b) { return a.at.left() < b.at.left(); });
        return shown;
    }
    // Every text of the chart, legend and axes alike.
    QStringList textsShown() const
    {
        QStringList texts;
        for (QGraphicsItem *item : window->chart()->scene()->items()) {
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                texts << text->toPlainText();
        }
        return texts;
    }
    // The row labels the user reads: whole sample numbers of the drawn rows, in their order,
    // at an even spacing, none running into the next.
    void expectReadableRowLabels() const
    {
        const QStringList rows = window->rowLabels();
        const std::vector<Shown> shown = rowLabelsShown();
        ASSERT_GE(shown.size(), 5U) << "too few row labels to read the chart by";
        EXPECT_EQ(shown.front().text, rows.front());
        const qsizetype every = rows.indexOf(shown.size() > 1 ? shown[1].text : QString());
        ASSERT_GT(every, 0);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, rows.value(qsizetype(i) * every)) << "label " << i;
            if (i > 0) {
                EXPECT_LT(shown[i - 1].at.right(), shown[i].at.left())
                        << shown[i - 1].text.toStdString() << " runs into "
                        << shown[i].text.toStdString();
            }
        }
        for (const QString &text : textsShown())
            EXPECT_FALSE(text.contains(QChar(0x2026))) << "shortened: " << text.toStdString();
    }

    clsDododArida trace;
    std::unique_ptr<FrmDododArida2> window;
};

TEST_F(ChartWindowLayout, TheRowLabelsCanBeReadWhole)
{
    // As the window opens: rows 1 to 25.
    QTest::qWait(50);
    expectReadableRowLabels();

    // Three-digit sample numbers: a step back from sample 1 at the widest spacing.
    window->framDispRangetc()->setEnabled(true);
    window->txtResolution()->setText(QStringLiteral("20"));
    QTest::mouseClick(window->cmdMove(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->firstSample() == 481; }, 3000));
    QTest::qWait(50);
    ASSERT_EQ(window->rowLabels().value(1), QStringLiteral("1"));
    expectReadableRowLabels();

    // A wider window has room for every label.
    window->resize(window->width() * 2, window->height() * 2);
    QTest::qWait(50);
    expectReadableRowLabels();
    EXPECT_EQ(rowLabelsShown().size(), 25U);
}

TEST_F(ChartWindowLayout, FramesAndButtonsLieInsideTheWindow)
{
    const QRect inside = window->rect();
    for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_TRUE(inside.contains(frame->geometry()))
                << "frame right " << frame->geometry().right() << ", window " << inside.right();
        for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(window.get())) {
                EXPECT_TRUE(frame->rect().contains(child->geometry()))
                        << child->objectName().toStdString();
            }
        }
    }
    const QList<QPushButton *> buttons{window->cmdOK(), window->cmdCancel(), window->cmdHelp()};
    for (QPushButton *button : buttons)
        EXPECT_TRUE(inside.contains(button->geometry())) << button->objectName().toStdString();
    EXPECT_FALSE(window->cmdHelp()->geometry().intersects(window->cmdCancel()->geometry()))
            << "Help and Close overlap";
}

// The value axis writes its numbers as the sample period beside it does: with the user's decimal
// separator, whichever it is.
TEST_F(ChartWindowLayout, TheValueAxisTakesTheUsersDecimalSeparator)
{
    window->framDispRangetc()->setEnabled(true);
    for (const char *decimal : {",", "."}) {
        SCOPED_TRACE(decimal);
        const ScopedLocale conventions(LocaleInfo::withSeparators(
                QLatin1String(decimal), QStringLiteral(" "), QStringLiteral("dd/MM/yyyy")));
        // A style chosen draws the chart again.
        QTest::mouseClick(window->cmdType(1), Qt::LeftButton);
        QTest::qWait(50);
        QStringList values;
        for (QGraphicsItem *item : window->chart()->scene()->items()) {
            auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            if (text && text->isVisible()
                && text->sceneBoundingRect().right() <= window->chart()->plotArea().left())
                values << text->toPlainText();
        }
        const QString other = QLatin1String(*decimal == ',' ? "." : ",");
        ASSERT_FALSE(values.isEmpty());
        EXPECT_FALSE(values.join(u' ').contains(other)) << values.join(u' ').toStdString();
        EXPECT_TRUE(values.join(u' ').contains(QLatin1String(decimal)))
                << values.join(u' ').toStdString();
    }
}

} // namespace
