// The windows' table of each class's controls, row for row with the class table.
#include "class_controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelmar {
namespace {

TEST(ClassControls, IdsAndFrequencyLabelsInClassOrder) {
    const std::vector<int> trackbars{1000, 1002, 1003, 1004, 1005, 1006,
                                     1007, 1008, 1009, 1010, 1011, 1012};
    for (const CharacterClass& c : kCharacterClasses) {
        const ClassControls& controls = controlsOf(c);
        const int i = static_cast<int>(c.order);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(controls.buttonId, 1003 + i);
        EXPECT_EQ(controls.editorFieldId, isFixedClass(c.order) ? 1003 + i : 0);
        EXPECT_EQ(controls.trackbarId, trackbars[c.order]);
    }
    EXPECT_EQ(frequencyLabelOf(kCharacterClasses[kFreeClass]), u"フリー");
    EXPECT_EQ(frequencyLabelOf(kCharacterClasses[8]), u"半数");
}

}  // namespace
}  // namespace zelmar
