#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The whole texts a text control has held, oldest first, for Undo to step back through (no
// redo). A new text is a step only when it differs from the last one the control reported by
// more than letter case; the change an undo step makes is not a step of its own. A limit keeps
// only that many of the newest texts.
class TextHistory {
public:
    static constexpr qsizetype kNoLimit = -1;

    explicit TextHistory(qsizetype limit = kNoLimit) : limit_(limit) {}

    // Makes the text the only entry.
    void Reset(const QString& text);
    // The control's text changed to text: a step unless an undo step made it or it is the
    // last text seen but for letter case.
    void Changed(const QString& text);
    // The control has finished handling a change and now holds text.
    void Seen(const QString& text) { lastSeen_ = text; }

    bool CanUndo() const { return texts_.size() >= 2; }
    // Drops the newest text and hands the one before it to setText, whose own change is not
    // recorded. Does nothing without a step to take.
    void Undo(const std::function<void(const QString&)>& setText);

    const QStringList& Texts() const { return texts_; }

private:
    QStringList texts_;
    QString lastSeen_;
    qsizetype limit_;
    bool undoing_ = false;
};
