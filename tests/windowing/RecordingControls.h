/*
 * Plain Qt widgets that answer the canvas, list and undo interfaces by appending one text entry
 * per request and doing nothing else. Each entry begins with the object name given at
 * construction, so controls sharing one list can be told apart and their order checked.
 */
#pragma once

#include "windowing/CanvasControl.h"
#include "windowing/ListControl.h"
#include "windowing/UndoHistoryControl.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// Controls that write what a window or pane did to them into a shared log.
class RecordingCanvas final : public QWidget, public CanvasControl {
public:
    RecordingCanvas(QWidget* parent, const char* name, QStringList& log, bool bar = false)
        : QWidget(parent), log_(log), bar_(bar)
    {
        setObjectName(QString::fromLatin1(name));
    }
    void Invalidate(bool erase) override
    {
        log_ << objectName() + (erase ? QStringLiteral(" erase") : QStringLiteral(" keep"));
    }
    bool IsUtilityButtonBar() const override { return bar_; }

private:
    QStringList& log_;
    // Only decides the answer of IsUtilityButtonBar; the recorded text does not depend on it.
    bool bar_;
};

class RecordingList final : public QWidget, public ListControl {
public:
    RecordingList(QWidget* parent, const char* name, QStringList& log) : QWidget(parent), log_(log)
    {
        setObjectName(QString::fromLatin1(name));
    }
    void InvalidateCell(int row, int column) override
    {
        // InvalidateCell(-1, -1) on a list named "a" gives "a cells -1 -1".
        log_ << objectName() + QStringLiteral(" cells %1 %2").arg(row).arg(column);
    }

private:
    // Held by reference, so it must outlive the last recorded call.
    QStringList& log_;
};

class RecordingField final : public QLineEdit, public UndoHistoryControl {
public:
    RecordingField(QWidget* parent, const char* name, QStringList& log) : QLineEdit(parent), log_(log)
    {
        setObjectName(QString::fromLatin1(name));
    }
    void ResetHistory() override { log_ << objectName() + QStringLiteral(" reset"); }

private:
    QStringList& log_;
};
