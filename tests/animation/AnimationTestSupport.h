#pragma once
// What the animation kit's tests share: a hand-moved clock, a task that writes what happens to
// it into a journal, and a recorder of the geometry changes a widget receives.

#include "animation/AKCore.h"
#include "animation/AKTask.h"
#include "animation/AKTimer.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QObject>
#include <QResizeEvent>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

// Installs a hand-moved clock for the test and leaves the kit empty and without a timer after
// it. The clock starts well away from 0, as the program's clock does once it has run a while.
class AnimationTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kStart = 5000000;

    void SetUp() override
    {
        clock_.Set(kStart);
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock_; });
    }
    void TearDown() override
    {
        AKCore::Release();
        ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = nullptr; });
        // Timers stopped from inside their own tick are deleted once the loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Microseconds since the test's start.
    void At(std::int64_t microseconds) { clock_.Set(kStart + microseconds); }
    void Advance(std::int64_t microseconds) { clock_.Advance(microseconds); }
    // One tick of the running timer, as its firing runs it.
    static void Tick()
    {
        ASSERT_NE(AKCore::AnimTimer(), nullptr) << "no timer runs";
        AKCore::AnimTimer()->Event_Action();
    }

    ManualClock clock_;
};

// A task that writes "start", "frame", "final" and "done" lines with its name into a shared
// journal and completes once it has run for its duration.
class ScriptedTask : public AKTask {
public:
    ScriptedTask(QString name, QObject* item, QStringList& journal, double durationMicroseconds)
        : name_(std::move(name)), journal_(journal), duration_(durationMicroseconds)
    {
        SetItem(item);
        OnCompleteAction = [this](const std::shared_ptr<AKTask>&) { Note(QStringLiteral("done")); };
    }

    void Perform(bool final) override
    {
        Note(final ? QStringLiteral("final") : QStringLiteral("frame"));
        if (!final && onFrame)
            onFrame();
    }
    bool HasCompleted() override { return RunTime() >= duration_; }
    using AKTask::SetItem;

    const QString& Name() const { return name_; }
    // Run inside the task's Started handler and after each of its frames.
    std::function<void()> onStart;
    std::function<void()> onFrame;

protected:
    void Event_Started() override
    {
        Note(QStringLiteral("start"));
        if (onStart)
            onStart();
    }

private:
    void Note(const QString& what) { journal_.append(what + QLatin1Char(' ') + name_); }

    QString name_;
    QStringList& journal_;
    double duration_;
};

// Writes "resize W×H" and "move X,Y" for each geometry event the widget receives that changes
// its size or place (Qt also sends a move to the same place along with a resize).
class GeometryRecorder : public QObject {
public:
    explicit GeometryRecorder(QObject* watched) { watched->installEventFilter(this); }
    QStringList events;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size() != resize->oldSize())
                events.append(QStringLiteral("resize %1x%2").arg(resize->size().width()).arg(resize->size().height()));
        } else if (event->type() == QEvent::Move) {
            const auto* move = static_cast<QMoveEvent*>(event);
            if (move->pos() != move->oldPos())
                events.append(QStringLiteral("move %1,%2").arg(move->pos().x()).arg(move->pos().y()));
        }
        return false;
    }
};
