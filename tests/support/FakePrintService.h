#pragma once

#include "platform/PrintSurface.h"
#include "platform/RecordingPrintSurface.h"

#include <QString>
#include <deque>

namespace velumo::testing {

// Stands in for the program's printer: reports the printer names it is given, one per
// question (the last one stays), so that a test can have the printer dialog switch printers;
// answers whether the printer takes the chosen settings from a script (default: it does).
// Without names there is no printer to open. Installs itself while it lives.
class FakePrintService final : public PrintService
{
public:
    explicit FakePrintService(std::deque<QString> names = {QStringLiteral("Office laser")})
        : m_names(std::move(names))
    {
        setPrintService(this);
    }
    ~FakePrintService() override { setPrintService(nullptr); }
    FakePrintService(const FakePrintService &) = delete;
    FakePrintService &operator=(const FakePrintService &) = delete;

    std::unique_ptr<PrintSurface> startJob(const QString &) override
    {
        return std::make_unique<RecordingPrintSurface>();
    }
    std::optional<QString> printerName() const override
    {
        if (m_names.empty())
            return std::nullopt;
        const QString name = m_names.front();
        if (m_names.size() > 1)
            m_names.pop_front();
        return name;
    }
    bool applyChosenSettings() override
    {
        ++applyCount;
        if (applyAnswers.empty())
            return true;
        const bool taken = applyAnswers.front();
        applyAnswers.pop_front();
        return taken;
    }

    std::deque<bool> applyAnswers;
    int applyCount = 0;

private:
    mutable std::deque<QString> m_names;
};

} // namespace velumo::testing
