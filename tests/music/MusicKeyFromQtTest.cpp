/*
 * Checks that musicKeyFromQt reads a Qt key code, with or without modifier bits, as MusicKey N, Q
 * or S for those letters and as Other for every other key in the table; each row becomes one named
 * test.
 */
#include "platform/qt/music/MusicKeyFromQt.h"

#include <Qt>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

// One table row: the suffix of the test's name, the key code with any modifier flags ORed in, and
// the key expected.
struct QtKeyCase {
    const char* name;
    int qtKey;
    MusicKey key;
};

class MusicKeyFromQtTest : public testing::TestWithParam<QtKeyCase> { };

TEST_P(MusicKeyFromQtTest, ReadsTheLetterWhateverTheModifiers)
{
    EXPECT_EQ(musicKeyFromQt(GetParam().qtKey), GetParam().key);
}

// Modifier flags sit in bits above the key codes, so ORing them in leaves the letter readable: the
// rows expect the same MusicKey with or without them.
constexpr int Shift = Qt::ShiftModifier;
constexpr int ControlAlt = Qt::ControlModifier | Qt::AltModifier;

INSTANTIATE_TEST_SUITE_P(Keys, MusicKeyFromQtTest,
    testing::Values(QtKeyCase { "N", Qt::Key_N, MusicKey::N },
        QtKeyCase { "ShiftN", Qt::Key_N | Shift, MusicKey::N },
        QtKeyCase { "ControlAltN", Qt::Key_N | ControlAlt, MusicKey::N },
        QtKeyCase { "Q", Qt::Key_Q, MusicKey::Q },
        QtKeyCase { "ShiftQ", Qt::Key_Q | Shift, MusicKey::Q },
        QtKeyCase { "S", Qt::Key_S, MusicKey::S },
        QtKeyCase { "ControlAltS", Qt::Key_S | ControlAlt, MusicKey::S },
        QtKeyCase { "Space", Qt::Key_Space, MusicKey::Other },
        QtKeyCase { "ShiftAlone", Qt::Key_Shift, MusicKey::Other },
        QtKeyCase { "ControlAlone", Qt::Key_Control, MusicKey::Other },
        QtKeyCase { "F1", Qt::Key_F1, MusicKey::Other },
        QtKeyCase { "Escape", Qt::Key_Escape, MusicKey::Other },
        QtKeyCase { "A", Qt::Key_A, MusicKey::Other },
        QtKeyCase { "ShiftM", Qt::Key_M | Shift, MusicKey::Other }),
    [](const testing::TestParamInfo<QtKeyCase>& info) { return info.param.name; });

} // namespace
} // namespace canvasfall
