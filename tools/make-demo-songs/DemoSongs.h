#pragma once

#include "Song.h"

#include <vector>

namespace demo {

// The ten bundled songs, in the order of their files 1.mid .. 10.mid. All are traditional
// tunes or themes by composers long dead, written out note by note for this program.
std::vector<Song> demoSongs();

} // namespace demo
