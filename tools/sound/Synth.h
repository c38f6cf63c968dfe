#pragma once

#include <QString>
#include <vector>

// A tiny synthesiser for the game's sound effects and tunes: mono samples in -1..1 at one rate,
// mixed by adding, and written as 16-bit PCM WAV files.
class Synth {
public:
    static constexpr int kRate = 22050;

    explicit Synth(double seconds);

    std::vector<double>& Samples() { return samples_; }
    double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }

    // A tone from `start` for `length` seconds gliding from one frequency to another, with a
    // quick attack and an exponential decay (`decay` in 1/s); `harmonics` shapes the timbre.
    void Tone(double start, double length, double fromHz, double toHz, double gain, double decay,
              const std::vector<double>& harmonics = {1.0});
    // A bell: inharmonic partials that ring out.
    void Bell(double start, double hz, double gain, double decay = 3.0);
    // Filtered noise, from dull (0) to bright (1).
    void Noise(double start, double length, double gain, double brightness, double decay, unsigned seed = 1);
    // Sleigh bells: a cluster of short bright jingles.
    void Jingle(double start, double gain, unsigned seed);

    // Scales the whole sound so that its loudest sample reaches `peak`.
    void Normalize(double peak);
    // Short fades at both ends so that nothing clicks.
    void FadeEdges(double seconds);
    bool WriteWav(const QString& file) const;

private:
    std::vector<double> samples_;
};

double NoteHz(int midiNote);
