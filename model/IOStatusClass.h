#pragma once

#include <QString>
#include <QVector>

namespace velumo {

// One named group of I/O points of a unit model, sized by its number of points.
class IOStatusClass
{
public:
    QString name;

    // The highest point index (the count last written).
    int Count() const { return int(m_values.size()) - 1; }
    // Resizes the point list to indexes 0 to count.
    void setCount(int count) { m_values.resize(count < 0 ? 0 : count + 1); }

private:
    QVector<int> m_values{0};
};

} // namespace velumo
