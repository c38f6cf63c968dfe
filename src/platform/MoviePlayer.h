#pragma once

#include "platform/AudioClip.h"
#include "platform/FolderItem.h"

#include <QWidget>

// A player for one piece of music, as a control of its window: a movie (a file) is given to
// it, Play starts it from where it stands, Stop halts it and goes back to its start. With
// Looping set the movie starts again at its end with no gap between its last sample and its
// first. It plays WAV files, through the shared audio output's mixer; a file it cannot open
// is not heard. The control itself is never seen; the title window keeps it outside its content.
class MoviePlayer : public QWidget {
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent = nullptr);
    ~MoviePlayer() override;

    // The file being played; nullopt when the player has none. Setting a movie stops the old
    // one first.
    const FolderItemRef& Movie() const { return movie_; }
    void SetMovie(const FolderItemRef& movie);

    bool Looping() const { return looping_; }
    void SetLooping(bool looping);

    void Play();
    void Stop();
    // Whether Play was the last thing asked of the player (for a movie it holds).
    bool IsPlaying() const { return playing_; }
    // Whether the movie sounds in the output now, and whether it repeats there.
    bool IsSounding() const;
    bool IsLoopingInOutput() const;

private:
    // The movie's samples, read at the first Play after the movie changed.
    AudioClipPtr Samples();
    static AudioClipPtr ReadPiece(const QString& path);

    FolderItemRef movie_;
    bool looping_ = false;
    bool playing_ = false;
    // The file the samples were read from: the same piece chosen again is not read again.
    QString samplesPath_;
    AudioClipPtr samples_;
};
