// The windows' table of each class's controls and labels, row for row with the class table.
#include "class_controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelmar {
namespace {

// Checks each row of the controls table against the class of the same order. Button ids run on
// from 1003, and a fixed class's editor field has the same number as its button: order 8 gives
// 1011 for both. Free has no editor field, hence 0.
TEST(ClassControls, IdsAndLabelsInClassOrder) {
    // Listed one by one because 1001 is left out, so these ids are not a plain offset from the
    // order.
    const std::vector<int> trackbars{1000, 1002, 1003, 1004, 1005, 1006,
                                     1007, 1008, 1009, 1010, 1011, 1012};
    const std::vector<std::u16string_view> labels{u"全英小", u"全英大", u"全数",   u"全記",
                                                  u"全カ",   u"全ひ",   u"半英小", u"半英大",
                                                  u"半数",   u"半記",   u"半カ",   u"Free"};
    for (const CharacterClass& c : kCharacterClasses) {
        const ClassControls& controls = controlsOf(c);
        const int i = static_cast<int>(c.order);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(controls.buttonId, 1003 + i);
        EXPECT_EQ(controls.editorFieldId, isFixedClass(c.order) ? 1003 + i : 0);
        EXPECT_EQ(controls.trackbarId, trackbars[c.order]);
        EXPECT_EQ(controls.label, labels[c.order]);
        // Only Free is labelled differently in the frequency editor.
        EXPECT_EQ(controls.frequencyLabel, c.order == kFreeClass ? u"フリー" : labels[c.order]);
    }
}

}  // namespace
}  // namespace zelmar
