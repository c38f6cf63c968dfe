#include "platform/MoviePlayer.h"

#include "platform/AudioOutput.h"
#include "platform/RegularFile.h"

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

// Only a regular file within the size, its type and size taken from the open file: a named pipe
// under the piece's name must not hold the title window in a blocking open, a link is not
// followed out of the music folder (the chooser leaves links out), and a huge file is not read.
AudioClipPtr MoviePlayer::ReadPiece(const QString& path)
{
    RegularFile in(path.toStdString(), RegularFile::Links::Refuse);
    if (in.State() != RegularFile::Status::Open || in.Size() > kLargestPiece)
        return nullptr;
    const std::optional<QByteArray> bytes = in.ReadAll();
    return bytes ? AudioClip::FromWave(*bytes) : nullptr;
}

AudioClipPtr MoviePlayer::Samples()
{
    const QString path = movie_->NativePath();
    if (path != samplesPath_) {
        samples_ = ReadPiece(path);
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
