#pragma once

#include <QDateTime>
#include <QString>

namespace velumo {

// One entry of a unit's error-log list.
class ErrorLogClass
{
public:
    long Number = 0;
    QDateTime TimeOfError;
    QString Details;
};

} // namespace velumo
