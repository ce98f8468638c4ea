#pragma once

#include "comms/CorvaneInterface.h"

namespace CorvaneInterface {

// While it lives, the command exchange's error messages go to the event log only (see
// ModuleData::bCommsErrorsLoggedOnly); the setting it found comes back when it ends.
class CommsErrorsLoggedOnly
{
public:
    CommsErrorsLoggedOnly()
        : m_before(data().bCommsErrorsLoggedOnly)
    {
        data().bCommsErrorsLoggedOnly = true;
    }
    ~CommsErrorsLoggedOnly() { data().bCommsErrorsLoggedOnly = m_before; }
    CommsErrorsLoggedOnly(const CommsErrorsLoggedOnly &) = delete;
    CommsErrorsLoggedOnly &operator=(const CommsErrorsLoggedOnly &) = delete;

private:
    bool m_before;
};

} // namespace CorvaneInterface
