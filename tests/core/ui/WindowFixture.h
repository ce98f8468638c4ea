#pragma once

#include "tests/core/CoreFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TopLevelWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

namespace velumo::testing {

// A fresh run with a scripted user; every window a test leaves open is dropped afterwards.
class WindowFixture : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    void TearDown() override
    {
        test::deleteTopLevelWindows();
        // Calls a window queued for later run now, while the test that caused them still lives.
        QCoreApplication::sendPostedEvents();
        m_prompts.reset();
        CoreFixture::TearDown();
    }

    ScriptedPrompts &user() { return *m_prompts; }

    template<typename T = QWidget>
    static T *child(const QWidget *window, const QString &name)
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
        return found;
    }
    static QString text(const QWidget *window, const QString &name)
    {
        if (auto *label = window->findChild<QLabel *>(name))
            return label->text();
        if (auto *button = window->findChild<QAbstractButton *>(name))
            return button->text();
        ADD_FAILURE() << "no label or button " << name.toStdString();
        return {};
    }
    static void click(const QWidget *window, const QString &name)
    {
        auto *button = child<QAbstractButton>(window, name);
        if (button)
            button->click();
    }

    // The top-level window of that object name that is shown now, if any.
    static QWidget *shownWindow(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible())
                return w;
        }
        return nullptr;
    }

    std::unique_ptr<ScriptedPrompts> m_prompts;
};

} // namespace velumo::testing
