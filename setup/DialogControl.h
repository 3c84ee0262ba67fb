#pragma once

#include <string>

namespace canvasfall {

// Where a control sits: on the frame around the tabs (seen with either page) or on one page.
enum class DialogPage { Frame, PaintingOptions, MusicSettings };

enum class ControlKind {
    Button,
    CheckBox,
    RadioButton,
    ScrollBar,
    SpinBox,
    ComboBox,
    ListBox,
    GroupBox,
    Label,
    // A box that only shows a value, such as the mouse sensitivity beside its bar.
    ValueField,
};

// One control of the settings dialog as both shells build it: what it says, what it edits and how
// it is reached from the keyboard and named to a screen reader. The shells add only the layout.
struct DialogControl {
    std::string name; // the control's object name, the same in every shell
    DialogPage page;
    ControlKind kind;
    std::string caption; // '&' marks the access key; empty for a control without text
    std::string tooltip;
    // What a screen reader says for it; given where the caption alone would not say what the
    // control is (a bar, a box of minutes, ten buttons all called "Test MIDI").
    std::string accessibleName;
    std::string key; // the setting it edits; empty for none
    int value = 0; // for a radio button: the stored value it stands for
    int minimum = 0; // the range and the steps of a bar or a spin box
    int maximum = 0;
    int singleStep = 0;
    int pageStep = 0;

    // The caption as it reads, without its access key marker.
    std::string plainCaption() const;
    // The access key as an upper-case letter or digit; 0 when the caption marks none.
    char accessKey() const;
    // The accessible name if one is given, else the plain caption.
    std::string spokenName() const;
};

} // namespace canvasfall
