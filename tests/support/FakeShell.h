#pragma once

#include "platform/Shell.h"

#include <QMap>
#include <QString>
#include <vector>

namespace velumo::testing {

// A loaded window as a test wants it: every attribute settable, and a record of what the code
// under test asked of it.
class FakeForm final : public FormEntry
{
public:
    FakeForm(QString name, int handle, void *document = nullptr)
        : m_name(std::move(name))
        , m_handle(handle)
        , m_document(document)
    {}

    QString name() const override { return m_name; }
    QString tag() const override { return m_tag; }
    QString caption() const override { return m_caption; }
    int handle() const override { return m_handle; }
    int helpContextId() const override { return m_helpContextId; }
    void LoadRes() override { ++loadResCalls; }
    void *document() const override { return m_document; }
    void activate() override { ++activateCalls; }
    void close() override { ++closeCalls; }

    void setTag(const QString &tag) { m_tag = tag; }
    void setCaption(const QString &caption) { m_caption = caption; }
    void setHelpContextId(int id) { m_helpContextId = id; }
    void setDocument(void *document) { m_document = document; }

    int loadResCalls = 0;
    int activateCalls = 0;
    int closeCalls = 0;

private:
    QString m_name;
    QString m_tag;
    QString m_caption;
    int m_handle;
    int m_helpContextId = 0;
    void *m_document;
};

// Stands in for the main window: records every service the code under test calls and holds
// the loaded-window registry the test fills. Installs itself while it lives.
class FakeShell final : public Shell
{
public:
    FakeShell();
    ~FakeShell() override;
    FakeShell(const FakeShell &) = delete;
    FakeShell &operator=(const FakeShell &) = delete;

    void SetMenus(int context) override { menuContexts.push_back(context); }
    void SetlblColor(int state) override { lampStates.push_back(state); }
    void ProcessControlKey(int keyCode, int shift) override
    {
        controlKeys.push_back({keyCode, shift});
    }
    void forceupdates() override { ++forceUpdateCalls; }
    void setStatusText(int panel, const QString &text) override;
    std::vector<FormEntry *> forms() const override { return m_forms; }
    FormEntry *activeForm() const override { return m_active; }
    MenuBarModel *menuBar() const override { return m_menuBar; }
    QString projectLabelFontName() const override { return m_projectLabelFont; }

    // The registry: windows in the order they were loaded; the last added becomes active.
    void addForm(FormEntry *form);
    void removeForm(FormEntry *form);
    void setActiveForm(FormEntry *form) { m_active = form; }
    void setMenuBar(MenuBarModel *model) { m_menuBar = model; }
    void setProjectLabelFontName(const QString &family) { m_projectLabelFont = family; }

    // The text a status panel shows now (empty when never set).
    QString statusText(int panel = 0) const { return m_status.value(panel); }

    struct ControlKey
    {
        int keyCode;
        int shift;
        bool operator==(const ControlKey &) const = default;
    };
    std::vector<int> menuContexts;
    std::vector<int> lampStates;
    std::vector<ControlKey> controlKeys;
    // Every status text in the order set, with its panel.
    std::vector<std::pair<int, QString>> statusHistory;
    int forceUpdateCalls = 0;

private:
    std::vector<FormEntry *> m_forms;
    FormEntry *m_active = nullptr;
    MenuBarModel *m_menuBar = nullptr;
    QMap<int, QString> m_status;
    QString m_projectLabelFont;
};

} // namespace velumo::testing
