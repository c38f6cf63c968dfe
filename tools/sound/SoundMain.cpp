// Synthesises the game's sound effects and its title tunes.
//   tolvane_sounds <resources folder>    writes Sounds/*.wav and Music/*.wav
#include "Synth.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// These lists are shared. Drop, Hover, LevelUp and the melodies use kBellish; CompletedAllLevels,
// Respawn and the tunes' bass and chords use kWarm; only Death uses kReedy. A change to one is
// heard in each of its users.
const std::vector<double> kBellish{1.0, 0.45, 0.2, 0.1};
const std::vector<double> kWarm{1.0, 0.3, 0.12};
const std::vector<double> kReedy{1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};

// Finishes the sound in place before writing it, so each Synth should be saved only once.
// Normalize follows the fade so that it works on the samples as they will be written. The result
// lets main carry on with the other files after a failure.
bool Save(Synth& synth, const QString& file)
{
    synth.FadeEdges(0.003);
    synth.Normalize(0.85);
    if (!synth.WriteWav(file)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// --- Effects ------------------------------------------------------------------------------

Synth CompletedAllLevels()
{
    // The four notes enter 0.14 seconds apart, from 0 to 0.42, and then sound together from 0.6.
    // That chord lasts 1.9 seconds and ends at 2.5, inside the length of 2.6.
    Synth s(2.6);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        s.Bell(i * 0.14, NoteHz(notes[i]), 0.5, 2.2);
    for (int n : {72, 76, 79, 84})
        s.Tone(0.6, 1.9, NoteHz(n), NoteHz(n), 0.18, 1.4, kWarm);
    for (int i = 0; i < 8; ++i)
        s.Jingle(0.6 + i * 0.2, 0.5, 40 + i);
    return s;
}

Synth Death()
{
    // Three falling tones overlap slightly: the second starts at 0.32 while the first lasts until
    // 0.35. The last ends at 1.19, just within the total.
    Synth s(1.2);
    s.Tone(0.0, 0.35, 520, 380, 0.5, 2.0, kReedy);
    s.Tone(0.32, 0.35, 400, 290, 0.5, 2.0, kReedy);
    s.Tone(0.64, 0.55, 300, 150, 0.55, 2.6, kReedy);
    s.Noise(0.0, 0.5, 0.25, 0.2, 6, 7);
    return s;
}

Synth Drop(int which)
{
    // A whoosh as the present leaves the sleigh, and a plucked note; each of the seven on its
    // own note of a pentatonic scale.
    const int notes[] = {72, 74, 76, 79, 81, 84, 86};
    Synth s(0.4);
    s.Noise(0.0, 0.25, 0.35, 1.0, 14, 100 + which);
    // The index must be from 0 to 6, as the table has seven notes; main passes that range and
    // numbers the files from 1.
    const double hz = NoteHz(notes[which]);
    s.Tone(0.02, 0.36, hz, hz * 0.94, 0.6, 9, kBellish);
    // Twice the frequency is the same note an octave higher, added briefly over the start of the
    // main one.
    s.Tone(0.02, 0.2, hz * 2, hz * 2, 0.12, 20);
    return s;
}

Synth Hover()
{
    Synth s(0.12);
    s.Tone(0.0, 0.12, 1760, 1760, 0.5, 40, kBellish);
    s.Tone(0.0, 0.05, 3520, 3520, 0.15, 80);
    return s;
}

Synth LevelUp()
{
    // The last of the five notes starts at 0.36 and ends at 0.81, so the bells from 0.45 on still
    // fall within the second.
    Synth s(1.0);
    const int notes[] = {67, 71, 74, 79, 83};
    for (int i = 0; i < 5; ++i) {
        s.Tone(i * 0.09, 0.45, NoteHz(notes[i]), NoteHz(notes[i]), 0.35, 5, kBellish);
        // Twelve semitones up puts the bell an octave above the tone it starts with.
        s.Bell(i * 0.09, NoteHz(notes[i] + 12), 0.12, 5);
    }
    s.Jingle(0.45, 0.6, 5);
    return s;
}

Synth Respawn()
{
    Synth s(0.9);
    // Rises two octaves, from 300 to 1200, while the bells below go twice through notes 84, 88 and
    // 92.
    s.Tone(0.0, 0.6, 300, 1200, 0.35, 2.5, kWarm);
    for (int i = 0; i < 6; ++i)
        s.Bell(0.1 + i * 0.1, NoteHz(84 + (i % 3) * 4), 0.12, 6);
    return s;
}

Synth Smash()
{
    // A low falling thud carries the weight, and two bursts of noise lie over it; the second
    // starts 0.02 seconds later and is much shorter.
    Synth s(0.5);
    s.Tone(0.0, 0.3, 110, 45, 0.8, 9, {1.0, 0.4});
    s.Noise(0.0, 0.45, 0.55, 0.25, 10, 9);
    s.Noise(0.02, 0.12, 0.25, 1.0, 30, 11);
    return s;
}

// --- Tunes -----------------------------------------------------------------------------------

struct Note {
    int degree;  // scale degree from 1 (0 is a rest); 8 and up are the next octave
    double beats;
};

// Turns a degree of the major scale into a note number. With tonic 62, degree 10 gives d = 9, one
// octave and step index 2, so 62 + 12 + 4 = 78. The degree must be at least 1, since 0 would index
// before the table; Arrange skips rests for that reason.
int Degree(int tonic, int degree)
{
    const int steps[] = {0, 2, 4, 5, 7, 9, 11};
    const int d = degree - 1;
    return tonic + 12 * (d / 7) + steps[d % 7];
}

// Melody and chords are stored separately and only the chords set the length, so the beats of the
// melody must add up to the number of chords times beatsPerBar. Otherwise the tune would run past
// its end or stop before the accompaniment does.
struct Tune {
    int tonic;          // the melody's degree 1
    double bpm;
    int beatsPerBar;
    std::vector<Note> melody;
    std::vector<std::vector<int>> chords;  // per bar: the notes of the chord, lowest first
};

// Lays one pass of the tune into s from the given start. Melody and accompaniment are placed by
// two separate loops from the same start, which keeps them together as long as their beats agree.
void Arrange(const Tune& tune, Synth& s, double start, bool bright)
{
    const double beat = 60.0 / tune.bpm;
    double t = start;
    for (const Note& note : tune.melody) {
        if (note.degree > 0) {
            const double hz = NoteHz(Degree(tune.tonic, note.degree) + (bright ? 12 : 0));
            // Sounding for 95 percent of its time leaves a small gap, so repeated notes stay
            // distinct. The decay figure drops as notes get longer: at 132 beats a minute it is
            // about 2.4 for one beat and 1.0 for three.
            s.Tone(t, note.beats * beat * 0.95, hz, hz, 0.32, 1.6 / (note.beats * beat + 0.2), kBellish);
            if (bright)
                s.Bell(t, hz, 0.06, 4);
        }
        // Rests move the time on too, which is why this stands outside the test.
        t += note.beats * beat;
    }
    const double bar = beat * tune.beatsPerBar;
    for (size_t b = 0; b < tune.chords.size(); ++b) {
        // The bar's start is worked out from its index, so small rounding errors do not pile up
        // over the tune.
        const double at = start + b * bar;
        const auto& chord = tune.chords[b];
        // Bass: the root on the first beat, the fifth later in the bar.
        const double root = NoteHz(chord[0] - 12);
        // Reads the third note of the chord, so every chord needs at least three, in the order
        // root, third, fifth. Bass notes lie an octave down: a chord on 55 gives 43 and 50.
        const double fifth = NoteHz(chord[2] - 12);
        s.Tone(at, beat * 1.8, root, root, 0.3, 1.2, kWarm);
        // The fifth comes on the second beat of a bar of three, and on the third beat of a bar of
        // four.
        s.Tone(at + beat * (tune.beatsPerBar == 3 ? 1 : 2), beat * 1.6, fifth, fifth, 0.22, 1.4, kWarm);
        // The chord, soft, on the off beats.
        for (int k = 1; k < tune.beatsPerBar; ++k)
            for (int n : chord)
                s.Tone(at + k * beat, beat * 0.8, NoteHz(n), NoteHz(n), 0.05, 3, kWarm);
        // Sleigh bells.
        for (int k = 0; k < tune.beatsPerBar; ++k)
            s.Jingle(at + k * beat, k == 0 ? 0.22 : 0.14, static_cast<unsigned>(b * 8 + k));
    }
}

double Length(const Tune& tune)
{
    return 60.0 / tune.bpm * tune.beatsPerBar * tune.chords.size();
}

Synth Play(const Tune& tune)
{
    // A short tune goes twice through, the second time an octave brighter; the length is a
    // whole number of bars, so the piece loops without a stumble.
    const double once = Length(tune);
    // The waltz has 16 bars of 3 at 156 beats a minute, about 18.5 seconds, so it is played twice.
    // The march has 24 bars of 4 at 132, about 43.6 seconds, and is played once.
    const bool twice = once < 30;
    Synth s(twice ? once * 2 : once);
    Arrange(tune, s, 0, false);
    if (twice)
        Arrange(tune, s, once, true);
    return s;
}

Tune SnowfallMarch()
{
    // The chords are spelled in whichever octave keeps them close together, so Am starts at 45 and
    // G at 55.
    const std::vector<int> G{55, 59, 62}, C{48, 52, 55}, D{50, 54, 57}, Em{52, 55, 59}, Am{45, 48, 52};
    const std::vector<Note> a{
        {5, 1}, {5, 1}, {6, 1}, {5, 1}, {3, 2}, {1, 2},         {4, 1}, {4, 1}, {6, 1}, {4, 1}, {2, 3}, {0, 1},
        {3, 1}, {5, 1}, {8, 1}, {7, 1}, {6, 2}, {5, 2},         {4, 1}, {6, 1}, {5, 1}, {2, 1}, {1, 3}, {0, 1},
    };
    const std::vector<Note> b{
        {8, 1}, {8, 1}, {9, 1}, {8, 1}, {7, 1}, {5, 1}, {3, 2}, {6, 1}, {6, 1}, {8, 1}, {6, 1}, {5, 3}, {0, 1},
        {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 2}, {8, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 3}, {0, 1},
    };
    // The melody's tonic is an octave above the root of the G chord, which keeps the tune clear of
    // its accompaniment.
    Tune tune{55 + 12, 132, 4, {}, {}};
    // The form is a, b, a. Each part has 32 beats, which makes 96 in all and matches the 24 chords
    // of four beats below; a change to either part must keep that sum.
    for (const auto* part : {&a, &b, &a})
        tune.melody.insert(tune.melody.end(), part->begin(), part->end());
    tune.chords = {G, G, C, D, G, Em, C, G, C, G, Am, D, G, C, D, G, G, G, C, D, G, Em, C, G};
    return tune;
}

Tune LanternWaltz()
{
    const std::vector<int> D{50, 54, 57}, G{55, 59, 62}, A{57, 61, 64}, Bm{59, 62, 66}, Em{52, 55, 59};
    Tune tune{62, 156, 3, {}, {}};
    // Each line holds four bars of three beats, so the four lines give 48 beats for the 16 chords.
    tune.melody = {
        {1, 1}, {3, 1}, {5, 1}, {8, 2}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {5, 3},
        {3, 1}, {5, 1}, {6, 1}, {8, 2}, {6, 1}, {5, 1}, {4, 1}, {2, 1}, {1, 3},
        {4, 1}, {6, 1}, {8, 1}, {8, 2}, {5, 1}, {9, 1}, {8, 1}, {7, 1}, {7, 2}, {5, 1},
        {3, 1}, {5, 1}, {8, 1}, {10, 2}, {9, 1}, {8, 1}, {7, 1}, {9, 1}, {8, 3},
    };
    tune.chords = {D, D, G, A, Bm, G, A, D, G, D, Em, A, D, G, A, D};
    return tune;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QString sounds = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Sounds/");
    const QString music = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Music/");
    // Every effect is built before the first is written. The loop below binds by plain reference
    // because Save alters the sound it is given.
    std::vector<std::pair<QString, Synth>> effects;
    effects.emplace_back(QStringLiteral("completedAllLevels.wav"), CompletedAllLevels());
    effects.emplace_back(QStringLiteral("death.wav"), Death());
    for (int i = 0; i < 7; ++i)
        effects.emplace_back(QStringLiteral("drop%1.wav").arg(i + 1), Drop(i));
    effects.emplace_back(QStringLiteral("hover.wav"), Hover());
    effects.emplace_back(QStringLiteral("levelup.wav"), LevelUp());
    effects.emplace_back(QStringLiteral("respawn.wav"), Respawn());
    effects.emplace_back(QStringLiteral("smash.wav"), Smash());
    // Save stands on the left of && in each update, so it still runs after an earlier failure: one
    // bad file is reported without holding back the rest, and the exit code still shows it.
    bool ok = true;
    for (auto& [name, synth] : effects)
        ok = Save(synth, sounds + name) && ok;
    // The tunes are kept in named variables because Save takes a reference it can modify, which a
    // temporary cannot bind to.
    Synth march = Play(SnowfallMarch());
    Synth waltz = Play(LanternWaltz());
    ok = Save(march, music + QStringLiteral("snowfall-march.wav")) && ok;
    ok = Save(waltz, music + QStringLiteral("lantern-waltz.wav")) && ok;
    return ok ? 0 : 1;
}
