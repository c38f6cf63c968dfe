#include "platform/MoviePlayer.h"

#include "platform/AudioOutput.h"

#include <QFile>

namespace {
// A piece longer than this (about ten minutes at CD quality) is not read into memory.
constexpr qint64 kLargestPiece = 128LL * 1024 * 1024;
}  // namespace

MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent)
{
    setVisible(false);
}

MoviePlayer::~MoviePlayer()
{
    Stop();
}

void MoviePlayer::SetMovie(const FolderItemRef& movie)
{
    Stop();
    movie_ = movie;
}

void MoviePlayer::SetLooping(bool looping)
{
    looping_ = looping;
    if (AudioOutput* output = AudioOutput::Existing())
        output->Mixer().SetLooping(this, looping);
}

AudioClipPtr MoviePlayer::Samples()
{
    const QString path = movie_->NativePath();
    if (path != samplesPath_) {
        QFile in(path);
        samples_ = in.size() <= kLargestPiece && in.open(QIODevice::ReadOnly) ? AudioClip::FromWave(in.readAll())
                                                                             : nullptr;
        samplesPath_ = path;
    }
    return samples_;
}

void MoviePlayer::Play()
{
    if (!movie_)
        return;
    playing_ = true;
    AudioClipPtr samples = Samples();
    if (!samples)
        return;
    AudioOutput& output = AudioOutput::Shared();
    output.Start();
    if (!output.Mixer().IsPlaying(this))
        output.Mixer().Start(this, std::move(samples), looping_);
}

void MoviePlayer::Stop()
{
    if (AudioOutput* output = AudioOutput::Existing())
        output->Mixer().Stop(this);
    playing_ = false;
}

bool MoviePlayer::IsSounding() const
{
    AudioOutput* output = AudioOutput::Existing();
    return output && output->Mixer().IsPlaying(this);
}

bool MoviePlayer::IsLoopingInOutput() const
{
    AudioOutput* output = AudioOutput::Existing();
    return output && output->Mixer().IsLooping(this);
}
