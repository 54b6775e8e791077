// The polygon dialog: its limits, its preview following the spin buttons,
// and OK against Cancel.

#include "dialog_runtime.h"
#include "dialog_table.h"
#include "fake_catalogue.h"
#include "polygon_dialog.h"
#include "qt_input.h"
#include "qt_test_application.h"
#include "test_slot.h"
#include "window.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace polygon_dialog;

// The cast gives null when the item is no spin box, and the tests use the result unchecked, so the
// id must name one.
QSpinBox* Spin(Dialog& dialog, int id) {
    return qobject_cast<QSpinBox*>(dialog.item(id));
}

// Builds the dialog templates before each test and drops the script afterwards. The scripts
// capture a test's locals by reference, so none may stay installed once that test has returned.
class PolygonDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
        doc_.slot.polygonSides = 5;
        doc_.slot.polygonAngle = 30;
    }
    void TearDown() override { SetDialogScript(nullptr); }

    test::FakeCatalogue catalogue_;
    test::TestSlot doc_{4, 4};
};

TEST_F(PolygonDialogTest, OkKeepsTheSpinValuesWithinTheirLimits) {
    // The script is installed first and plays while RunPolygonDialog is running. The checks after
    // that call therefore see what the dialog left behind.
    SetDialogScript([](Dialog& dialog) {
        EXPECT_EQ(Spin(dialog, kSidesSpin)->value(), 5);
        EXPECT_EQ(Spin(dialog, kAngleSpin)->value(), 30);
        Spin(dialog, kSidesSpin)->setValue(40); // held at 12
        Spin(dialog, kAngleSpin)->setValue(-5); // held at 0
        static_cast<QAbstractButton*>(dialog.item(kDidOk))->click();
    });
    EXPECT_TRUE(RunPolygonDialog(nullptr, doc_.slot));
    EXPECT_EQ(doc_.slot.polygonSides, 12);
    EXPECT_EQ(doc_.slot.polygonAngle, 0);
    // The slot points to the preview only while the dialog is up.
    EXPECT_EQ(doc_.slot.polygonPreview, nullptr);
}

TEST_F(PolygonDialogTest, PreviewFollowsTheSpinsAndCancelKeepsTheToolsValues) {
    QImage before;
    QImage after;
    SetDialogScript([&](Dialog& dialog) {
        Window* preview = doc_.slot.polygonPreview;
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->objectName(), "GPoly");
        EXPECT_EQ(preview->size(), QSize(200, 130));
        // The grab is a picture of its own, so it can still be examined after the dialog and its
        // preview have gone.
        before = preview->grab().toImage();
        Spin(dialog, kSidesSpin)->setValue(7);
        // The step reaches the dialog's working value at once. The tool's own polygonSides must
        // still be 5 after Cancel.
        EXPECT_EQ(doc_.slot.dialogSides, 7);
        after = preview->grab().toImage();
        static_cast<QAbstractButton*>(dialog.item(kDidCancel))->click();
    });
    EXPECT_FALSE(RunPolygonDialog(nullptr, doc_.slot));
    EXPECT_EQ(test::PelAt(before, 2, 2), 0xFFFF00u);   // yellow ground
    EXPECT_EQ(test::PelAt(before, 44, 60), 0x0000FFu); // blue frame round the square
    EXPECT_NE(before, after);
    EXPECT_EQ(doc_.slot.polygonSides, 5);
    EXPECT_EQ(doc_.slot.polygonAngle, 30);
}

} // namespace
} // namespace kv
