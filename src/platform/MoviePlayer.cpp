#include "platform/MoviePlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent)
{
    setVisible(false);
}

// The media player goes before its audio output, which it refers to.
MoviePlayer::~MoviePlayer()
{
    if (player_)
        player_->stop();
    player_.reset();
    output_.reset();
}

void MoviePlayer::EnsureBackend()
{
    if (player_)
        return;
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    player_->setLoops(looping_ ? QMediaPlayer::Infinite : 1);
}

void MoviePlayer::SetMovie(const FolderItemRef& movie)
{
    Stop();
    movie_ = movie;
    // The media player gets its source at the next Play: no movie needs no pipeline.
    sourceStale_ = true;
}

void MoviePlayer::SetLooping(bool looping)
{
    looping_ = looping;
    if (player_)
        player_->setLoops(looping_ ? QMediaPlayer::Infinite : 1);
}

void MoviePlayer::Play()
{
    if (!movie_)
        return;
    EnsureBackend();
    if (sourceStale_ || player_->source().isEmpty()) {
        player_->setSource(QUrl::fromLocalFile(movie_->NativePath()));
        sourceStale_ = false;
    }
    playing_ = true;
    player_->play();
}

void MoviePlayer::Stop()
{
    if (player_ && playing_)
        player_->stop();
    playing_ = false;
}
