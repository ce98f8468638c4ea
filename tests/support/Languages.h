#pragma once

namespace velumo::test {

// The program's five languages: the code the settings keep and its string-table offset.
struct Language
{
    const char *code;
    int offset;
};
inline constexpr Language kAllLanguages[]
        = {{"GB", 0}, {"FR", 2000}, {"DE", 4000}, {"ES", 6000}, {"IT", 8000}};

} // namespace velumo::test
