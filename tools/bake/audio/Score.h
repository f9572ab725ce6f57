// Turns the written steps of a sound's parts into notes. It knows the tempo, the chord of each bar and named phrases.
#pragma once

#include "bake/audio/RecipeLine.h"

namespace bake {

class Score {
public:
    explicit Score(RecipeLine& heading);

    void addChords(const RecipeLine& line);
    void addPhrase(const RecipeLine& line);

    // A line whose kind is an instrument or a drum.
    Part part(RecipeLine& line) const;

    // The seconds that the chords last.
    double length() const { return m_chords.size() * m_beatsInBar * m_beat; }

private:
    struct Chord {
        int root = 0;  // Semitones above C.
        int third = 4;
        int top = 12;  // The octave, or the seventh.
    };

    std::vector<std::string> stepsOf(const RecipeLine& line) const;
    std::vector<int> keysOf(const std::string& step, double beat, int lowest, const RecipeLine& line) const;

    double m_beat;  // Seconds.
    double m_beatsInBar;
    double m_swing;
    std::vector<Chord> m_chords;
    std::map<std::string, std::vector<std::string>> m_phrases;
};

}  // namespace bake
