// A unit's parameter set opened from the project tree.
#include "paramwindows/ParameterSetDocument.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

namespace velumo::testing {
namespace {

// Follows one document from opening to destruction, checking that its set gets a number in the
// coordinator, shows its tree node's text in the caption and leaves the coordinator when the
// document goes.
class ParameterSetDocumentTest : public ParamWindowsFixture
{
};

TEST_F(ParameterSetDocumentTest, OpeningRegistersTheSetUnderItsNodeAndClosingForgetsIt)
{
    // The set is built by hand rather than with openSet because the document takes ownership of
    // it, and the fixture would otherwise keep it.
    auto owned = std::make_unique<clsParameters>();
    owned->setMCType(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(owned->NewParameters());
    owned->setTitle(QStringLiteral("Parameters"));
    auto document = std::make_unique<ParameterSetDocument>(std::move(owned));
    document->sMyMCsNodeKey = QStringLiteral("unit");
    document->ParametersNodeKey = QStringLiteral("set");
    host.nodes.insert(QStringLiteral("unit"), QStringLiteral("MC Unit 1"));

    ASSERT_TRUE(document->Edit());
    EXPECT_TRUE(document->IsMyFormShown());
    // The key is the set's number in the coordinator, so set(1) must return this same object.
    EXPECT_EQ(document->iParamClassKey, 1);
    EXPECT_EQ(master->set(1), &document->set());
    EXPECT_EQ(windows(&document->set()).window(0)->windowTitle(),
              QStringLiteral("MC Unit 1: Parameters Unit and Memory Parameters"));

    document->set().setTitle(QStringLiteral("Renamed"));
    document->ResetCaptions();
    EXPECT_EQ(host.nodes.value(QStringLiteral("set")), QStringLiteral("Renamed"));

    document.reset();
    EXPECT_EQ(master->SetCount(), 0) << "a dropped set takes its windows with it";
}

} // namespace
} // namespace velumo::testing
