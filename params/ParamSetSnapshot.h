#pragma once

#include <QString>
#include <array>
#include <memory>

namespace velumo {
class Workbook;
}
class clsParameters;

// What a set holds before a load, so that a load that stops part way leaves the set as it
// was instead of half read: the header texts, the contents of every workbook and the machine
// groups' kept absolute-encoder values.
class ParamSetSnapshot
{
public:
    explicit ParamSetSnapshot(clsParameters &set);
    ~ParamSetSnapshot();
    ParamSetSnapshot(const ParamSetSnapshot &) = delete;
    ParamSetSnapshot &operator=(const ParamSetSnapshot &) = delete;

    // Puts everything back, the changed state included (the project flag is the caller's).
    void restore();

private:
    clsParameters &m_set;
    QString m_title;
    QString m_caption;
    QString m_description;
    qint16 m_currentAxis = 0;
    bool m_dirty = false;
    std::unique_ptr<velumo::Workbook> m_unit;
    std::array<std::unique_ptr<velumo::Workbook>, 4> m_axes;
    std::array<std::pair<double, double>, 4> m_kept{};
};
