// Writes the ten bundled songs 1.mid .. 10.mid into a data folder.
// Usage: make-demo-songs DATA_FOLDER
#include "DemoSongs.h"
#include "SongArranger.h"

#include <cstdio>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    // Exit status 2 marks wrong usage, and 1 marks a song that could not be arranged or written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-songs DATA_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    int number = 0;
    // Files are numbered from 1 in the order demoSongs returns the songs.
    for (const demo::Song& song : demo::demoSongs()) {
        ++number;
        const std::string path = folder + "/" + std::to_string(number) + ".mid";
        try {
            const demo::MidiFile file = demo::SongArranger(song).arrange();
            std::string error;
            if (!file.write(path, error)) {
                std::fprintf(stderr, "make-demo-songs: %s: %s\n", path.c_str(), error.c_str());
                // The first failure stops the run, so later songs are not written.
                return 1;
            }
            const double quarters
                = static_cast<double>(file.length()) / demo::MidiFile::TicksPerQuarter;
            std::printf(
                "%s: %s, %.0f s\n", path.c_str(), song.title.c_str(), quarters * 60.0 / song.tempo);
        } catch (const std::invalid_argument& problem) {
            std::fprintf(stderr, "make-demo-songs: %s: %s\n", song.title.c_str(), problem.what());
            return 1;
        }
    }
    return 0;
}
