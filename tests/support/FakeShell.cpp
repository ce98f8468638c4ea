/*
 * Keeps the test's window registry, as pointers it does not own, and its status texts.
 */
#include "tests/support/FakeShell.h"

#include <algorithm>

namespace velumo::testing {

FakeShell::FakeShell()
{
    setShell(this);
}

FakeShell::~FakeShell()
{
    // A shell installed later stays in place.
    if (&shell() == this)
        setShell(nullptr);
}

void FakeShell::setStatusText(int panel, const QString &text)
{
    m_status.insert(panel, text);
    statusHistory.emplace_back(panel, text);
}

void FakeShell::addForm(FormEntry *form)
{
    m_forms.push_back(form);
    m_active = form;
}

void FakeShell::removeForm(FormEntry *form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
    // Only losing the active form moves activity, to the last one still registered.
    if (m_active == form)
        m_active = m_forms.empty() ? nullptr : m_forms.back();
}

} // namespace velumo::testing
