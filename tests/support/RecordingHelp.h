#pragma once

#include "platform/Help.h"

#include <QString>
#include <optional>
#include <vector>

namespace velumo::testing {

// Stands in for the help browser: records every help call and answers with the failure set
// for it (none: success). Installs itself while it lives.
class RecordingHelp final : public Help
{
public:
    struct Call
    {
        enum Kind { Topic, Contents, Search } kind;
        QString helpFile;
        int contextId = 0;
        bool operator==(const Call &) const = default;
    };

    RecordingHelp() { setHelp(this); }
    ~RecordingHelp() override { setHelp(nullptr); }
    RecordingHelp(const RecordingHelp &) = delete;
    RecordingHelp &operator=(const RecordingHelp &) = delete;

    // Every later call fails with this error (nothing: they succeed).
    void failWith(std::optional<Error> error) { m_failure = std::move(error); }

    Result<void> showTopic(const QString &helpFile, int contextId) override
    {
        return record({Call::Topic, helpFile, contextId});
    }
    Result<void> showContents(const QString &helpFile) override
    {
        return record({Call::Contents, helpFile, 0});
    }
    Result<void> showSearch(const QString &helpFile) override
    {
        return record({Call::Search, helpFile, 0});
    }
    void closeAll() override { ++closed; }

    std::vector<Call> calls;
    int closed = 0;

private:
    Result<void> record(const Call &call)
    {
        calls.push_back(call);
        if (m_failure)
            return *m_failure;
        return {};
    }

    std::optional<Error> m_failure;
};

} // namespace velumo::testing
