#pragma once

#include <QString>
#include <QStringList>

namespace canvasfall {

class SettingsStore;

// How the dialog turns stored texts into what its controls show, and picks back into texts.

// The stored value of a key as the dialog shows it: the dialog's read default when the key is
// missing or not a number, then clamped into the range the key's control offers, so a control
// never shows a value it could not produce itself.
int displayedSetting(const SettingsStore& store, const QString& key);

// "Speed N%" for a speed bar value, never below 1 %.
QString speedCaption(int speed);

// The entries of the sound-off list, "Never" first.
QStringList soundOffEntries();
extern const QString SoundOffNever;

// What the sound-off box shows: what the screensaver will do with the stored value. A positive
// number of minutes shows that number; zero, a negative number or a text that is not a number
// stops nothing and shows "Never"; a missing key is read by the screensaver as one minute.
QString soundOffDisplayText(const SettingsStore& store);

// The entries the sound-off box offers when it shows this text: the list's entries, with the
// shown number in its place among them when it is none of them (a value another program
// stored), so the box can show what the screensaver will do.
QStringList soundOffChoices(const QString& shown);

// The text stored for a picked sound-off entry: "0" for "Never", else the entry itself.
QString soundOffStoredText(const QString& pickedEntry);

} // namespace canvasfall
