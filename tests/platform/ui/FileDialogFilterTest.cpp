#include "platform/ui/FileDialogFilter.h"

#include <gtest/gtest.h>

using namespace velumo;

TEST(FileDialogFilter, PipeFormBecomesNameFilters)
{
    struct Case
    {
        QString given;
        QStringList filters;
    };
    const Case cases[] = {
            {"Text (*.txt)|*.txt", {"Text (*.txt)"}},
            // A text without its patterns gets them; "*.*" matches names without a dot too.
            {"Programs|*.mcp|All Files|*.*|", {"Programs (*.mcp)", "All Files (*)"}},
            {"All Files (*.*)|*.*", {"All Files (*)"}},
            // Spacing as the old files wrote it is kept where the patterns agree.
            {"V2 Project File(*.mcx)|*.mcx| Parameters(*.mcq)|*.mcq",
             {"V2 Project File(*.mcx)", "Parameters(*.mcq)"}},
            // Several patterns, separated by ";".
            {"Data (*.mca;*.mcq)|*.mca;*.mcq", {"Data (*.mca *.mcq)"}},
            // Shown patterns that are not the ones matched: the real ones go last, where Qt reads.
            {"Text (*.txt)|*.txt;*.doc", {"Text (*.txt) (*.txt *.doc)"}},
            {"|*.mcp", {"(*.mcp)"}},
            // Incomplete pairs and empty patterns are dropped.
            {"Text (*.txt)|*.txt|Orphan", {"Text (*.txt)"}},
            {"Nothing|", {}},
            {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileDialogFilter::toNameFilters(c.given), c.filters) << c.given.toStdString();
}
