// The title window heard on a real server: its hover sound at every entry of a button and its
// music repeating, played by the window as the program runs it, recorded from a private
// PulseAudio server's sink.
#include "GameWindowsFixture.h"

#include "common/CorePreferences.h"
#include "controls/ButtonCanvasZRQ.h"
#include "game/LocalSounds.h"
#include "platform/ListeningServer.h"
#include "platform/MoviePlayer.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"
#include "windows/CoreEngine.h"
#include "windows/wndMain.h"

#include <QCursor>
#include <QTest>

namespace {

// Where a recording of a piece parts from its file, for the message of a failure.
std::string HowItDiffers(const Samples& recording, const Samples& piece, std::size_t from)
{
    const Samples opening(piece.begin(), piece.begin() + 200);
    const std::optional<std::size_t> start = RecordedSound::FindWhole(recording, opening, from);
    if (!start)
        return "its beginning was not heard";
    const std::optional<std::size_t> at = RecordedSound::FirstDifference(recording, piece, *start, 0);
    if (!at)
        return "the recording ended " + std::to_string(recording.size() - *start) + " samples into it";
    return "it differs from its file " + std::to_string(*at - *start) + " samples into it";
}

class TitleWindowSound : public GameWindowsFixture {
protected:
    void SetUp() override
    {
        GameWindowsFixture::SetUp();
        // Heard, not recorded by the fixture.
        ChangeServices<PlatformServices>([](auto& services) { services.PlaySound = {}; });
        QString why;
        ASSERT_TRUE(listening.Listen(&why)) << why.toStdString();
    }

    ListeningServer listening;
};

TEST_F(TitleWindowSound, TwelveEntriesOfItsButtonsAreTwelveWholeHoverSounds)
{
    CorePreferences::SetPrefsValue(QStringLiteral("MusicEnabled"), false, false);
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    const Samples hover = ListeningServer::ShippedSamples(QStringLiteral("Sounds/hover.wav"));
    ASSERT_FALSE(hover.empty());
    // The pointer leaves the buttons first, so that an entry made when the window appeared is
    // over before the count starts.
    const QPoint away(5, window->height() / 2);
    QCursor::setPos(window->mapToGlobal(away));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == window->mapToGlobal(away); }, 5000));
    ASSERT_TRUE(listening.Records(11025, 5000));
    const std::size_t from = listening.Recorder.Count();
    std::size_t entries = 0;
    for (int round = 0; round < 4; ++round)
        for (ButtonCanvasZRQ* button : {window->cvsExit(), window->cvsStartGame(), window->cvsHighScores()}) {
            QTest::mouseMove(window, away);
            QTest::qWait(30);
            QTest::mouseMove(button, QPoint(button->width() / 2, button->height() / 2));
            ++entries;
            EXPECT_TRUE(listening.Hears(hover, from, entries)) << "entry " << entries << " of "
                                                               << button->objectName().toStdString();
        }
    ASSERT_TRUE(listening.Records(11025, 5000));
    const Samples recording = listening.Recorder.Samples();
    EXPECT_EQ(RecordedSound::FindEveryWhole(recording, hover, from).size(), 12u) << "one whole hover for each entry";
    EXPECT_EQ(RecordedSound::ClippedSamples(recording), 0u);
}

TEST_F(TitleWindowSound, ItsMusicRepeatsWithoutAGapAndAsInItsFile)
{
    // The music alone: a hover where the pointer happens to be would sound over it.
    CorePreferences::SetPrefsValue(QStringLiteral("SoundEffectsEnabled"), false, false);
    wndMain* window = ShowTitleWindow();
    ASSERT_NE(window, nullptr);
    const std::size_t from = listening.Recorder.Count();
    // As the game surface asks at the start of a level.
    CoreEngine::LoadMusic(false);
    ASSERT_TRUE(window->movMusic()->Movie().has_value());
    const QString piece = QStringLiteral("Music/") + window->movMusic()->Movie()->Name();
    const Samples music = ListeningServer::ShippedSamples(piece);
    ASSERT_FALSE(music.empty()) << piece.toStdString();
    const std::size_t twoSeconds = 44100;
    const int seconds = int(music.size() / 22050) + 20;
    ASSERT_TRUE(listening.Records(music.size() + 2 * twoSeconds, seconds * 1000));
    CoreEngine::LoadMusic(true);

    const Samples recording = listening.Recorder.Samples();
    const std::optional<std::size_t> first = RecordedSound::FindWhole(recording, music, from);
    ASSERT_TRUE(first.has_value()) << piece.toStdString() << " is heard whole, as in its file; " << HowItDiffers(recording, music, from);
    const Samples opening(music.begin(), music.begin() + std::ptrdiff_t(twoSeconds));
    const std::optional<std::size_t> again = RecordedSound::FindWhole(recording, opening, *first + 1);
    ASSERT_TRUE(again.has_value()) << "the piece begins again";
    EXPECT_EQ(std::ptrdiff_t(*again) - std::ptrdiff_t(*first + music.size()), 0)
        << "samples of silence between the end of the piece and its next beginning";
}

}  // namespace
