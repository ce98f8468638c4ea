#pragma once

#include "platform/Prompts.h"

namespace velumo::testing {

// Answers every question as a user who clicks OK or backs out, so a run that nobody watches
// (a fuzz target, a benchmark, a helper program) never waits.
class SilentPrompts final : public Prompts
{
public:
    MsgAnswer message(const MessageRequest &) override { return MsgAnswer::Ok; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    FileAnswer openFile(const FileRequest &) override { return {}; }
    FileAnswer saveFile(const FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    std::optional<quint32> colour(quint32) override { return std::nullopt; }
    bool printerSetup() override { return false; }
    void setBusy(bool) override {}
};

} // namespace velumo::testing
