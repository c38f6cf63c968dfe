#pragma once

#include "platform/FolderItem.h"

#include <QWidget>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// A player for one piece of sound or film, as a control of its window: a movie (a file) is
// given to it, Play starts it from where it stands, Stop halts it and goes back to its start.
// With Looping set the movie starts again whenever it reaches its end. The control itself is
// never seen; the title window keeps it outside its content.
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

    // The media player underneath, created at the first Play (tests read its state).
    QMediaPlayer* Backend() const { return player_.get(); }

private:
    void EnsureBackend();

    FolderItemRef movie_;
    bool looping_ = false;
    bool playing_ = false;
    bool sourceStale_ = false;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};
