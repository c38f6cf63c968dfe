#pragma once

#include "game/DravelLevel.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "sprites/LumoGLSpriteSurface.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class LumoGLSprite;

// The game: the sprite surface of the game window. It holds the loaded level set, every sprite
// of the level being played, the score, the lives and the flags of the per-frame rules, and
// carries a game from StartGame to EndGame.
//
// States of a game, by its fields: idle (isRunning False, no sprite); level title
// (xLevelTitleSprite set); playing (isRunning, no banner); paused (xLevelPaused set); crashed
// (zSantaDeadSprite set); ended (isRunning False, no sprite).
class TolvaneSS : public LumoGLSpriteSurface {
    Q_OBJECT

public:
    using SpritePtr = std::shared_ptr<LumoGLSprite>;
    using SpriteArray = std::vector<SpritePtr>;

    explicit TolvaneSS(QWidget* parent = nullptr);
    ~TolvaneSS() override;

    // The level's tiles, planes and presents. Parallel arrays: zPresents with iSkipPresentCount,
    // iPresentEndY and iPresentEndX; zEnemies with xPlaneVelocity; zHouses with
    // xHouseDeliveredTo. Every sprite held here was made by NewSprite and is attached here;
    // it leaves a field only after it was closed.
    SpriteArray zTrees;
    SpritePtr zSantaDeadSprite;  // the crash banner
    SpriteArray zPresents;
    SpriteArray zEnemies;
    SpriteArray zHouses;
    SpritePtr xLevelTitleSprite;  // the level title banner
    SpriteArray zRoads;
    SpritePtr zSantaSprite;  // the sleigh
    SpritePtr zScoreSprite;  // the status line
    SpritePtr zSantaCircleSprite;  // the drop-zone ring
    QList<std::int32_t> xPlaneVelocity;
    SpritePtr xLevelPaused;  // the pause banner
    SpriteArray zSnowField;
    QList<bool> xHouseDeliveredTo;
    bool PKeyIsDown = false;
    std::int32_t iTotalScore = 0;
    bool isRunning = false;
    bool IsRKeyDown = false;
    bool IsMouseDown = false;
    bool IsEnterKeyDown = false;
    QList<std::int32_t> iSkipPresentCount;
    QList<std::int32_t> iPresentEndY;
    QList<std::int32_t> iPresentEndX;
    // Spare lives; -1: the game is lost.
    std::int32_t iLivesRemaining = 0;
    std::int32_t iCurLevelDelivered = 0;
    std::int32_t currentLevel = 0;
    // Frames of invulnerability left.
    std::int32_t bGodMode = 0;
    // Gate of the per-frame rules and the collision handler.
    bool AllowFramesAndCollisions = false;

    // The loaded level set, in play order.
    const QList<DravelLevel>& Levels() const { return xLevels; }

    // --- the banners and the status line ---------------------------------------------------
    void CreateLevelTitleSprite();
    void CreatePausedTitle();
    void CreateSantaDeathSprite();
    // Caps the score at 999,999,999 and redraws the status line.
    void UpdateScoreInfo();

    // --- the rules of play ------------------------------------------------------------------
    // One frame's rules: keys, pause, respawn, invulnerability, presents, steering, planes, the
    // end of the level, the one-pixel scroll and drops. The elapsed seconds are not read: the
    // game counts in frames.
    void Event_NextFrame(double elapsedSeconds);
    // A touching pair, in either order: a landed present on a house is delivered, a plane on
    // the sleigh crashes it once its invulnerability has run out.
    void Event_Collision(const SpritePtr& first, const SpritePtr& second);
    // Closes the present at presentIndex, gives the house its delivered look and, the first
    // time the house gets one, counts the delivery and scores 10.
    void SwapHappyHouseImage(std::int32_t presentIndex, const SpritePtr& house);
    // One of the seven drop sounds, drawn from the shared generator.
    void PlayRandomDropSound();
    // The looks of the map and the planes, each one draw from the shared generator.
    PicturePtr PickRandomTree();
    PicturePtr PickRandomHouse();
    PicturePtr PickRandomEnemy();
    PicturePtr PickRandomSnow();

    // --- the game's course -----------------------------------------------------------------
    // Builds the level at index of the level set: clears the previous one, grants a life and
    // shows the level's title. OutOfBoundsException for an index that names no level.
    void SetupLevel(std::int32_t index);
    // Closes every sprite of the level, the sleigh, the status line and the banners, empties
    // the level's arrays and clears the texture cache.
    void ResetLevelSpritesAndValues();
    // Stops the game. Unless silent: shows the closing message (when there is one) and offers
    // the high-score entry.
    void EndGame(bool silent, const QString& message);
    // Starts a game at the first level; on an empty level set only beeps and says so.
    void StartGame();

    // --- the level set ---------------------------------------------------------------------
    // Replaces the level set with the file's; keeps it when the file gives none. announce:
    // tell the user the file was loaded and how many levels it holds.
    void LoadLevelSetFromFile(const FolderItemRef& file, bool announce);
    // loadDefault: loads the level set shipped with the program. Always restarts the music.
    void LoadSettings(bool loadDefault);

Q_SIGNALS:
    // A game started or ended; isRunning tells which.
    void GameStateChanged();

protected:
    // The system beep of a refused start.
    virtual void SystemBeep();
    // The polled mouse button, and the pointer in the holding window's coordinates (the
    // control's position in its window included).
    virtual bool MouseButtonDown();
    virtual QPoint MouseInWindow();

    // The surface's events go to the game's handlers.
    void NextFrame(double elapsedSeconds) override;
    void Collision(const SpritePtr& first, const SpritePtr& second) override;

private:
    // One text sprite: a new picture in field, placed as the status line or as a banner. A
    // field that already shows the same text keeps its picture (and its texture) and is only
    // placed again.
    void ShowTextSprite(SpritePtr& field, const QString& text, std::int32_t fontSize, const QColor& fill,
                        std::int32_t priority, bool statusLine);
    // What each text sprite's picture was drawn with, by field.
    struct DrawnText {
        std::weak_ptr<Picture> picture;
        QString text;
        std::int32_t fontSize = 0;
        QColor fill;
    };
    std::map<const SpritePtr*, DrawnText> drawnTexts;
    const DravelLevel& LevelAt(std::int32_t index) const;
    // Level building: the tiles, the sleigh with its ring, the planes.
    void BuildGrid(const QStringList& lines);
    void PlaceSleighAndRing(std::int32_t levelHeight);
    void PlacePlanes(const QList<std::int32_t>& enemies, std::int32_t levelHeight);
    // The frame's steps after the first ones; each answers whether the frame goes on.
    bool GateStep();
    void SkipKeyStep();
    void InvulnerabilityStep();
    void PresentsStep();
    void SteeringStep();
    bool LevelEndStep();
    void FollowViewStep();
    void DropStep();
    void Crash();
    // The window that holds the surface.
    QWidget* HoldingWindow();

    QList<DravelLevel> xLevels;
};
